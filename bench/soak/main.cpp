// The soak: the app's main window driven through many rounds against practice-sim with
// faults in between (see bench/README.md). Exit 0 when every round was finished and stored
// exactly once, 1 otherwise, 2 for bad options.

#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "sim/simprocess.h"
#include "soak/soakoptions.h"
#include "soak/soakrun.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTextStream>

#include <cstdio>

namespace {

QtMessageHandler passOn = nullptr;

// The offscreen platform warns at every shown window that it has no size hints to pass on.
void DropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    passOn(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A thousand rounds of developer log would bury the report lines.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nanamnese.*.info=false"));
    passOn = qInstallMessageHandler(DropPlatformNoise);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (arguments.contains(QStringLiteral("--help"))) {
        out << SoakOptions::usage();
        return 0;
    }
    const Result<SoakOptions> options = SoakOptions::parse(arguments);
    if (!options) {
        err << "error: " << options.error() << '\n' << SoakOptions::usage();
        return 2;
    }
    AppRegistry registry;
    const DeviceLocaleOverride german(registry, QStringLiteral("de"));
    SimProcess sim;
    if (!sim.start(SoakRun::SimArguments(options.value()))) {
        err << "error: " << sim.errorText() << '\n';
        return 1;
    }
    SoakRun soak(options.value(), sim, out);
    return soak.Run();
}
