/*
 * Takes the app's own main window through a complete round, from the login over patient and
 * questionnaire to the sent answers. Run goes through the steps in a fixed order: most tap or type
 * into widgets and then wait in RunUntil for the next screen, a message with a button or the end
 * of the time. Meanwhile Note prints changes of screen and overlay as JSON lines on `out`.
 * FillAndSend and Complete finish the round once the form is open; the payload arrives by signal
 * and is printed last.
 */
#include "tool/roundcommand.h"

#include "app/mainwindow.h"
#include "app/patientround.h"
#include "engine/loadui.h"
#include "link/esconnect.h"
#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "platform/frameloop.h"
#include "platform/ui/elements/handlerbutton.h"
#include "platform/ui/signature/signaturecanvas.h"
#include "platform/ui/signature/signaturepad.h"
#include "platform/ui/signature/signaturepadbridge.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/formhost/seitenanzahlanzeige.h"
#include "screens/overlay/fortschrittanzeige.h"
#include "screens/staffflow/anamneselogin.h"
#include "screens/staffflow/createanamneseselection.h"
#include "screens/staffflow/loadanamnesebogen.h"
#include "screens/staffflow/loginscreen.h"
#include "screens/staffflow/managelogin.h"
#include "screens/staffflow/screenflowview.h"
#include "settings/global.h"
#include "settings/settingskeys.h"
#include "tool/commandoptions.h"
#include "tool/fillaction.h"
#include "tool/formdriver.h"
#include "tool/inputfile.h"
#include "tool/toolcommand.h"
#include "tool/widgetinput.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace {

constexpr int kExitLinkError = 1;
// Holds for a single wait, not for the round: RunUntil starts a new timer on each call.
constexpr int kStepSeconds = 120;
// Complete compares the overlay's text with this one exactly, so it must stay equal to what the
// app shows after sending.
const QString kSent = QStringLiteral("Erfolgreich versendet, Sie werden nun ausgeloggt.");

// `signature` goes into the app's settings, whereas `sign` only permits the tool to draw when the
// signature pad opens. `takeOver` stays empty when the option is not given.
struct RoundOptions {
    QString client, user, search, questionnaire, actions, endpoint, ca;
    int tenant = 1;
    int pick = 1;
    std::optional<bool> takeOver;
    bool signature = false;
    bool sign = false;
};

// Shared by --tenant and --pick, which count from 1: "2" passes, while "0", "-1" and "abc" fail,
// as does a number too large for an int.
Result<int> Ordinal(const QString& name, const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1)
        return Result<int>::fail(QStringLiteral("--%1 must be a number from 1").arg(name));
    return Result<int>::ok(value);
}

Result<RoundOptions> ParseRoundOptions(QStringList args) {
    using R = Result<RoundOptions>;
    RoundOptions options;
    // The one option without a value.
    options.sign = args.removeAll(QStringLiteral("--sign")) > 0;
    // These names are the options that take a value, so --sign has to be out of `args` by now.
    const Result<SplitArguments> split =
        SplitCommandArguments(args, {"client", "user", "tenant", "search", "pick", "questionnaire",
                                     "take-over", "actions", "signature", "endpoint", "ca"});
    if (!split)
        return R::fail(split.error());
    if (!split->positional.isEmpty())
        return R::fail(QStringLiteral("unexpected argument \"%1\"").arg(split->positional[0]));
    const QMap<QString, QString>& o = split->options;
    options.client = o.value("client");
    options.user = o.value("user");
    options.search = o.value("search");
    options.questionnaire = o.value("questionnaire");
    options.actions = o.value("actions");
    options.endpoint = o.value("endpoint");
    options.ca = o.value("ca");
    // An option given with an empty value counts as missing too, since the map lookup returns an
    // empty string in both cases.
    for (const char* required : {"client", "user", "search", "questionnaire", "actions"})
        if (o.value(QString::fromLatin1(required)).isEmpty())
            return R::fail(QStringLiteral("--%1 is required").arg(QString::fromLatin1(required)));
    // The pointers let one loop fill both fields. An option that is not given is skipped and keeps
    // its default of 1.
    for (const auto& [name, field] :
         {std::pair{"tenant", &options.tenant}, std::pair{"pick", &options.pick}}) {
        if (!o.contains(QString::fromLatin1(name)))
            continue;
        const Result<int> value = Ordinal(QString::fromLatin1(name), o.value(name));
        if (!value)
            return R::fail(value.error());
        *field = value.value();
    }
    if (o.contains("take-over")) {
        const QString value = o.value("take-over");
        if (value != u"yes" && value != u"no")
            return R::fail(QStringLiteral("--take-over must be yes or no"));
        options.takeOver = value == u"yes";
    }
    if (o.contains("signature")) {
        const QString value = o.value("signature");
        if (value != u"on" && value != u"off")
            return R::fail(QStringLiteral("--signature must be on or off"));
        options.signature = value == u"on";
    }
    // An empty endpoint skips the check and is passed on empty. Anything else must parse strictly,
    // use https and name a host.
    if (!options.endpoint.isEmpty()) {
        const QUrl url(options.endpoint, QUrl::StrictMode);
        if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
            return R::fail(QStringLiteral("--endpoint must be an https address, not \"%1\"")
                               .arg(options.endpoint));
    }
    return R::ok(options);
}

