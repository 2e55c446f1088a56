#include "app/mainwindow.h"

#include "app/firstframenote.h"
#include "app/folderpictures.h"
#include "app/globalenvironment.h"
#include "app/patientround.h"
#include "app/practicepresentation.h"
#include "engine/globalformsettings.h"
#include "engine/loadui.h"
#include "engine/moduletemplates.h"
#include "engine/print/druckbuilder.h"
#include "engine/print/drucktemplates.h"
#include "link/esconnect.h"
#include "link/login.h"
#include "link/platformaccess.h"
#include "link/questionnairecommands.h"
#include "platform/appregistry.h"
#include "platform/credentialstore.h"
#include "platform/frameloop.h"
#include "platform/logging.h"
#include "platform/settingsstore.h"
#include "platform/ui/elements/scrollareaaccessible.h"
#include "platform/ui/elements/templateregistry.h"
#include "platform/ui/input/keyboardavoidance.h"
#include "platform/ui/input/sensitiveinput.h"
#include "platform/ui/input/setonfocus.h"
#include "platform/ui/input/systeminputpanel.h"
#include "platform/ui/layout/flipfolderbackground.h"
#include "platform/ui/layout/orientationwatch.h"
#include "platform/ui/text/parseescape.h"
#include "platform/ui/touch/touchdropdown.h"
#include "platform/ui/touch/touchscrolling.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/formhost/formzoom.h"
#include "screens/formhost/seitenanzahlanzeige.h"
#include "screens/linkview/indicatorwidget.h"
#include "screens/linkview/linkpresenter.h"
#include "screens/options/closeguard.h"
#include "screens/options/openoptions.h"
#include "screens/options/optionpassword.h"
#include "screens/options/staffpasswordprompt.h"
#include "screens/overlay/fortschrittanzeige.h"
#include "screens/practicelook/uicoloring.h"
#include "screens/staffflow/loginscreen.h"
#include "screens/staffflow/managelogin.h"
#include "screens/staffflow/managewindows.h"
#include "screens/staffflow/screenflowview.h"
#include "settings/designtexts.h"
#include "settings/global.h"
#include "settings/lang.h"
#include "ui_mainscreen.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSslSocket>

namespace {

// The parts of the main screen that make it the practice's own; the window itself only as the
// thing to guard against leaving.
PracticePresentation::Parts practicePartsOf(MainWindow& window) {
    PracticePresentation::Parts parts;
    parts.window = &window;
    parts.screen = &window.screenForm();
    parts.screenArea = window.screenArea();
    parts.overlay = &window.overlay();
    parts.loop = &window.frameLoop();
    parts.link = &window.link();
    parts.presenter = &window.presenter();
    parts.manageLogin = &window.manageLogin();
    parts.screenFlow = &window.screenFlow();
    parts.loginScreen = &window.loginScreen();
    parts.formScreen = &window.anamneseScreen();
    parts.connectionIndicator = &window.connectionIndicator();
    return parts;
}

}  // namespace

MainWindow::MainWindow(const Config& config, QWidget* parent)
    : QMainWindow(parent),
      registry(std::make_unique<AppRegistry>()),
      loop(std::make_unique<FrameLoop>()),
      lang(std::make_unique<Lang>()),
      engineTemplates(std::make_unique<TemplateRegistry>()),
      templates(std::make_unique<TemplateRegistry>()),
      formSettings(std::make_unique<GlobalFormSettings>()),
      screen(std::make_unique<Ui::MainScreenForm>()),
      environment(std::make_unique<GlobalEnvironment>()),
      sensitiveInput(std::make_unique<SensitiveInput>()) {
    // Before a screen reader first looks: scroll views that survive its stale child indexes.
    ScrollAreaAccessible::Install();
    folderPictures = std::make_unique<FolderPictures>();
    loadTlsAhead();
    createStores(config);
    global = std::make_unique<Global>(settingsStore.get(), credentialStore.get());
    Global::setLang(*lang);
    if (!config.clientNumber.isEmpty())
        Global::SetTrelvoID(config.clientNumber);
    moduletemplates::Register(*engineTemplates);
    drucktemplates::Register(*engineTemplates);
    TouchDropdown::AddPrepared(*engineTemplates, *templates);

    buildScreen();
    buildOverlay();
    startLink(config);
    avoidKeyboard(config);
    buildGestures();
    scrollByTouch();
    guardClose();
    DesignTexts::Translate(this);

    if (config.realClock) {
        loop->startTimer();
    }
    new FirstFrameNote(&loginScreen());
}

