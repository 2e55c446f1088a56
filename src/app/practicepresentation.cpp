/*
 * Builds the options dialog, its password windows, the privacy panel and the colouring, and
 * decides whether the main window may close or minimise. An attempt to leave is caught in the
 * event filter, remembered in leaving, and answered with the password window. Once the password is
 * accepted, the wrapped onOptionsOpened callback sees the remembered wish, sets leaveGranted and
 * repeats the close or minimise, which the filter now lets through. The same filter watches the
 * form screen and switches the options button with its visibility. The build steps depend on their
 * order, since later ones use the form, the windows and the password object made first.
 */
#include "app/practicepresentation.h"

#include "engine/loadui.h"
#include "link/esconnect.h"
#include "link/login.h"
#include "link/session.h"
#include "platform/ui/elements/closewindow.h"
#include "platform/ui/elements/controlme.h"
#include "platform/ui/elements/deactivateme.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/linkview/indicatorwidget.h"
#include "screens/linkview/linkpresenter.h"
#include "screens/options/savesettings.h"
#include "screens/overlay/fortschrittanzeige.h"
#include "screens/overlay/opendatenschutz.h"
#include "screens/practicelook/uicoloring.h"
#include "screens/staffflow/createanamneseselection.h"
#include "screens/staffflow/loginscreen.h"
#include "screens/staffflow/managelogin.h"
#include "screens/staffflow/screenflowview.h"
#include "settings/global.h"
#include "ui_mainscreen.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindowStateChangeEvent>

PracticePresentation::PracticePresentation(const Parts& parts)
    : QObject(parts.window), parts(parts), window(*parts.window) {
    Q_ASSERT(parts.window && parts.screen && parts.screenArea && parts.overlay && parts.loop &&
             parts.link && parts.presenter && parts.manageLogin && parts.screenFlow &&
             parts.loginScreen && parts.formScreen && parts.connectionIndicator);
    buildOptions();
    buildOptionsButton();
    buildColoring();
    connectLink();
    guardLeaving();
    // Messages of the password windows (passwords that differ) lie over them.
    parts.overlay->panel()->raise();
}

// The members go next, so no event may reach the filter from here on. Both watched widgets must
// still exist at this point.
PracticePresentation::~PracticePresentation() {
    window.removeEventFilter(this);
    parts.formScreen->removeEventFilter(this);
}

QAbstractButton* PracticePresentation::optionsButton() const {
    return parts.screen->OptionsButton;
}

QLabel* PracticePresentation::title() const {
    return parts.screen->TopFensterText;
}

void PracticePresentation::buildOptions() {
    Ui::MainScreenForm& screen = *parts.screen;
    form = OpenOptions::buildPanel(parts.screenArea);

    windows = OptionPassword::buildWindows(window.centralWidget());
    windows.optionMenue = form.panel;
    windows.text = screen.TopFensterText;
    windows.overlay = parts.overlay;
    windows.loop = parts.loop;
    windows.lookupText = [](const QString& key) { return Global::GetLStr(key); };
    windows.lookupMessage = [](const QString& key) { return Global::GetLMStr(key); };
    // The answer has three states: nullopt while nobody is logged in, so there is no session
    // password to compare with, otherwise true or false for a match. A wrong candidate during a
    // session gives false, the same one after logout gives nullopt.
    windows.sessionLoginMatches = [link = parts.link](const QString& candidate) {
        return link->Login().GetLoggedIn()
                   ? std::optional<bool>(link->Login().StaffPasswordMatches(candidate))
                   : std::nullopt;
    };
    windows.loginScreenShown = [manage = parts.manageLogin] {
        return manage->CurrentScreen() == ManageLogin::Screen::Login;
    };
    optionPw = std::make_unique<OptionPassword>(windows);

    // The password object, the options and the saver are made in this order because each is handed
    // to the next as a raw pointer. As members they are destroyed in reverse, so the user goes
    // before what it points to.
    OpenOptions::Parts optionParts = OpenOptions::Parts::from(form);
    optionParts.optionPw = optionPw.get();
    optionParts.text = screen.TopFensterText;
    openOptions = std::make_unique<OpenOptions>(optionParts);
    connect(screen.OptionsButton, &QAbstractButton::clicked, openOptions.get(),
            &OpenOptions::CheckForPassword);

    SaveSettings::Parts save = SaveSettings::Parts::from(form, openOptions.get());
    ESConnect* link = parts.link;
    save.link.EServiceSessionOK = [link] { return link->Session().EServiceSessionOK(); };
    save.link.GetHalvoUID = [link](const QString& id) { link->Session().GetHalvoUID(id); };
    save.link.ClearStartSessionConnection = [link] {
        link->Session().SetStartSessionConnection(false);
    };
    save.link.Relogin = [link](bool showText) { link->Relogin(showText); };
    // The size passed in is dropped, as the form's own ChangeFontSize takes no argument.
    save.ChangeFontSize = [form = parts.formScreen](int) { form->loadUI().ChangeFontSize(); };
    // The patient round, built after the link starts, listens for this.
    save.InitButton = [this] { emit signatureSettingChanged(); };
    saver = std::make_unique<SaveSettings>(save);

    OpenDatenschutz::Parts statement = OpenDatenschutz::buildPanel(window.centralWidget());
    DeactivateMe::Apply(statement.datenschutzPanel, false);
    // The close control carries the closing behaviour itself.
    new CloseWindow(statement.datenschutzPanel, std::exchange(statement.closeButton, nullptr),
                    this);
    statement.openButtons = {form.datenschutzBtn, parts.overlay->datenschutzButton()};
    statement.lookupText = [](const QString& key) { return Global::GetLStr(key); };
    // The statement's closeButton is already null here, because the exchange above gave the button
    // to the close control alone.
    privacy = std::make_unique<OpenDatenschutz>(statement);
}

