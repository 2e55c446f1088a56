#include "app/mainwindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("anamnese");
    QApplication::setApplicationName("anamnese");
    MainWindow window(MainWindow::Config{});
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