MainWindow::~MainWindow() {
    loop->stopTimer();
    keyboardAvoidance.reset();
    practicePresentation.reset();
    if (fortschrittAnzeige)
        fortschrittAnzeige->setLinkControl(nullptr);
    patient.reset();
    scrolling.reset();
    zoom.reset();
    manage.reset();
    linkPresenter.reset();
    // The form's pages go before the link and the overlay it reports to.
    delete formScreen;
    formScreen = nullptr;
    esConnect.reset();
    delete fortschrittAnzeige.data();
    global.reset();
}

QWidget* MainWindow::screenArea() const {
    return screen->Bildschirm;
}

IndicatorWidget& MainWindow::connectionIndicator() const {
    return *screen->Verbindung;
}

void MainWindow::createStores(const Config& config) {
    if (config.dataDir.isEmpty() && !config.passwordHashing) {
        settingsStore = std::make_unique<SettingsStore>();
        credentialStore = std::make_unique<CredentialStore>();
        return;
    }
    const QDir dir(config.dataDir);
    settingsStore =
        config.dataDir.isEmpty()
            ? std::make_unique<SettingsStore>()
            : std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
    const QString credentials = config.dataDir.isEmpty()
                                    ? CredentialStore::defaultFilePath()
                                    : dir.filePath(QStringLiteral("credentials.json"));
    credentialStore = std::make_unique<CredentialStore>(
        credentials, config.passwordHashing.value_or(PasswordHash::ScryptParams()));
}

void MainWindow::buildScreen() {
    setWindowTitle(Global::GetLStr(QStringLiteral("appTitle")));
    auto* central = new QWidget(this);
    screen->setupUi(central);
    setCentralWidget(central);
    central->installEventFilter(this);
    screen->screenAreaLayout->setContentsMargins(0, 0, 0, 0);
    // On a small tablet the staff screens scroll instead of squeezing their cards together.
    flowScroll = new QScrollArea(screen->Bildschirm);
    flowScroll->setObjectName(QStringLiteral("screenFlowScroll"));
    flowScroll->setFrameShape(QFrame::NoFrame);
    flowScroll->setWidgetResizable(true);
    flowScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The screen area's own background shows through. No style sheet: one here would have
    // every staff screen below it polished again by the style-sheet style at the start.
    flowScroll->setAutoFillBackground(false);
    flowScroll->viewport()->setAutoFillBackground(false);
    flowView = new ScreenFlowView;
    flowScroll->setWidget(flowView);
    flowView->setAutoFillBackground(false);  // setWidget turns it on
    flowView->installEventFilter(this);
    screen->screenAreaLayout->addWidget(flowScroll);
    buildFolderBackground();
}

// The link reads its certificates at its start, and the first certificate loads the TLS
// library; loading it on another thread meanwhile keeps that off the first frame's path.
void MainWindow::loadTlsAhead() {
    tlsLoaded = std::async(std::launch::async, [] { QSslSocket::supportsSsl(); });
}

// The staff screens lie on a picture of a folder with the practice's forms in it, one for
// each way the tablet is held; the form covers it.
void MainWindow::buildFolderBackground() {
    folderBild = new QLabel(screen->Bildschirm);
    folderBild->setObjectName(QStringLiteral("OrdnerHintergrund"));
    // No scaled contents: the label would keep a scaled copy beside the picture it was given.
    folderBild->setAttribute(Qt::WA_TransparentForMouseEvents);
    folderBild->lower();
    screen->Bildschirm->installEventFilter(this);
}

LoginScreen& MainWindow::loginScreen() const {
    return *flowView->elements().darstellungLoginFenster;
}

void MainWindow::buildOverlay() {
    FortschrittAnzeige::Parts parts = FortschrittAnzeige::buildPanel(centralWidget());
    overlayPanel = parts.panel;
    parts.loop = loop.get();
    parts.text = [](const QString& key) { return Global::GetLStr(key); };
    fortschrittAnzeige = new FortschrittAnzeige(parts, this);
    coverScreenWithOverlay();
}

