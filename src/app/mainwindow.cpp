#include "app/mainwindow.h"

#include "engine/moduletemplates.h"
#include "platform/credentialstore.h"
#include "platform/frameloop.h"
#include "platform/logging.h"
#include "platform/settingsstore.h"
#include "platform/ui/templateregistry.h"
#include "screens/fortschrittanzeige.h"
#include "settings/global.h"
#include "settings/lang.h"
#include "ui_mainscreen.h"

#include <QDir>
#include <QEvent>

MainWindow::MainWindow(const Config& config, QWidget* parent)
    : QMainWindow(parent),
      loop(std::make_unique<FrameLoop>()),
      lang(std::make_unique<Lang>()),
      templates(std::make_unique<TemplateRegistry>()),
      screen(std::make_unique<Ui::MainScreenForm>()) {
    if (config.dataDir.isEmpty()) {
        settingsStore = std::make_unique<SettingsStore>();
        credentialStore = std::make_unique<CredentialStore>();
    } else {
        const QDir dir(config.dataDir);
        settingsStore =
            std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
        credentialStore =
            std::make_unique<CredentialStore>(dir.filePath(QStringLiteral("credentials.json")));
    }
    Global::install(settingsStore.get(), credentialStore.get());
    Global::setLang(*lang);
    moduletemplates::Register(*templates);

    buildScreen();
    FortschrittAnzeige::Parts parts = FortschrittAnzeige::buildPanel(centralWidget());
    overlayPanel = parts.panel;
    parts.loop = loop.get();
    parts.text = [](const QString& key) { return Global::GetLStr(key); };
    fortschrittAnzeige = new FortschrittAnzeige(parts, this);
    coverScreenWithOverlay();

    if (config.realClock) {
        loop->startTimer();
    }
    fortschrittAnzeige->SetText(startText(), true);
}

MainWindow::~MainWindow() {
    loop->stopTimer();
    delete fortschrittAnzeige.data();
    Global::uninstall();
}

QString MainWindow::startText() {
    return QStringLiteral("Willkommen! Tippen Sie auf OK, um zu beginnen.");
}

QWidget* MainWindow::screenArea() const {
    return screen->Bildschirm;
}

void MainWindow::buildScreen() {
    setWindowTitle(QStringLiteral("Anamnese"));
    auto* central = new QWidget(this);
    screen->setupUi(central);
    setCentralWidget(central);
    central->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        coverScreenWithOverlay();
    }
    return QMainWindow::eventFilter(watched, event);
}

// The overlay panel is no part of the screen's layout: it lies over all of it.
void MainWindow::coverScreenWithOverlay() {
    if (overlayPanel) {
        overlayPanel->setGeometry(centralWidget()->rect());
        overlayPanel->raise();
    }
}