// These names are part of the printed output. Form leaves the switch for the last return, which
// also serves as the function's return for a value outside the enum.
QString ScreenName(ManageLogin::Screen screen) {
    switch (screen) {
        case ManageLogin::Screen::Login:
            return QStringLiteral("login");
        case ManageLogin::Screen::NumberEntry:
            return QStringLiteral("number-entry");
        case ManageLogin::Screen::PatientChoice:
            return QStringLiteral("patient-choice");
        case ManageLogin::Screen::Selection:
            return QStringLiteral("selection");
        case ManageLogin::Screen::SelectionWithAnswers:
            return QStringLiteral("selection-with-answers");
        case ManageLogin::Screen::Form:
            break;
    }
    return QStringLiteral("form");
}

// One run of the round: the window, what was printed of it, and the steps.
class Round {
public:
    Round(const RoundOptions& options, QTextStream& out, QTextStream& err)
        : options(options), out(out), err(err) {}

    int Run(const QString& password, const std::vector<FillAction>& actions,
            std::optional<QList<QSslCertificate>> trusted);

private:
    enum class Wait { Done, Failed, TimedOut };

    void Print(const char* key, const nlohmann::ordered_json& value);
    void Note();
    QString CurrentScreen() const;
    // Until `done` holds, a message with a button is shown or the time is up.
    Wait RunUntil(const std::function<bool()>& done);
    void ShowPage(int page);
    int Fail(int code, const QString& text);
    int LinkFailure(Wait how);
    void Tap(QWidget* widget);
    void Type(QWidget* field, const QString& text);
    bool FailureShown() const;
    QPushButton* QuestionnaireButton() const;
    QString OfferedNumbers() const;
    int FillAndSend(const std::vector<FillAction>& actions);
    int Complete();
    void Sign(SignaturePad& pad);

    // Only references are kept, so the options and both streams must outlive the Round.
    const RoundOptions& options;
    QTextStream& out;
    QTextStream& err;
    // Created in Run rather than in the constructor; the methods that look at the screen need it
    // to exist.
    std::unique_ptr<MainWindow> window;
    // What Note printed last, kept so that it prints a state once and not on each pass of a wait.
    QString shownScreen;
    QString shownOverlay;
    // Filled by the handler that Run connects; empty until the app hands the answers over.
    std::optional<nlohmann::ordered_json> payload;
};