// Every window begins with a new lookup and a new session, as every start of the app does.
void MainWindow::startLink(const Config& config) {
    ESConnect::Parts parts;
    parts.loop = loop.get();
    parts.environment = environment.get();
    esConnect = std::make_unique<ESConnect>(std::move(parts));
    registry->put(esConnect.get());
    fortschrittAnzeige->setLinkControl(esConnect.get());

    LinkPresenter::Parts shown;
    shown.link = esConnect.get();
    shown.overlay = fortschrittAnzeige.data();
    shown.mandantDropDown = loginScreen().mandantDropDown();
    shown.verbindung = screen->Verbindung;
    shown.text = [](const QString& key) { return Global::GetLStr(key); };
    // The form screen is built next; a form left for the selection is no patient's any more.
    shown.patientFormOpen = [this] {
        return esConnect->Questionnaires().FormLoaded() && formScreen && !formScreen->isHidden();
    };
    linkPresenter = std::make_unique<LinkPresenter>(std::move(shown));
    buildScreenFlow();
    practicePresentation = std::make_unique<PracticePresentation>(practicePartsOf(*this));
    connectLinkReports();

    esConnect->Start();
    buildPatientRound();
    if (!config.endpoint.isEmpty()) {
        QString address = config.endpoint;
        while (address.endsWith(QLatin1Char('/')))
            address.chop(1);
        esConnect->Platform().SetEndpoints({address, address, address, address});
    }
    // After Start, which loads the packaged certificates.
    if (config.trustedCertificates)
        esConnect->Platform().SetTrustedCertificates(*config.trustedCertificates);
}

// Everything the link reports that is not the presenter's: the one place where its signals
// reach the form, the options, the colours and the patient round.
void MainWindow::connectLinkReports() {
    ESConnect* link = esConnect.get();
    PracticePresentation& practice = *practicePresentation;
    UIColoring* coloring = &practice.coloring();
    OpenOptions* options = &practice.options();
    connect(link, &ESConnect::recolourDue, coloring, [coloring] { coloring->ColorUI(); });
    connect(link, &ESConnect::optionPasswordMissing, &practice.optionPassword(),
            &OptionPassword::OpenCreateAppPassword);
    connect(link, &ESConnect::printLayoutFixed, formScreen,
            [form = formScreen](bool druck) { form->loadUI().builder().SetPrintLayout(druck); });
    connect(link, &ESConnect::schriftgroesseStored, this,
            [options](const QString& size) { options->SetSchriftgroesseToggle(size); });
    connect(link, &ESConnect::ansichtStored, this,
            [options](const QString& ansicht) { options->setAnsichtToggle(ansicht); });
    connect(link, &ESConnect::privacyNoticeAvailable, fortschrittAnzeige.data(),
            &FortschrittAnzeige::SetDatenschutzBtn);
    connect(link, &ESConnect::loginScreenDue, manage.get(), &ManageLogin::ShowLoginScreen);
    connect(link, &ESConnect::practiceForgotten, formScreen, &AnamneseScreen::ForgetPractice);
    // The patient round is built after the link starts; a login comes later still.
    connect(link, &ESConnect::loginAccepted, this, [this] {
        if (patient)
            patient->InitSendButton();
    });
}

// The form is built into the main window below the same header; the staff screens and the
// form take turns in the screen area.
void MainWindow::buildScreenFlow() {
    AnamneseScreen::Parts formParts;
    formParts.overlay = fortschrittAnzeige.data();
    formParts.templates = templates.get();
    formParts.settings = formSettings.get();
    formParts.checkStaffPassword = [link = esConnect.get()](const QString& candidate) {
        return link->Login().StaffPasswordMatches(candidate);
    };
    formParts.staffName = [link = esConnect.get()] { return link->Login().GetLoginName(); };
    formScreen = new AnamneseScreen(std::move(formParts), screen->Bildschirm);
    screen->screenAreaLayout->addWidget(formScreen);
    windows = std::make_unique<ManageWindows>(formScreen->PageScroll());

    ManageLogin::Parts flowParts;
    flowParts.link = esConnect.get();
    flowParts.overlay = fortschrittAnzeige.data();
    flowParts.view = flowView;
    flowParts.formScreen = formScreen;
    flowParts.manage = windows.get();
    manage = std::make_unique<ManageLogin>(flowParts);
    // The entry fields staff type into first take the focus (and the on-screen keyboard)
    // whenever their screen appears.
    new SetOnFocus(loginScreen().loginNameInputField(), true, this);
    new SetOnFocus(flowView->elements().inputField, true, this);
}

