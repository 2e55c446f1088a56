/*
 * Sets up Qt to run without a display and hands the arguments after the program name to RunTool,
 * together with the command table and the two standard streams. What RunTool returns becomes the
 * exit code.
 */
#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <vector>

#include "tool/checkcommand.h"
#include "tool/connectcommand.h"
#include "tool/fillcommand.h"
#include "tool/rendercommand.h"
#include "tool/roundcommand.h"
#include "tool/timefirstpagecommand.h"
#include "tool/toolcommand.h"
#include "tool/toolmessages.h"

namespace {

// Each entry holds the name, the usage line and the function that runs the command. The table is
// built on the first call and lives until the program ends, so the reference stays valid.
const std::vector<ToolCommand>& Commands() {
    static const std::vector<ToolCommand> commands = {
        {"check", "check DOC.json", RunCheckCommand},
        {"render",
         "render DOC.json --out DIR [--font-size 23|30|40] [--color HTML] [--size 1280x800]",
         RunRenderCommand},
        {"fill", "fill DOC.json --actions ACTIONS.json [--patient NR] [--questionnaire NR]",
         RunFillCommand},
        {"connect", "connect --client NR [--user NAME] [--endpoint URL] [--ca PEM]", RunConnect},
        {"round",
         "round --client NR --user NAME [--tenant K] --search TEXT [--pick K] --questionnaire NR "
         "[--take-over yes|no] --actions A.json [--signature on|off] [--sign] [--endpoint URL "
         "--ca PEM]",
         RunRoundCommand},
        {"time-first-page", "time-first-page DOC.json [--runs N]", RunTimeFirstPageCommand},
    };
    return commands;
}

}  // namespace

int main(int argc, char** argv) {
    // The tool builds the same widgets as the app; it never needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Must come before QApplication, which picks its platform while it is constructed. A value
        // already set is kept.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    InstallToolMessageFilter();
    QApplication app(argc, argv);
    // Qt derives its default settings and data locations from these names.
    QApplication::setOrganizationName(QStringLiteral("anamnese"));
    QApplication::setApplicationName(QStringLiteral("anamnese-tool"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunTool(Commands(), QApplication::arguments().mid(1), out, err);
}