// The options button (its gear picture comes with the header, before the first frame) is
// dimmed while it refuses input. A patient's form switches it off, so that nobody can start
// guessing the options password from there; the staff screens switch it on again.
void PracticePresentation::buildOptionsButton() {
    QAbstractButton* button = optionsButton();
    QPalette palette = button->palette();
    // An alpha of 90 out of 255 leaves the white about 35 percent opaque.
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(255, 255, 255, 90));
    button->setPalette(palette);
    ControlMe::Parts control;
    control.me = button;
    // This sets only the starting state; later changes come through the event filter. isHidden
    // reports the screen's own flag, so a window that is not shown yet does not count as a hidden
    // form.
    control.onOff = parts.formScreen->isHidden();
    control.loop = parts.loop;
    optionsControl = new ControlMe(control);
    parts.formScreen->installEventFilter(this);
}

// The lists of the fixed elements that wear the practice colour.
void PracticePresentation::buildColoring() {
    Ui::MainScreenForm& screen = *parts.screen;
    uiColoring = std::make_unique<UIColoring>(UIColoring::Parts{});
    uiColoring->addImage(screen.Kopfzeile);
    uiColoring->addText(screen.TopFensterText);
    const ScreenFlowView::Elements& flow = parts.screenFlow->elements();
    uiColoring->addText(flow.loginFensterText);
    // The casts bring different button classes to one type, which the braced list needs. Null
    // entries are skipped here and in the toggle loops below.
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(parts.loginScreen->loginButton()),
          static_cast<QAbstractButton*>(flow.searchButton),
          static_cast<QAbstractButton*>(flow.zurueckButton),
          static_cast<QAbstractButton*>(flow.neuerAnamnesebogenButton),
          static_cast<QAbstractButton*>(flow.uebernehmenJa),
          static_cast<QAbstractButton*>(flow.uebernehmenNein),
          static_cast<QAbstractButton*>(parts.formScreen->OptionBackToAnamAuswahl()),
          form.saveButton})
        if (button)
            uiColoring->addButton(button);
    for (QAbstractButton* toggle : {form.signature, form.farbuebernahme})
        if (toggle)
            uiColoring->addToggle(toggle);
    for (QAbstractButton* toggle : form.schriftgroesse)
        if (toggle)
            uiColoring->addToggle(toggle);
    for (QAbstractButton* toggle : form.ansicht)
        if (toggle)
            uiColoring->addToggle(toggle);
    uiColoring->addScrollbar(parts.formScreen->PageScroll()->verticalScrollBar());
    uiColoring->addSendButton(parts.formScreen->Navigation().send);
    // The gear is found by the object name that OptionsGear gives its label, so the two strings
    // must stay equal. The picture must also exist by now, otherwise it is left out of the
    // colouring without notice.
    if (auto* gear = optionsButton()->findChild<QLabel*>(QStringLiteral("OptionsButtonBild")))
        uiColoring->addTopBarIcon(gear);
    uiColoring->addTopBarIndicator(parts.connectionIndicator);

    const auto colorNewButton = [coloring = uiColoring.get()](QAbstractButton* button) {
        coloring->ColorNewButton(button);
    };
    parts.manageLogin->colorNewButton = colorNewButton;
    parts.manageLogin->Selection().colorNewButton = colorNewButton;
}

