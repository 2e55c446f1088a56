#include "app/appoptions.h"
#include "app/mainwindow.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("anamnese");
    QApplication::setApplicationName("anamnese");
    const Result<AppOptions> options = AppOptions::parse(QApplication::arguments());
    if (!options) {
        std::fprintf(stderr, "error: %s\n%s", qPrintable(options.error()),
                     qPrintable(AppOptions::usage()));
        return 2;
    }
    if (options->help) {
        std::fputs(qPrintable(AppOptions::usage()), stdout);
        return 0;
    }
    MainWindow::Config config;
    config.clientNumber = options->clientNumber;
    MainWindow window(config);
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