// After the link's start, which fixes the layout of the run.
void MainWindow::buildPatientRound() {
    PatientRound::Parts parts;
    parts.loop = loop.get();
    parts.link = esConnect.get();
    parts.overlay = fortschrittAnzeige.data();
    parts.formScreen = formScreen;
    parts.windows = windows.get();
    patient = std::make_unique<PatientRound>(parts);
    practicePresentation->coloring().addDots(&patient->Kugeln());
    connect(practicePresentation.get(), &PracticePresentation::signatureSettingChanged,
            patient.get(), &PatientRound::InitSendButton);
}

// After the screen flow and the patient round: the form's pages, the introduction and the
// closing text exist, and the page navigation is in place.
void MainWindow::buildGestures() {
    zoom = std::make_unique<FormZoom>(*loop, formScreen->PageScroll());
    connect(formScreen, &AnamneseScreen::formTornDown, zoom.get(), &FormZoom::Reset);
    // The print pages take turns inside one scroll view content: the zoom sees no new page.
    connect(&formScreen->loadUI().builder().druck(), &DruckBuilder::pageSwitched, zoom.get(),
            &FormZoom::Reset);

    // The introduction's text takes the width of its box, which follows the screen itself
    // (AnamneseScreen): a column of half the screen made a short greeting scroll on a small
    // tablet, so no text carries the half-width column.
    orientationWatch = new OrientationWatch(this, this);

    // Practices type a line break into their texts as a backslash and an n.
    new ParseEscape(formScreen->EinfuehrungsText(), formScreen->EinfuhrungsTextFeld(), this);
    new ParseEscape(formScreen->Abschluss().panel, formScreen->AbschlussTextFeld(), this);

    FlipFolderBackground::Parts background;
    background.loadPicture = [this](FlipFolderBackground::Picture picture) {
        return folderPictures->picture(picture, folderBild->size());
    };
    background.folderImage = folderBild;
    background.orientation = orientationWatch;
    folder = new FlipFolderBackground(background, this);
}

// A finger drags every scroll view of the window. On the form's pages it scrolls up and down
// only: sideways it turns the page, and two fingers pan a zoomed page.
void MainWindow::scrollByTouch() {
    scrolling = std::make_unique<TouchScrolling>(*loop);
    scrolling->addScrollArea(formScreen->PageScroll(), Qt::Vertical);
    scrolling->addScrollAreasBelow(this);
    patient->Anzeige().SetScrollingTouch(
        [touch = scrolling.get()](const QPointF& start) { return touch->Scrolled(start); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The scroll view around the staff screens comes and goes with them.
    if (watched == flowView && flowScroll &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        flowScroll->setVisible(event->type() == QEvent::ShowToParent);
    }
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        coverScreenWithOverlay();
    }
    if (watched == screen->Bildschirm && folderBild && event->type() == QEvent::Resize) {
        folderBild->setGeometry(screen->Bildschirm->rect());
        if (folder)
            folderPictures->fit(*folderBild, folder->Shown());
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

// The on-screen keyboard never hides the field being typed in: the staff screens' and the
// form's scroll views and the windows over the screen make room above it.
void MainWindow::avoidKeyboard(const Config& config) {
    InputPanel* keyboard = config.keyboard;
    if (!keyboard) {
        systemKeyboard = std::make_unique<SystemInputPanel>();
        keyboard = systemKeyboard.get();
    }
    keyboardAvoidance = std::make_unique<KeyboardAvoidance>(keyboard);
    keyboardAvoidance->addScrollArea(flowScroll);
    keyboardAvoidance->addScrollArea(formScreen->PageScroll());
    keyboardAvoidance->addOverlay(&formScreen->PasswordPrompt());
    keyboardAvoidance->addOverlay(practicePresentation->optionsForm().panel);
    keyboardAvoidance->addOverlay(practicePresentation->passwordWindows().layer);
}

// While a patient's form is on screen, closing the app would lose her answers.
void MainWindow::guardClose() {
    CloseGuard::Parts parts;
    parts.window = this;
    // With an options password the presentation's check guards leaving, form or not.
    parts.guardNeeded = [this] {
        return esConnect->Questionnaires().FormLoaded() && formScreen && !formScreen->isHidden() &&
               !OptionPassword::HasOptionPassword();
    };
    parts.passwordMatches = [link = esConnect.get()](const QString& candidate) {
        return link->Login().StaffPasswordMatches(candidate);
    };
    parts.staffName = [link = esConnect.get()] { return link->Login().GetLoginName(); };
    closeGuard = std::make_unique<CloseGuard>(parts);
}
