/*
 * Plays the staff member and the patient on the live window, one action at a time. RunRound lets
 * the app run for a moment, condenses what is visible into a key and acts once on it, then holds
 * back until the key changes or patience runs out. Act deals with messages, failures and the end
 * of the round, and passes the rest to ActOnScreen, which chooses by screen. The callback for a
 * step runs before the tap that sends its request, so that a fault is in place in time.
 */
#include "soak/staffdriver.h"

#include "app/mainwindow.h"
#include "app/patientround.h"
#include "engine/loadui.h"
#include "link/esconnect.h"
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
#include "tool/formdriver.h"
#include "tool/widgetinput.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Compared with the overlay's text as a whole: if the app's wording changes, no round is seen as
// done.
const QString kSent = QStringLiteral("Erfolgreich versendet, Sie werden nun ausgeloggt.");
const QString kUser = QStringLiteral("empfang");
const QString kPassword = QStringLiteral("demo");
// The leading blank is part of the number, which is compared as text.
const QString kQuestionnaire = QStringLiteral(" 1");
// A round that takes more actions than this goes round in circles.
constexpr int kMostActions = 60;
// Taps on the button of the same failure before staff try a new login instead.
constexpr int kFailuresBeforeNewLogin = 2;

using Screen = ManageLogin::Screen;

}  // namespace

// Each send overwrites the answers of the one before, so after a repeated send the last ones
// count.
StaffDriver::StaffDriver(MainWindow& window, std::vector<FillAction> answers, int patienceMs)
    : window(window), answers(std::move(answers)), patienceMs(patienceMs) {
    handing = QObject::connect(&window.patientRound(), &PatientRound::answersHandedOver,
                               [this](const nlohmann::ordered_json& sent) { handedOver = sent; });
}

StaffDriver::~StaffDriver() {
    // The window can outlive the driver, and the connected lambda writes into the driver.
    QObject::disconnect(handing);
}

void StaffDriver::Pump() {
    // Sleeps until an event or a millisecond has passed: a waiting round costs no CPU.
    QEventLoop wait;
    QTimer::singleShot(1, &wait, &QEventLoop::quit);
    wait.exec();
    // Deletions put off with deleteLater are carried out here explicitly, since a short local loop
    // may leave them queued, and piled up they would look like growth of the app.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One fixed frame per turn, however long the wait really took.
    window.frameLoop().advance(FrameLoop::kFrameSeconds);
}

// What the staff member sees, as far as the next action depends on it.
QString StaffDriver::StateKey() const {
    FortschrittAnzeige& overlay = window.overlay();
    AnamneseScreen& form = window.anamneseScreen();
    const SignaturePad* pad = window.patientRound().SignatureBridge().pad();
    // Opening the list of questionnaires can leave the screen number as it is; the count of
    // visible buttons makes that change show in the key.
    int listed = 0;
    for (const QPushButton* button : window.manageLogin().Selection().FirstListButtons())
        listed += button->isVisible() ? 1 : 0;
    // Whatever an action changes has to show in this text. A change missing from it would look
    // like no reaction, and the driver would sit out its patience before the next action.
    return QStringLiteral(
               "screen %1|overlay %2|button %3|intro %4|closing %5|signature %6|"
               "question %7|listed %8|page %9|answered %10")
        .arg(int(window.manageLogin().CurrentScreen()))
        .arg(overlay.IsOpen() ? overlay.messageText()->text() : QString())
        .arg(FailureShown())
        .arg(form.EinfuehrungsText()->isVisible())
        .arg(form.Abschluss().panel->isVisible())
        .arg(pad && pad->isVisible())
        .arg(window.manageLogin().AnamLogin().QuestionOpen())
        .arg(listed)
        .arg(window.patientRound().Anzeige().CurrentPage())
        .arg(answered);
}

// An overlay with a visible button is taken for a failure, one without for work in progress, on
// which Act waits.
bool StaffDriver::FailureShown() const {
    FortschrittAnzeige& overlay = window.overlay();
    return overlay.IsOpen() && overlay.GetButton() && overlay.GetButton()->isVisible();
}

