#pragma once

#include "platform/passwordhash.h"
#include "screens/overlay/fortschrittanzeige.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSslCertificate>
#include <QString>

#include <future>
#include <memory>
#include <optional>

class AnamneseScreen;
class AppRegistry;
class CloseGuard;
class CredentialStore;
class ESConnect;
class FlipFolderBackground;
class FirstInputWatch;
class FolderPictures;
class FormZoom;
class FrameLoop;
class Global;
class GlobalEnvironment;
class IndicatorWidget;
class InputPanel;
class KeyboardAvoidance;
class SensitiveInput;
class Lang;
class GlobalFormSettings;
class LinkPresenter;
class LoginScreen;
class ManageLogin;
class ManageWindows;
class OrientationWatch;
class PatientRound;
class PracticePresentation;
class QLabel;
class QScrollArea;
class ScreenFlowView;
class SettingsStore;
class TemplateRegistry;
class TouchScrolling;
namespace Ui {
class MainScreenForm;
}

// The composition root of the app: builds the main screen, owns the frame loop, the stores,
// the text table, the message overlay and the practice-server link, and connects them.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    struct Config {
        QString dataDir;        // empty: the app's data location
        bool realClock = true;  // false: the caller drives the frame loop by hand
        // Written as the client number before the link starts; empty keeps the stored one.
        QString clientNumber;
        // Tests point the link at their own platform and trust set; empty keeps the build's.
        QString endpoint;
        std::optional<QList<QSslCertificate>> trustedCertificates;
        // Cheaper password hashing for tests; the app always uses the defaults.
        std::optional<PasswordHash::ScryptParams> passwordHashing;
        // Where the on-screen keyboard lies; null: the platform's. Tests bring their own.
        InputPanel* keyboard = nullptr;
    };

    explicit MainWindow(const Config& config, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Each of these completes the window's start first when it has not come yet.
    FrameLoop& frameLoop() { return *whole().loop; }
    FortschrittAnzeige& overlay() { return *whole().fortschrittAnzeige; }
    ESConnect& link() { return *whole().esConnect; }
    LoginScreen& loginScreen() const;
    ManageLogin& manageLogin() { return *whole().manage; }
    ScreenFlowView& screenFlow() { return *whole().flowView; }
    AnamneseScreen& anamneseScreen() { return *whole().formScreen; }
    PatientRound& patientRound() { return *whole().patient; }
    PatientRound* patientRoundIfBuilt() const { return whole().patient.get(); }
    IndicatorWidget& connectionIndicator() const;
    QWidget* screenArea() const;
    // The packaged templates, registered at start-up by each layer that brings some.
    const TemplateRegistry& templateRegistry() const { return *whole().templates; }
    LinkPresenter& presenter() { return *whole().linkPresenter; }
    Ui::MainScreenForm& screenForm() const { return *whole().screen; }
    PracticePresentation& practice() { return *whole().practicePresentation; }
    FormZoom& formZoom() const { return *whole().zoom; }
    OrientationWatch& orientation() const { return *whole().orientationWatch; }
    FlipFolderBackground& folderBackground() const { return *whole().folder; }
    QLabel* folderImage() const { return whole().folderBild; }
    TouchScrolling& touchScrolling() const { return *whole().scrolling; }
    CloseGuard& closeGuardian() const { return *whole().closeGuard; }

    // The login screen is built and shown first; the rest follows its first frame.
    void completeStart();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindow& whole() const;
    void createStores(const Config& config);
    void buildScreen();
    void decorateHeader();
    void buildOverlay();
    void createLink();
    void startLink(const Config& config);
    void buildFolderFlip();
    void translateNewWidgets(const QList<QWidget*>& before);
    void connectLinkReports();
    void buildScreenFlow();
    void buildPatientRound();
    void buildGestures();
    void buildFolderBackground();
    void loadTlsAhead();
    void scrollByTouch();
    void coverScreenWithOverlay();
    void avoidKeyboard(const Config& config);
    void guardClose();

    // First in, last out: the one-of-a-kind objects below register here.
    std::unique_ptr<AppRegistry> registry;
    std::unique_ptr<FrameLoop> loop;
    std::unique_ptr<SettingsStore> settingsStore;
    std::unique_ptr<CredentialStore> credentialStore;
    std::unique_ptr<Global> global;
    std::unique_ptr<Lang> lang;
    // The engine's templates as packaged, and the app's copies of them with touch dropdowns.
    std::unique_ptr<TemplateRegistry> engineTemplates;
    std::unique_ptr<TemplateRegistry> templates;
    std::unique_ptr<GlobalFormSettings> formSettings;
    std::unique_ptr<Ui::MainScreenForm> screen;
    std::unique_ptr<GlobalEnvironment> environment;
    // Nothing typed here is learned by the on-screen keyboard.
    std::unique_ptr<SensitiveInput> sensitiveInput;
    std::unique_ptr<ESConnect> esConnect;
    std::unique_ptr<LinkPresenter> linkPresenter;
    std::unique_ptr<ManageWindows> windows;
    std::unique_ptr<ManageLogin> manage;
    std::unique_ptr<PracticePresentation> practicePresentation;
    std::unique_ptr<PatientRound> patient;
    std::unique_ptr<InputPanel> systemKeyboard;
    std::unique_ptr<KeyboardAvoidance> keyboardAvoidance;
    std::unique_ptr<FormZoom> zoom;
    std::unique_ptr<TouchScrolling> scrolling;
    std::unique_ptr<CloseGuard> closeGuard;
    OrientationWatch* orientationWatch = nullptr;
    FlipFolderBackground* folder = nullptr;
    QLabel* folderBild = nullptr;
    std::unique_ptr<FolderPictures> folderPictures;
    std::future<void> tlsLoaded;
    QScrollArea* flowScroll = nullptr;
    ScreenFlowView* flowView = nullptr;
    AnamneseScreen* formScreen = nullptr;
    QWidget* overlayPanel = nullptr;
    // A second overlay removes itself (deleteLater), so the window never owns it outright.
    QPointer<FortschrittAnzeige> fortschrittAnzeige;
    // Kept for the second stage of the start.
    Config startConfig;
    bool complete = false;
    QPointer<FirstInputWatch> firstInput;
};
