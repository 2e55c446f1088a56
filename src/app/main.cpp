#include "app/appoptions.h"
#include "app/fullscreenstart.h"
#include "app/inputmethod.h"
#include "app/keyboardpanelwindow.h"
#include "app/mainwindow.h"
#include "platform/http/certificatefile.h"

#include <QApplication>
#include <QSslCertificate>
#include <QStyleHints>

#include <cstdio>
#include <cstring>

namespace {

// Help must work without a display, so it is answered before the GUI application exists.
bool AsksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return true;
        }
    }
    return false;
}

// The kiosk session starts the app again after any other end; a full-screen app that closes
// (past the options password, or before one is set) is staff leaving it on purpose.
constexpr int kLeftByStaffExitStatus = 10;

}  // namespace

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) {
        std::fputs(qPrintable(AppOptions::usage()), stdout);
        return 0;
    }
    std::unique_ptr<XInputDevices> display = InputMethod::chooseBeforeStart(argc, argv);
    QApplication app(argc, argv);
    // The app is the X server's client now; the connection the devices were asked over goes.
    display.reset();
    QApplication::setOrganizationName("anamnese");
    QApplication::setApplicationName("anamnese");
    // A steady text cursor: easier to find for patients with low vision, and a field waiting
    // on the login screen does not wake the tablet twice a second.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    const Result<AppOptions> options =
        AppOptions::parse(QApplication::arguments(), AppOptions::KioskSession());
    if (!options) {
        std::fprintf(stderr, "error: %s\n%s", qPrintable(options.error()),
                     qPrintable(AppOptions::usage()));
        return 2;
    }
    if (options->help) {
        std::fputs(qPrintable(AppOptions::usage()), stdout);
        return 0;
    }
    if (options->devOptionsIgnored)
        std::fputs("anamnese: development options ignored in the kiosk session\n", stderr);
    KeyboardPanelWindow keyboardPanel(&app);
    MainWindow::Config config;
    config.clientNumber = options->clientNumber;
    if (!options->devEndpoint.isEmpty()) {
        const Result<QList<QSslCertificate>> trusted = ReadCertificateFile(options->devCaFile);
        if (!trusted) {
            std::fprintf(stderr, "error: --dev-ca: %s\n", qPrintable(trusted.error()));
            return 2;
        }
        config.endpoint = options->devEndpoint;
        config.trustedCertificates = trusted.value();
    }
    MainWindow window(config);
    // The tablet is handed to patients: the app covers the whole screen.
    if (options->windowed) {
        window.resize(1280, 800);
        window.show();
        return app.exec();
    }
    FullScreenStart::Show(window);
    const int status = app.exec();
    return status == 0 ? kLeftByStaffExitStatus : status;
}
