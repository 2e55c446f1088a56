/*
 * Writes every page of a form as a PNG into a folder and prints each path once its file is
 * written. The output folder is created only after the form has been built and has at least one
 * page. A failure ends the run at once, and pages written before it stay on disk.
 */
#include "tool/rendercommand.h"

#include <QDir>
#include <QImage>

#include "engine/loadui.h"
#include "platform/ui/look/htmlcolor.h"
#include "tool/commandoptions.h"
#include "tool/formhost.h"
#include "tool/inputfile.h"
#include "tool/toolcommand.h"

namespace {

const char kUsage[] =
    "usage: anamnese-tool render DOC.json --out DIR [--font-size 23|30|40] [--color HTML] "
    "[--size 1280x800] [--layout klassisch|druck]\n";

FormHostOptions HostOptions(const RenderOptions& render) {
    FormHostOptions host;
    host.size = render.size;
    host.fontSize = render.fontSize;
    // Without a color `praxColor` stays unset, which differs from any color the parser could
    // return.
    if (!render.color.isEmpty()) {
        host.praxColor = HtmlColor::parseOrFailure(render.color);
    }
    return host;
}

}  // namespace

int RunRenderCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    const Result<RenderOptions> options = ParseRenderOptions(args);
    if (!options) {
        err << "error: " << options.error() << '\n' << kUsage;
        return toolexit::kUsage;
    }
    const Result<QByteArray> text = ReadInputFile(options->document);
    if (!text) {
        err << "error: " << text.error() << '\n';
        return toolexit::kUsage;
    }
    FormHost host(HostOptions(options.value()));
    host.builder().builder().SetPrintLayout(options->druckansicht);
    const Result<std::vector<Finding>> built = host.Load(text.value());
    if (!built) {
        err << "error: " << options->document << ": " << built.error() << '\n';
        return toolexit::kUsage;
    }
    // Without this check the loop below would write nothing and the command would still report
    // success.
    if (host.pageCount() == 0) {
        err << "error: " << options->document << ": the form has no page (no heading)\n";
        return toolexit::kUsage;
    }
    const QDir dir(options->outDir);
    // Creates the folder itself along with missing parents, and also succeeds when it is already
    // there.
    if (!dir.mkpath(QStringLiteral("."))) {
        err << "error: cannot create the folder " << options->outDir << '\n';
        return toolexit::kUsage;
    }
    // Pages and file names both count from 1: three pages give page-1.png to page-3.png.
    for (int page = 1; page <= host.pageCount(); ++page) {
        host.ShowPage(page);
        const QString path = dir.filePath(QStringLiteral("page-%1.png").arg(page));
        // Grabs the whole length of the page, so the image can be taller than the size given on
        // the command line.
        if (!host.Grab(true).save(path, "PNG")) {
            err << "error: cannot write " << path << '\n';
            return toolexit::kUsage;
        }
        out << path << '\n';
    }
    return toolexit::kOk;
}