StaffDriver::Outcome StaffDriver::RunRound(const QString& marker, const QString& roundPatient,
                                           const BeforeStep& before) {
    Outcome outcome;
    // What a round remembers lives in members, because it must last over many turns of the loop;
    // it is cleared here so that nothing carries over from the round before.
    patient = roundPatient;
    handedOver.reset();
    answered = false;
    sentShown = false;
    sameFailures = 0;
    lastFailure.clear();
    QString actedOn;
    QString traced;
    QElapsedTimer sinceChange;
    sinceChange.start();
    int actions = 0;
    for (;;) {
        Pump();
        const QString key = StateKey();
        // A state acted on waits for the app; staff try again when nothing happens for long.
        if (key == actedOn && sinceChange.elapsed() < patienceMs)
            continue;
        if (key != actedOn)
            sinceChange.restart();
        if (trace && key != traced) {
            traced = key;
            trace(key);
        }

        const Progress progress = Act(marker, before, outcome);
        // Copied on each turn before the result is looked at, so that a stuck round also returns
        // what it handed over.
        outcome.handedOver = handedOver;
        if (progress == Progress::Done) {
            outcome.completed = true;
            return outcome;
        }
        if (progress == Progress::Waiting) {
            if (sinceChange.elapsed() > patienceMs) {
                outcome.stuckAt = QStringLiteral("waiting: ") + key;
                return outcome;
            }
            continue;
        }
        // Repeated actions count too. The 61st is still carried out, then the round ends as stuck.
        if (++actions > kMostActions) {
            outcome.stuckAt = QStringLiteral("too many actions: ") + key;
            return outcome;
        }
        actedOn = key;
        sinceChange.restart();
    }
}

StaffDriver::Progress StaffDriver::Act(const QString& marker, const BeforeStep& before,
                                       Outcome& outcome) {
    FortschrittAnzeige& overlay = window.overlay();
    const Screen screen = window.manageLogin().CurrentScreen();
    // Remembered, because the message is gone by the time the login screen is free again. The
    // round is done only then, so that the next one can start from there.
    if (overlay.IsOpen() && overlay.messageText()->text() == kSent)
        sentShown = true;
    if (sentShown)
        return screen == Screen::Login && !overlay.IsOpen() ? Progress::Done : Progress::Waiting;
    if (FailureShown()) {
        ++outcome.failuresSeen;
        // Called before the tap, so that a slow practice is back at speed when the button starts
        // the next try.
        if (failureShown)
            failureShown();
        const QString text = overlay.messageText()->text();
        // Counts the same text in a row: two equal failures give 2, and a different one after them
        // starts again at 1.
        sameFailures = text == lastFailure ? sameFailures + 1 : 1;
        lastFailure = text;
        Tap(overlay.GetButton());
        return Progress::Acted;
    }
    if (overlay.IsOpen())
        return Progress::Waiting;
    // The same failure again and again: staff give up the step and log in afresh.
    if (sameFailures >= kFailuresBeforeNewLogin && screen != Screen::Login &&
        screen != Screen::Form) {
        // The count stays up until the login screen is reached, so the way back goes on over as
        // many screens as it takes.
        Tap(window.screenFlow().elements().zurueckButton);
        return Progress::Acted;
    }
    if (screen == Screen::Login)
        sameFailures = 0;
    // Back at the login screen before the answers went: the link let the staff member go.
    if (screen == Screen::Login && answered) {
        // This way out shows no failure button, so it is counted here. The answers are given
        // again, because the form will be opened anew.
        ++outcome.failuresSeen;
        answered = false;
    }
    return ActOnScreen(marker, before);
}

StaffDriver::Progress StaffDriver::ActOnScreen(const QString& marker, const BeforeStep& before) {
    switch (window.manageLogin().CurrentScreen()) {
        case Screen::Login:
            return LogIn(before) ? Progress::Acted : Progress::Waiting;
        case Screen::NumberEntry:
            Search(before);
            return Progress::Acted;
        case Screen::PatientChoice: {
            const QList<QPushButton*> patients = window.manageLogin().PatientButtons();
            if (patients.isEmpty())
                return Progress::Waiting;
            // Called only once there is a patient to tap, so that the fault meets this step's
            // request.
            before(SoakStep::Patient);
            Tap(patients.first());
            return Progress::Acted;
        }
        case Screen::Selection:
        case Screen::SelectionWithAnswers:
            PickQuestionnaire(before);
            return Progress::Acted;
        case Screen::Form:
            break;
    }
    return AnswerAndSend(marker, before) ? Progress::Acted : Progress::Waiting;
}