// Writes an object with one key on a line of its own, such as {"screen":"login"}. The flush lets a
// program reading the output follow the round while it runs.
void Round::Print(const char* key, const nlohmann::ordered_json& value) {
    out << QString::fromStdString(nlohmann::ordered_json{{key, value}}.dump(
               -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
        << '\n';
    out.flush();
}

// The signature pad, the closing text and the take-over question are not among ManageLogin's
// screens, so they are tested before its screen is asked for. The order decides when several are
// visible; the pad may still be null.
QString Round::CurrentScreen() const {
    SignaturePad* pad = window->patientRound().SignatureBridge().pad();
    if (pad && pad->isVisible())
        return QStringLiteral("signature");
    if (window->anamneseScreen().Abschluss().panel->isVisible())
        return QStringLiteral("closing-text");
    if (window->manageLogin().AnamLogin().QuestionOpen())
        return QStringLiteral("take-over-question");
    return ScreenName(window->manageLogin().CurrentScreen());
}

// Sees only what is shown at the moment of the call. Steps that go on without a wait therefore
// call it themselves, or their screen would be missing from the output.
void Round::Note() {
    const QString screen = CurrentScreen();
    if (screen != shownScreen) {
        shownScreen = screen;
        Print("screen", screen.toStdString());
    }
    const QString text =
        window->overlay().IsOpen() ? window->overlay().messageText()->text() : QString();
    // A closed overlay counts as empty text: it prints nothing but resets the memory, so the same
    // message is printed again if it comes up a second time.
    if (text != shownOverlay) {
        shownOverlay = text;
        if (!text.isEmpty())
            Print("overlay", text.toStdString());
    }
}

// The visible button tells a message that waits for an answer from an overlay that merely shows
// progress. The button may be null, so it is tested first.
bool Round::FailureShown() const {
    FortschrittAnzeige& overlay = window->overlay();
    return overlay.IsOpen() && overlay.GetButton() && overlay.GetButton()->isVisible();
}

Round::Wait Round::RunUntil(const std::function<bool()>& done) {
    // The app's own clock runs the frames; in between, the wait sleeps until an event (a
    // frame, a network answer, the end of the time) wakes it.
    QTimer timeUp;
    timeUp.setSingleShot(true);
    timeUp.start(kStepSeconds * 1000);
    while (true) {
        // Comes before the tests, so the state that ends the wait is printed as well.
        Note();
        // Tested before the failure: when the expected state is a message that also has a button,
        // the step still counts as done.
        if (done())
            return Wait::Done;
        if (FailureShown())
            return Wait::Failed;
        // The timer does double duty: its timeout is also the event that wakes the sleep below, so
        // the limit is noticed even when nothing else happens.
        if (!timeUp.isActive())
            return Wait::TimedOut;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // Without a running event loop, objects the network stack deletes later need this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A page switch shows the page's widgets through the event loop (the layout shows a widget
// added while its page was shown by a queued call): a tap before that finds them hidden.
void Round::ShowPage(int page) {
    window->patientRound().Anzeige().GotoView(page);
    QCoreApplication::processEvents();
}

int Round::Fail(int code, const QString& text) {
    err << "error: " << text << '\n';
    err.flush();
    return code;
}

// Meant for the moment right after RunUntil, while the message that ended the wait is still in the
// overlay: its text becomes the error. A timeout has no such message and gets its own wording.
int Round::LinkFailure(Wait how) {
    if (how == Wait::TimedOut)
        return Fail(kExitLinkError,
                    QStringLiteral("no answer within %1 seconds").arg(kStepSeconds));
    return Fail(kExitLinkError, window->overlay().messageText()->text());
}

void Round::Tap(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

void Round::Type(QWidget* field, const QString& text) {
    widgetinput::TypeKeys(field, text);
}

// Among the buttons shown, the one whose number is the given one exactly.
QPushButton* Round::QuestionnaireButton() const {
    // The answered questionnaires are searched first, so one that is in both lists is opened from
    // there. Hidden buttons are passed over, because only one that is shown can be tapped.
    CreateAnamneseSelection& selection = window->manageLogin().Selection();
    for (const QList<QPushButton*>& list :
         {selection.AnsweredButtons(), selection.FirstListButtons()})
        for (QPushButton* button : list)
            if (button->isVisible())
                if (auto* load = button->findChild<LoadAnamnesebogen*>();
                    load && load->lfdfragebogen == options.questionnaire)
                    return button;
    return nullptr;
}

// Collects the numbers for the error message. The quotes make blanks visible, so " 19" can be told
// from "19".
QString Round::OfferedNumbers() const {
    CreateAnamneseSelection& selection = window->manageLogin().Selection();
    QStringList numbers;
    for (const QList<QPushButton*>& list :
         {selection.AnsweredButtons(), selection.FirstListButtons()})
        for (QPushButton* button : list)
            if (auto* load = button->findChild<LoadAnamnesebogen*>(); button->isVisible() && load)
                numbers << QStringLiteral("\"%1\"").arg(load->lfdfragebogen);
    return numbers.join(QStringLiteral(", "));
}

int Round::Run(const QString& password, const std::vector<FillAction>& actions,
               std::optional<QList<QSslCertificate>> trusted) {
    // Gives the round an empty data folder, so settings stored by an earlier round play no part.
    // The folder is removed when Run returns.
    QTemporaryDir data;
    if (!data.isValid())
        return Fail(toolexit::kUsage, QStringLiteral("no folder for a fresh settings store"));
    MainWindow::Config config;
    config.dataDir = data.path();
    // RunUntil advances no frames itself, so the app's own clock has to run.
    config.realClock = true;
    config.clientNumber = options.client;
    config.endpoint = options.endpoint;
    config.trustedCertificates = std::move(trusted);
    window = std::make_unique<MainWindow>(config);
    // Written before the login, so the setting is in place before any form is opened.
    Global::Settings().Set(SettingsKeys::signature,
                           options.signature ? QStringLiteral("true") : QStringLiteral("false"));
    // Connected before the first step so that the signal cannot be missed. With the window as
    // context the connection ends along with it.
    QObject::connect(&window->patientRound(), &PatientRound::answersHandedOver, window.get(),
                     [this](const nlohmann::ordered_json& sent) { payload = sent; });
    window->resize(1280, 800);
    window->show();

    LoginScreen& login = window->loginScreen();
    // All three must hold, because the next lines choose, type and tap on this screen without
    // waiting again.
    Wait how = RunUntil([&] {
        return window->link().KorviSessionOK() && !window->overlay().IsOpen() &&
               login.loginButton()->isEnabled();
    });
    if (how != Wait::Done)
        return LinkFailure(how);
    // Must come before the index is used. Tenants count from 1 and the dropdown from 0: tenant 2
    // is index 1, and with two on offer 3 fails here.
    if (options.tenant > login.mandantDropDown()->count())
        return Fail(toolexit::kAction, QStringLiteral("the practice offers %1 tenants, not %2")
                                           .arg(login.mandantDropDown()->count())
                                           .arg(options.tenant));
    login.mandantDropDown()->setCurrentIndex(options.tenant - 1);
    Type(login.loginNameInputField(), options.user);
    Type(login.loginPwInputField(), password);
    Tap(login.loginButton());
    using Screen = ManageLogin::Screen;
    ManageLogin& flow = window->manageLogin();
    how = RunUntil([&] { return flow.CurrentScreen() == Screen::NumberEntry; });
    if (how != Wait::Done)
        return LinkFailure(how);

    const ScreenFlowView::Elements& e = window->screenFlow().elements();
    Type(e.inputField, options.search);
    Tap(e.searchButton);
    how = RunUntil([&] { return flow.CurrentScreen() == Screen::PatientChoice; });
    if (how != Wait::Done)
        return LinkFailure(how);
    // Fetched only now that the choice is on screen. --pick counts from 1 as well, so pick 1 taps
    // the first button.
    const QList<QPushButton*> patients = flow.PatientButtons();
    if (options.pick > patients.size())
        return Fail(toolexit::kAction, QStringLiteral("the search found %1 patients, not %2")
                                           .arg(patients.size())
                                           .arg(options.pick));
    Tap(patients[options.pick - 1]);
    // Either screen will do; the search for the questionnaire below copes with both.
    how = RunUntil([&] {
        return flow.CurrentScreen() == Screen::Selection ||
               flow.CurrentScreen() == Screen::SelectionWithAnswers;
    });
    if (how != Wait::Done)
        return LinkFailure(how);
    QPushButton* questionnaire = QuestionnaireButton();
    // Not among the earlier answers: the list of all of them, as staff would open it.
    if (questionnaire == nullptr && e.neuerAnamnesebogenButton->isVisible()) {
        Tap(e.neuerAnamnesebogenButton);
        // The tap is handled before mouseClick returns, so the list can be searched again without
        // a wait. Note records the change of screen.
        Note();
        questionnaire = QuestionnaireButton();
    }
    if (questionnaire == nullptr)
        return Fail(toolexit::kAction,
                    QStringLiteral("no questionnaire \"%1\" offered; offered: %2")
                        .arg(options.questionnaire, OfferedNumbers()));
    Tap(questionnaire);
    Note();
    // Answered only if the question is open. Without --take-over the answer is no.
    if (flow.AnamLogin().QuestionOpen())
        Tap(options.takeOver.value_or(false) ? e.uebernehmenJa : e.uebernehmenNein);
    // The form being the current screen is not enough: the overlay must be closed too, or the taps
    // would be made underneath it.
    how = RunUntil(
        [&] { return flow.CurrentScreen() == Screen::Form && !window->overlay().IsOpen(); });
    if (how != Wait::Done)
        return LinkFailure(how);
    // The introduction is optional. When it is shown, its button has to be tapped before the
    // filling starts.
    if (QWidget* intro = window->anamneseScreen().EinfuehrungsText(); intro->isVisible())
        Tap(intro->findChild<QAbstractButton*>(QStringLiteral("einfuehrungWeiter")));
    return FillAndSend(actions);
}

int Round::FillAndSend(const std::vector<FillAction>& actions) {
    SeitenAnzahlAnzeige& pages = window->patientRound().Anzeige();
    // Works on the form in the app's window instead of a FormHost. Pages are turned through
    // Round's ShowPage, which processes events, so the driver finds the widgets visible.
    FormDriver driver(window->anamneseScreen().loadUI(), [this](int page) { ShowPage(page); });
    // The first action that fails ends the round, before the send button has been tapped.
    for (const FillAction& action : actions) {
        const Status done = driver.Perform(action);
        if (!done)
            return Fail(toolexit::kAction,
                        QStringLiteral("%1: %2").arg(DescribeFillAction(action), done.error()));
    }
    // Pages count from 1, so the number of pages is also the number of the last one. That page is
    // shown before the send button is tapped.
    ShowPage(pages.GetSeiteanzahl());
    Tap(window->anamneseScreen().Navigation().send);
    Note();
    FortschrittAnzeige& overlay = window->overlay();
    // Looked at straight after the tap, without a wait: a message with a button at this point is
    // taken for the missing mandatory answer.
    if (overlay.IsOpen() && overlay.GetButton()->isVisible()) {
        // The missing answer: follow the jump to its page, then give up.
        Tap(overlay.GetButton());
        Note();
        return Fail(toolexit::kAction, QStringLiteral("a mandatory answer is missing on page %1")
                                           .arg(window->anamneseScreen().loadUI().pflichFehl()));
    }
    return Complete();
}

// The closing text and the signature are both optional, so each is dealt with only if it comes up,
// in this order. Only then does the wait for the app's confirmation begin.
int Round::Complete() {
    const AbschlussTextPanel& closing = window->anamneseScreen().Abschluss();
    if (closing.panel->isVisible())
        Tap(closing.weiter);
    Note();
    if (SignaturePad* pad = window->patientRound().SignatureBridge().pad()) {
        // Ends the round at once; the confirmation awaited below could not come while the pad is
        // still open, and the time would just run out.
        if (!options.sign)
            return Fail(toolexit::kAction,
                        QStringLiteral("the signature screen opened; --sign draws a signature"));
        Sign(*pad);
    }
    // The text alone marks success. Any other message with a button ends the wait as a failure and
    // becomes the error text.
    const Wait how = RunUntil([this] {
        return window->overlay().IsOpen() && window->overlay().messageText()->text() == kSent;
    });
    if (how != Wait::Done)
        return LinkFailure(how);
    // Printed last, so a reader who sees this line knows that the app has confirmed the sending.
    if (payload)
        Print("payload", *payload);
    return toolexit::kOk;
}

void Round::Sign(SignaturePad& pad) {
    // The signature has to be on the canvas before the done button is tapped.
    widgetinput::DrawSignature(pad.canvas());
    Tap(pad.doneButton());
}

}  // namespace

// Checks the options, the actions and the certificates before it asks for the password, so nobody
// types one for a round that cannot start.
int RunRoundCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    const Result<RoundOptions> options = ParseRoundOptions(args);
    if (!options) {
        err << "error: " << options.error() << '\n';
        return toolexit::kUsage;
    }
    const Result<QByteArray> text = ReadInputFile(options->actions);
    if (!text) {
        err << "error: " << text.error() << '\n';
        return toolexit::kUsage;
    }
    const Result<std::vector<FillAction>> actions = ReadFillActions(text.value());
    if (!actions) {
        err << "error: " << options->actions << ": " << actions.error() << '\n';
        return toolexit::kUsage;
    }
    const auto trusted = ReadTrustedCertificates(options->ca);
    if (!trusted) {
        err << "error: " << trusted.error() << '\n';
        return toolexit::kUsage;
    }
    const QString password = ReadPassword(err);
    AppRegistry registry;
    // Must stay in scope for the whole round: `kSent` is German text, and the comparison needs the
    // app to run in that language.
    const DeviceLocaleOverride german(registry, QStringLiteral("de"));
    // Declared last and so destroyed first: its window is gone before the locale override and the
    // registry are.
    Round round(options.value(), out, err);
    return round.Run(password, actions.value(), trusted.value());
}