void PracticePresentation::connectLink() {
    parts.presenter->setCallOptions([this] { openOptions->CallOptions(); });
}

void PracticePresentation::guardLeaving() {
    window.installEventFilter(this);
    // A handler already set is kept and runs first; assigning over it would lose it. The leaving
    // step acts only when the password was asked for leaving, so opening the options in the
    // ordinary way passes through unchanged.
    std::function<void()> opened = optionPw->onOptionsOpened;
    optionPw->onOptionsOpened = [this, opened] {
        if (opened)
            opened();
        if (leaving != Leaving::None)
            leaveAfterPassword();
    };
    // Without this reset, a cancelled attempt to close would still be remembered, and the next
    // correct password given for the options would close the app.
    if (windows.cancelCheckButton)
        connect(windows.cancelCheckButton, &QAbstractButton::clicked, this,
                [this] { leaving = Leaving::None; });
    // The options are open only past their password, so quitting from there asks no more.
    if (form.quitButton)
        connect(form.quitButton, &QAbstractButton::clicked, this, [this] {
            leaving = Leaving::Close;
            leaveAfterPassword();
        });
}

bool PracticePresentation::eventFilter(QObject* watched, QEvent* event) {
    // These two events follow the screen's own show and hide calls. Plain Show and Hide would also
    // arrive when only a parent changes, and would switch the button wrongly.
    if (watched == parts.formScreen &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) &&
        optionsControl)
        optionsControl->SetOnOff(event->type() == QEvent::HideToParent);
    if (watched != &window)
        return QObject::eventFilter(watched, event);
    // Both steps are needed: the ignored event tells Qt that the close was refused, and returning
    // true keeps the window from handling it.
    if (event->type() == QEvent::Close && askBeforeLeaving(Leaving::Close)) {
        event->ignore();
        return true;
    }
    // A grant lasts for one leaving. After a permitted minimise, bringing the window back arrives
    // here and clears it, so the next attempt asks again.
    if (event->type() == QEvent::WindowStateChange && !window.isMinimized())
        leaveGranted = false;
    if (event->type() == QEvent::WindowStateChange && window.isMinimized() &&
        askBeforeLeaving(Leaving::Minimise)) {
        // The state has already changed when this event comes, so it is undone instead of refused.
        // A maximised window that was minimised has an old state of maximised and returns to it;
        // the mask makes sure the minimised flag is never set again.
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        window.setWindowState(change->oldState() & ~Qt::WindowMinimized);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Without an options password there is nothing to ask for: the installation is not set up.
bool PracticePresentation::askBeforeLeaving(Leaving how) {
    // A result of false lets the leaving go on, true means it is held back until the password is
    // given.
    if (leaveGranted || !OptionPassword::HasOptionPassword())
        return false;
    // Set before the password window opens, because the callback reads it. A second attempt of the
    // other kind overwrites the first: close, then minimise, ends in a minimise.
    leaving = how;
    if (openOptions->IsOpen())
        openOptions->CallOptions();
    if (!optionPw->CheckForActive(OptionPassword::passwordCheck))
        optionPw->SetWindow(OptionPassword::passwordCheck, true, true);
    return true;
}

// The password was given for leaving, not for the options.
void PracticePresentation::leaveAfterPassword() {
    // Cleared before anything else is called, so that a further run of onOptionsOpened finds None
    // and starts no second leaving.
    const Leaving how = std::exchange(leaving, Leaving::None);
    if (openOptions->IsOpen())
        openOptions->CallOptions();
    // Must be set before the queued call runs, otherwise the close or minimise below would be
    // caught by the filter and ask for the password once more.
    leaveGranted = true;
    // Queued, so the window changes only after the click or password handler that led here has
    // returned. With the window as context, the call is dropped if the window is destroyed first.
    QMetaObject::invokeMethod(
        &window,
        [this, how] {
            if (how == Leaving::Close)
                window.close();
            else
                window.showMinimized();
        },
        Qt::QueuedConnection);
}