bool StaffDriver::LogIn(const BeforeStep& before) {
    LoginScreen& login = window.loginScreen();
    // Until there is a session and the button is enabled, the turn counts as waiting and the login
    // step is not yet announced.
    if (!window.link().KorviSessionOK() || !login.loginButton()->isEnabled())
        return false;
    before(SoakStep::Login);
    // Emptied first, because text left from an earlier try would otherwise run together with the
    // new.
    login.loginNameInputField()->clear();
    login.loginPwInputField()->clear();
    Type(login.loginNameInputField(), kUser);
    Type(login.loginPwInputField(), kPassword);
    Tap(login.loginButton());
    return true;
}

void StaffDriver::Search(const BeforeStep& before) {
    const ScreenFlowView::Elements& e = window.screenFlow().elements();
    before(SoakStep::Search);
    e.inputField->clear();
    Type(e.inputField, patient);
    Tap(e.searchButton);
}

void StaffDriver::PickQuestionnaire(const BeforeStep& before) {
    const ScreenFlowView::Elements& e = window.screenFlow().elements();
    // An open question is answered with no before a list is touched; the questionnaire is picked
    // on a later turn.
    if (window.manageLogin().AnamLogin().QuestionOpen()) {
        Tap(e.uebernehmenNein);
        return;
    }
    CreateAnamneseSelection& selection = window.manageLogin().Selection();
    // The answered ones are searched first, then the full list. Hidden buttons are passed over,
    // since staff could not tap them.
    for (const QList<QPushButton*>& list :
         {selection.AnsweredButtons(), selection.FirstListButtons()}) {
        for (QPushButton* button : list) {
            auto* load = button->findChild<LoadAnamnesebogen*>();
            if (button->isVisible() && load && load->lfdfragebogen == kQuestionnaire) {
                before(SoakStep::Questionnaire);
                Tap(button);
                return;
            }
        }
    }
    // Not among the earlier answers: the list of all of them, as staff would open it.
    Tap(e.neuerAnamnesebogenButton);
}

bool StaffDriver::AnswerAndSend(const QString& marker, const BeforeStep& before) {
    AnamneseScreen& screen = window.anamneseScreen();
    // From here on the checks follow what lies in front: introduction, signature and closing panel
    // each take a turn of their own before the answers are given or sent.
    if (!screen.loadUI().IsFormLoaded())
        return false;
    if (QWidget* intro = screen.EinfuehrungsText(); intro->isVisible()) {
        Tap(intro->findChild<QAbstractButton*>(QStringLiteral("einfuehrungWeiter")));
        return true;
    }
    if (SignaturePad* pad = window.patientRound().SignatureBridge().pad();
        pad && pad->isVisible()) {
        Sign();
        return true;
    }
    if (screen.Abschluss().panel->isVisible()) {
        Tap(screen.Abschluss().weiter);
        return true;
    }
    SeitenAnzahlAnzeige& pages = window.patientRound().Anzeige();
    if (!answered) {
        FormDriver driver(screen.loadUI(), [&pages](int page) { pages.GotoView(page); });
        bool marked = false;
        // Taken by copy, so that the marker goes into this round's action and the stored answers
        // stay as they were for the next.
        for (FillAction action : answers) {
            if (action.kind == FillAction::Kind::Type && !marked) {
                action.text = marker;
                marked = true;
            }
            // Leaves answered false, so a later turn starts again from the first answer.
            if (!driver.Perform(action))
                return false;
        }
        answered = true;
    }
    // Done for a repeated send too: answers already given are not entered again, only the last
    // page is opened and the button tapped.
    pages.GotoView(pages.GetSeiteanzahl());
    before(SoakStep::Send);
    Tap(screen.Navigation().send);
    return true;
}

// AnswerAndSend has checked that the pad exists and is visible. The strokes come before the button
// that ends the signing.
void StaffDriver::Sign() {
    SignaturePad* pad = window.patientRound().SignatureBridge().pad();
    widgetinput::DrawSignature(pad->canvas());
    Tap(pad->doneButton());
}

void StaffDriver::Tap(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

void StaffDriver::Type(QWidget* field, const QString& text) {
    widgetinput::TypeKeys(field, text);
}
