#include "tool/checkcommand.h"

#include "engine/loadui.h"
#include "tool/commandoptions.h"
#include "tool/formhost.h"
#include "tool/inputfile.h"
#include "tool/toolcommand.h"

int RunCheckCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    const Result<CheckOptions> options = ParseCheckOptions(args);
    if (!options) {
        err << "error: " << options.error()
            << "\nusage: anamnese-tool check DOC.json [--layout klassisch|druck]\n";
        return toolexit::kUsage;
    }
    const Result<QByteArray> text = ReadInputFile(options->document);
    if (!text) {
        err << "error: " << text.error() << '\n';
        return toolexit::kUsage;
    }
    FormHost host(FormHostOptions{});
    host.builder().builder().SetPrintLayout(options->druckansicht);
    const Result<std::vector<Finding>> built = host.Load(text.value());
    if (!built) {
        err << "error: " << options->document << ": " << built.error() << '\n';
        return toolexit::kUsage;
    }
    for (const Finding& finding : built.value()) {
        out << "warning: ";
        if (!finding.entry.isEmpty()) {
            out << "entry \"" << finding.entry << "\": ";
        }
        out << finding.message << '\n';
    }
    return toolexit::kOk;
}
