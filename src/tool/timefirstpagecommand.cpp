/*
 * Takes one timing command from its arguments to a single JSON line: the options are parsed, the
 * document is read, the timing is taken, and only then is anything written to `out`. The first
 * step whose Result holds an error ends the run with a message on `err` and the usage exit code.
 */
#include "tool/timefirstpagecommand.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "tool/commandoptions.h"
#include "tool/firstpagetiming.h"
#include "tool/inputfile.h"
#include "tool/toolcommand.h"

namespace {

const char kUsage[] = "usage: anamnese-tool time-first-page DOC.json [--runs N]\n";

// Milliseconds to a tenth of a microsecond: enough to compare, short to read.
double Rounded(double ms) {
    // Four decimals survive: 1.23456 ms is scaled to 12345.6, rounded to 12346 and reported as
    // 1.2346.
    return std::round(ms * 1e4) / 1e4;
}

}  // namespace

int RunTimeFirstPageCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    const Result<TimeFirstPageOptions> options = ParseTimeFirstPageOptions(args);
    if (!options) {
        err << "error: " << options.error() << '\n' << kUsage;
        return toolexit::kUsage;
    }
    const Result<QByteArray> text = ReadInputFile(options->document);
    if (!text) {
        err << "error: " << text.error() << '\n';
        return toolexit::kUsage;
    }
    const Result<FirstPageTiming> timing = TimeFirstPage(text.value(), options->runs);
    if (!timing) {
        err << "error: " << options->document << ": " << timing.error() << '\n';
        return toolexit::kUsage;
    }
    // An ordered_json prints its keys in the order of these assignments, which plain json would
    // sort by name.
    nlohmann::ordered_json report;
    report["entries"] = timing->entries;
    report["pages"] = timing->pages;
    report["firstPageMs"] = Rounded(timing->firstPageMs);
    report["allPagesMs"] = Rounded(timing->allPagesMs);
    out << QString::fromStdString(report.dump()) << '\n';
    return toolexit::kOk;
}
