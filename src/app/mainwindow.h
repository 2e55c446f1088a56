#pragma once

#include "screens/fortschrittanzeige.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>

class CredentialStore;
class FrameLoop;
class Lang;
class SettingsStore;
class TemplateRegistry;
namespace Ui {
class MainScreenForm;
}

// The composition root of the app: builds the main screen, owns the frame loop, the stores,
// the text table and the message overlay, and connects them.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    struct Config {
        QString dataDir;        // empty: the app's data location
        bool realClock = true;  // false: the caller drives the frame loop by hand
    };

    explicit MainWindow(const Config& config, QWidget* parent = nullptr);
    ~MainWindow() override;

    FrameLoop& frameLoop() { return *loop; }
    FortschrittAnzeige& overlay() { return *fortschrittAnzeige; }
    QWidget* screenArea() const;
    // The packaged templates, registered at start-up by each layer that brings some.
    const TemplateRegistry& templateRegistry() const { return *templates; }

    static QString startText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildScreen();
    void coverScreenWithOverlay();

    std::unique_ptr<FrameLoop> loop;
    std::unique_ptr<SettingsStore> settingsStore;
    std::unique_ptr<CredentialStore> credentialStore;
    std::unique_ptr<Lang> lang;
    std::unique_ptr<TemplateRegistry> templates;
    std::unique_ptr<Ui::MainScreenForm> screen;
    QWidget* overlayPanel = nullptr;
    // A second overlay removes itself (deleteLater), so the window never owns it outright.
    QPointer<FortschrittAnzeige> fortschrittAnzeige;
};
