// The staff round in the app's main window against practice-sim: login, patient search,
// questionnaire selection, the take-over question and the form, every way back and the
// answers that arrive too late.
#include "engine/loadui.h"
#include "engine/modules/windowmodule.h"
#include "integration/staffroundfixture.h"
#include "link/esconnect.h"
#include "link/login.h"
#include "platform/ui/elements/handlerbutton.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/options/closeguard.h"
#include "screens/options/optionpassword.h"
#include "screens/options/staffpasswordprompt.h"
#include "screens/overlay/fortschrittanzeige.h"
#include "screens/staffflow/anamneselogin.h"
#include "screens/staffflow/createanamneseselection.h"
#include "screens/staffflow/loginscreen.h"
#include "screens/staffflow/screenflowview.h"
#include "support/linkstateaccess.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using Screen = ManageLogin::Screen;

namespace {

// The two literals join into one text. It serves both as the text to wait for and as an entry in
// the list of messages the test expects at its end.
const QString kNoHits =
    "Es wurden keine passenden Ergebnisse gefunden. Bitte überprüfen Sie Ihre Eingabe im Feld "
    "\"Name oder Nummer\".";
const QString kNoQuestionnaire = "Rufen Sie zuerst einen Anamnesebogen im Korvi-System auf.";

// Reads a yes-or-no entry whichever way it is built: from its "ja" button if it has one, otherwise
// from its toggle. A null module, or one with neither control, counts as not yes.
bool saysYes(const WindowModule* module) {
    if (!module)
        return false;
    const QAbstractButton* yes = module->ja() ? module->ja() : module->toggle.data();
    return yes && yes->isChecked();
}

// Returns the text of an entry's field, or "<no field>" if the entry or its field does not exist.
// An expected "" therefore proves that the field is there and empty. Entry numbers are padded to
// three characters, as in " 19".
QString fieldText(LoadUI& form, const char* entry) {
    WindowModule* module = form.FindModule(QString::fromLatin1(entry));
    return module && module->field ? module->field->text() : QStringLiteral("<no field>");
}

// Adds short ways to the selection, the form and the flow's widgets, and two steps many tests
// share. openErikasQuestionnaireThree stops at the open take-over question, the test itself taps
// yes or no, and waitForForm then waits for the result. The accessors go through the window, so
// openWindow has to come first.
class StaffRoundFlow : public StaffRound {
protected:
    CreateAnamneseSelection& selection() { return window->manageLogin().Selection(); }
    LoadUI& form() { return window->anamneseScreen().loadUI(); }
    const ScreenFlowView::Elements& flow() { return window->screenFlow().elements(); }

    // Login, patient 1002 (Erika Müller, three questionnaires answered before), and a tap on
    // her questionnaire 3 of 11.02.2019.
    void openErikasQuestionnaireThree() {
        logIn();
        search("1002");
        ASSERT_TRUE(runUntil([this] { return screen() == Screen::PatientChoice; }));
        clickPatient("1002");
        ASSERT_TRUE(runUntil([this] { return screen() == Screen::SelectionWithAnswers; }))
            << overlayText().toStdString();
        // The caption is matched with its padding and dash, " 3 - ", and looked up among the
        // answered questionnaires, since the list of all questionnaires has a button with the same
        // caption.
        tap(buttonCaptioned(selection().AnsweredButtons(), " 3 - "));
        ASSERT_TRUE(window->manageLogin().AnamLogin().QuestionOpen());
    }

    // Waits for the form screen and a closed overlay together, since a tap made while the overlay
    // is still open would not reach the form. If the wait fails, the overlay's text is printed to
    // tell why.
    void waitForForm() {
        ASSERT_TRUE(runUntil([this] {
            return screen() == Screen::Form && !window->overlay().IsOpen();
        })) << overlayText().toStdString();
    }
};

}  // namespace

// Follows one patient through the whole flow and takes the answers over, checking the header, the
// lists and the texts at each stop. It ends with the way back from the form, which needs the staff
// password.
TEST_F(StaffRoundFlow, FromTheLoginToAFormWithTheEarlierAnswersTakenOver) {
    openWindow();
    EXPECT_FALSE(window->overlay().IsOpen() && overlayText().startsWith("Willkommen"))
        << "no greeting before anyone can tap";
    snapshot("1-login");
    logIn();
    EXPECT_EQ(header(), "Patientennummer eingeben");
    const int tenant = window->link().Login().GetSelectedTenant();
    // The index must be valid before it is used to look up the tenant's name below, so a negative
    // one ends the test here.
    ASSERT_GE(tenant, 0);
    EXPECT_EQ(flow().angemeldetText->text(),
              QString::fromUtf8("Angemeldet als empfang\nMandant: ") +
                  window->link().Login().GetTenants()[tenant].name);
    EXPECT_EQ(flow().zurueckButton->text(), "Abmelden");
    EXPECT_TRUE(flow().inputField->hasFocus());
    snapshot("2-number-entry");

    // The keyboard's trailing space does not turn the surname into a first name.
    search("Müller ");
    ASSERT_TRUE(runUntil([this] { return screen() == Screen::PatientChoice; }))
        << overlayText().toStdString();
    EXPECT_EQ(header(), "Patient auswählen");
    // Patient 1002 comes before 1001, so a list sorted by number on the way to the buttons would
    // fail here.
    EXPECT_EQ(
        captions(window->manageLogin().PatientButtons()),
        QStringList({"1002 | Müller, Erika\n *23.09.1970", "1001 | Müller, Hans\n *12.04.1965"}))
        << "in the practice server's order";
    snapshot("3-patient-choice");

    clickPatient("1002");
    ASSERT_TRUE(runUntil([this] { return screen() == Screen::SelectionWithAnswers; }))
        << overlayText().toStdString();
    EXPECT_EQ(header(), "Anamnesebogen-Auswahl");
    // The answered questionnaires come as 3, 4, 1, not in the order of their numbers, and 2 is
    // absent. The second list below holds all four in ascending order.
    EXPECT_EQ(captions(selection().AnsweredButtons()),
              QStringList({" 3 - Anamnesebogen Implantologie", " 4 - Anamnesebogen Kinder",
                           " 1 - Anamnesebogen Erwachsene"}));
    EXPECT_EQ(
        captions(selection().FirstListButtons()),
        QStringList({" 1 - Anamnesebogen Erwachsene", " 2 - Kieferorthopädischer Anamnesebogen",
                     " 3 - Anamnesebogen Implantologie", " 4 - Anamnesebogen Kinder"}));
    EXPECT_EQ(window->manageLogin().AnamLogin().Patient().id, "1002");
    const QString erika = QString::fromUtf8("Müller, Erika · geb. 23.09.1970 · Nr. 1002");
    // Both lists have to name the patient, although just the one with earlier answers is checked
    // for being visible at this point.
    for (const QWidget* list : {flow().anamVorhandenContent, flow().anamneseListe}) {
        const QLabel* line = CreateAnamneseSelection::PatientLine(list);
        ASSERT_NE(line, nullptr) << "the list does not name the patient";
        EXPECT_EQ(line->text(), erika);
    }
    EXPECT_TRUE(CreateAnamneseSelection::PatientLine(flow().anamVorhandenContent)->isVisible());
    snapshot("4-selection-with-answers");

    tap(buttonCaptioned(selection().AnsweredButtons(), " 3 - "));
    AnamneseLogin& anamLogin = window->manageLogin().AnamLogin();
    ASSERT_TRUE(anamLogin.QuestionOpen());
    EXPECT_EQ(flow().abfrageText->text(),
              erika + QString::fromUtf8("\nMöchten Sie die Antworten des letzten Anamnesebogens "
                                        "vom 11.02.2019 übernehmen?"));
    EXPECT_FALSE(flow().vorhandenAnamneseAuswahl->isEnabled());
    EXPECT_FALSE(flow().anamneseAuswahl->isEnabled());
    // Neither the list below nor the back control acts while the question is open.
    QTest::mouseClick(selection().AnsweredButtons().last(), Qt::LeftButton);
    tap(flow().zurueckButton);
    EXPECT_EQ(screen(), Screen::SelectionWithAnswers);
    // The last answered button belongs to questionnaire 1. Had the click on it counted, the number
    // here would be " 1" and no longer " 3".
    EXPECT_EQ(anamLogin.Lfdfragebogen(), " 3");
    snapshot("5-take-over-question");

    tap(flow().uebernehmenJa);
    waitForForm();
    AnamneseScreen& formScreen = window->anamneseScreen();
    EXPECT_EQ(formScreen.PatientenNameTextField()->text(), "Müller, Erika\n *23.09.1970");
    // As plain text a patient's name is shown character by character, and markup in it is not
    // interpreted.
    EXPECT_EQ(formScreen.PatientenNameTextField()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(formScreen.EinfuehrungsText()->isVisible());
    EXPECT_TRUE(formScreen.EinfuhrungsTextFeld()->text().contains(
        "willkommen in unserer Praxis. Bitte beantworten Sie die folgenden Fragen sorgfältig"))
        << "single line breaks flow";
    EXPECT_TRUE(formScreen.EinfuehrungLogo()->isVisible());
    snapshot("6-form-introduction");
    tap(formScreen.EinfuehrungsText()->findChild<QPushButton*>("einfuehrungWeiter"));
    EXPECT_FALSE(formScreen.EinfuehrungsText()->isVisible());
    snapshot("7-form-first-page");

    EXPECT_EQ(form().PageOfEntry("999"), 1);
    EXPECT_TRUE(form().form().pages().first()->isVisible());
    EXPECT_TRUE(saysYes(form().FindModule("999")));
    QComboBox* wunschTag = form().FindModule("992")->wunschTag();
    EXPECT_EQ(wunschTag->currentText(), "Mittwoch");
    // The height is asked from the opened list's view, for the row with index 1, as the closed box
    // says nothing about the size of its rows.
    EXPECT_GE(wunschTag->view()->sizeHintForRow(1), 48) << "rows a finger can hit";
    // "Pollen" is an earlier answer and 937 a master data entry. The next test reads the same
    // entries after a "Nein", where the first is empty and the second stays.
    EXPECT_EQ(fieldText(form(), " 19"), "Pollen");
    EXPECT_EQ(fieldText(form(), "937"), "0151 7654321");
    EXPECT_TRUE(LinkStateAccess::of(window->link()).uiLoaded);

    // Back to the selection only with the staff member's password.
    tap(formScreen.OptionBackToAnamAuswahl());
    StaffPasswordPrompt& prompt = formScreen.PasswordPrompt();
    ASSERT_TRUE(prompt.isVisible());
    snapshot("8-staff-password");
    // "dem" is the beginning of the right password, so a comparison that accepted a mere prefix
    // would be noticed.
    QTest::keyClicks(prompt.passwordField(), "dem");
    tap(prompt.okButton());
    EXPECT_EQ(prompt.errorText()->text(), "Das Passwort ist nicht korrekt.");
    // The field has to be emptied after a wrong try, otherwise the next input would add up to
    // "demdemo" and fail as well.
    EXPECT_TRUE(prompt.passwordField()->text().isEmpty());
    EXPECT_EQ(screen(), Screen::Form);
    QTest::keyClicks(prompt.passwordField(), "demo");
    // The wrong try went through the button; this one uses the Return key, so both ways of
    // confirming are covered.
    QTest::keyClick(prompt.passwordField(), Qt::Key_Return);
    // The way back leads to the plain selection and not to the one with answers from which the
    // form was opened. The form's pages and the patient's name are gone by then, while the staff
    // login stays.
    EXPECT_EQ(screen(), Screen::Selection);
    EXPECT_EQ(form().form().PageCount(), 0);
    EXPECT_TRUE(formScreen.PatientenNameTextField()->text().isEmpty());
    EXPECT_EQ(selection().FirstListButtons().size(), 4);
    EXPECT_TRUE(window->link().Login().GetLoggedIn());
    expectOnlyShown({});
}

// Reads the entries of the take-over test after a "Nein": 999 is not yes, 992 is not Wednesday and
// " 19" is empty, while the phone number and the names are still filled in.
TEST_F(StaffRoundFlow, TakingNothingOverKeepsOnlyTheMasterDataEntries) {
    openWindow();
    openErikasQuestionnaireThree();
    tap(flow().uebernehmenNein);
    waitForForm();
    EXPECT_FALSE(saysYes(form().FindModule("999")));
    EXPECT_NE(form().FindModule("992")->wunschTag()->currentText(), "Mittwoch");
    EXPECT_EQ(fieldText(form(), " 19"), "");
    EXPECT_EQ(fieldText(form(), "937"), "0151 7654321");
    EXPECT_EQ(fieldText(form(), "941"), "Müller");
    EXPECT_EQ(fieldText(form(), "942"), "Erika");
    expectOnlyShown({});
}

// Goes back from the patient choice, from both kinds of selection and from the number entry. The
// patient is searched for twice because either selection leads straight to the number entry, so
// each way back needs its own approach.
TEST_F(StaffRoundFlow, EveryWayBackLeadsWhereTheFlowSaysAndTheLogoutForgetsThePatient) {
    openWindow();
    logIn();
    ManageLogin& flowControl = window->manageLogin();

    search("Meyer");
    ASSERT_TRUE(runUntil([this] { return screen() == Screen::PatientChoice; }));
    EXPECT_EQ(flowControl.PatientButtons().size(), 50) << "capped at searchMaxCount";
    tap(flow().zurueckButton);
    EXPECT_EQ(screen(), Screen::NumberEntry);
    EXPECT_EQ(flowControl.PatientButtons().size(), 50) << "kept until the next search";
    // The spelling with "ue" has to find "Müller", and the part after the comma narrows the hits
    // to Hans. The single button also shows that the 50 kept from the search before are replaced.
    search("Mueller, Hans");
    ASSERT_TRUE(runUntil([this] { return screen() == Screen::PatientChoice; }));
    EXPECT_EQ(captions(flowControl.PatientButtons()),
              QStringList({"1001 | Müller, Hans\n *12.04.1965"}));

    clickPatient("1001");
    ASSERT_TRUE(runUntil([this] { return screen() == Screen::SelectionWithAnswers; }));
    tap(flow().neuerAnamnesebogenButton);
    EXPECT_EQ(screen(), Screen::Selection);
    // The mark for a new questionnaire is set by this path and has to be gone after the way back,
    // so that it does not carry over to the next patient.
    EXPECT_TRUE(flowControl.NewAnambogen());
    tap(flow().zurueckButton);
    EXPECT_EQ(screen(), Screen::NumberEntry) << "back from a selection skips the patient choice";
    EXPECT_TRUE(selection().FirstListButtons().isEmpty());
    EXPECT_TRUE(selection().AnsweredButtons().isEmpty());
    EXPECT_FALSE(flowControl.NewAnambogen());

    search("1001");
    ASSERT_TRUE(runUntil([this] { return screen() == Screen::PatientChoice; }));
    clickPatient("1001");
    ASSERT_TRUE(runUntil([this] { return screen() == Screen::SelectionWithAnswers; }));
    tap(flow().zurueckButton);
    ASSERT_EQ(screen(), Screen::NumberEntry);
    EXPECT_TRUE(selection().AnsweredButtons().isEmpty());

    // Back from the number entry is the logout, and nothing of the patient stays.
    tap(flow().zurueckButton);
    EXPECT_EQ(screen(), Screen::Login);
    EXPECT_EQ(header(), "Anmelden");
    EXPECT_FALSE(flow().zurueckButton->isVisible());
    EXPECT_TRUE(flow().angemeldetText->text().isEmpty());
    EXPECT_FALSE(window->link().Login().GetLoggedIn());
    EXPECT_TRUE(window->link().KorviSessionOK()) << "the session stays for the next login";
    EXPECT_TRUE(window->loginScreen().loginNameInputField()->text().isEmpty());
    EXPECT_TRUE(window->loginScreen().loginPwInputField()->text().isEmpty());
    EXPECT_TRUE(flow().inputField->text().isEmpty());
    EXPECT_TRUE(flowControl.PatientButtons().isEmpty());
    EXPECT_TRUE(flowControl.AnamLogin().Patient().id.isEmpty());
    // Goes through the login panels and expects one of them visible, darstellungLoginFenster. A
    // panel left open by the flow fails under its object name.
    for (QWidget* panel : flowControl.LoginFenster())
        EXPECT_EQ(panel->isVisible(), panel == flow().darstellungLoginFenster)
            << panel->objectName().toStdString();
    logIn();
    EXPECT_EQ(screen(), Screen::NumberEntry);
    expectOnlyShown({});
}

// Covers three searches that do not lead to a questionnaire: blank input, no match, and a patient
// with nothing prepared. The screen has to stay where it was, and a normal search must still work
// at the end.
TEST_F(StaffRoundFlow, NoHitsAndNoPreparedQuestionnaireShowTheirTextsAndTheScreenStays) {
    openWindow();
    logIn();
    search("   ");
    // Gives the window two frames in which a request or a message could appear, since a check
    // directly after the input might come too early to see one.
    window->frameLoop().runFrames(2);
    EXPECT_FALSE(window->overlay().IsOpen()) << "an empty search sends nothing";

    search("Zzyzx");
    ASSERT_TRUE(runUntil([this] { return overlayShows(kNoHits); })) << overlayText().toStdString();
    EXPECT_EQ(screen(), Screen::NumberEntry);
    EXPECT_TRUE(window->manageLogin().PatientButtons().isEmpty());
    // The message is closed before the next search, so that what the overlay shows later belongs
    // to patient 1019.
    tap(window->overlay().GetButton());

    search("1019");
    ASSERT_TRUE(runUntil([this] { return screen() == Screen::PatientChoice; }));
    clickPatient("1019");
    ASSERT_TRUE(runUntil([this] { return overlayShows(kNoQuestionnaire); }))
        << overlayText().toStdString();
    // The message leaves staff at the list of patients, from which the way back to the number
    // entry still works.
    EXPECT_EQ(screen(), Screen::PatientChoice);
    tap(window->overlay().GetButton());
    EXPECT_FALSE(window->overlay().IsOpen());
    // The link is free again: the next patient's list arrives.
    tap(flow().zurueckButton);
    search("1002");
    ASSERT_TRUE(runUntil([this] { return screen() == Screen::PatientChoice; }));
    clickPatient("1002");
    EXPECT_TRUE(runUntil([this] { return screen() == Screen::SelectionWithAnswers; }));
    expectOnlyShown({kNoHits, kNoQuestionnaire});
}

TEST_F(StaffRoundFlow, AListCutAtTheCapSaysSoAndAShorterOneDoesNot) {
    openWindow();
    logIn();
    // 55 patients are called Meyer; the list shows 50 and tells staff to narrow the search.
    search("Meyer");
    ASSERT_TRUE(runUntil([this] { return screen() == Screen::PatientChoice; }))
        << overlayText().toStdString();
    EXPECT_EQ(window->manageLogin().PatientButtons().size(), 50);
    // The link itself holds 50 patients, so the cut is made before the buttons are built and not
    // merely in the display.
    EXPECT_EQ(LinkStateAccess::of(window->link()).patients.size(), 50);
    // The title says "more than 50" and not 55: it tells that the list was cut, not how many
    // patients there are.
    EXPECT_EQ(flow().patientenToggleTitel->text(),
              QString::fromUtf8("50 von mehr als 50 Treffern – bitte die Suche verfeinern"));
    tap(flow().zurueckButton);
    search("Meyer, Anna");
    ASSERT_TRUE(runUntil([this] { return screen() == Screen::PatientChoice; }))
        << overlayText().toStdString();
    EXPECT_EQ(window->manageLogin().PatientButtons().size(), 5);
    // The second search has to bring back the usual title, so the mark of the cut list does not
    // outlast the search it belongs to.
    EXPECT_EQ(flow().patientenToggleTitel->text(), "Gefundene Patienten");
}

TEST_F(StaffRoundFlow, ASessionThatExpiresOnTheWayOffersANewOne) {
    openWindow();
    logIn();
    search("1002");
    ASSERT_TRUE(runUntil([this] { return screen() == Screen::PatientChoice; }));
    // Set after the patients have arrived, so the search still succeeds and the request for the
    // questionnaires is the one that meets the expired session.
    ASSERT_TRUE(sim.control(R"({"session":"expired","after":0})").isOk());
    clickPatient("1002");
    ASSERT_TRUE(runUntil([this] { return overlayShows("Fehler bei der Verbindung."); }))
        << overlayText().toStdString();
    EXPECT_FALSE(window->link().KorviSessionOK());
    EXPECT_EQ(screen(), Screen::PatientChoice);
    EXPECT_EQ(window->overlay().GetButtonText(), "Erneut Versuchen");
    tap(window->overlay().GetButton());
    // The tap on the button has to bring both a new session and a closed overlay; a session behind
    // a message still open would leave staff stuck.
    EXPECT_TRUE(runUntil([this] {
        return window->link().KorviSessionOK() && !window->overlay().IsOpen();
    })) << overlayText().toStdString();
}

TEST_F(StaffRoundFlow, AnswersThatArriveAfterTheLogoutChangeNothing) {
    openWindow();
    logIn();
    search("1002");
    ASSERT_TRUE(runUntil([this] { return screen() == Screen::PatientChoice; }));
    // The answer is held back long enough for the logout to happen first. The run further down
    // lasts beyond this delay, so the late answer really arrives before the checks.
    ASSERT_TRUE(sim.control(R"({"commandDelay":{"searchfragebogen":1500}})").isOk());
    clickPatient("1002");
    ASSERT_TRUE(overlayShows("Auswahl wird geladen..."));
    // Whatever takes the staff member away while the list is on its way (here: the way back
    // and the logout, as the controls would do it).
    window->manageLogin().GoBack();
    // The first call leads from the patient choice to the number entry, the second from there to
    // the login, which is the logout.
    window->manageLogin().GoBack();
    ASSERT_EQ(screen(), Screen::Login);
    runFor(2.5);
    EXPECT_EQ(screen(), Screen::Login);
    EXPECT_TRUE(selection().FirstListButtons().isEmpty());
    EXPECT_TRUE(selection().AnsweredButtons().isEmpty());
    EXPECT_FALSE(window->overlay().IsOpen());

    // A questionnaire that arrives after the logout builds no form.
    ASSERT_TRUE(
        sim.control(R"({"commandDelay":{"searchfragebogen":0,"getfragebogendata":1500}})").isOk());
    // The delay now lies on the questionnaire's data and is back to 0 for the list, so the
    // selection opens normally and the logout falls into the loading of the form.
    logIn();
    search("1003");
    ASSERT_TRUE(runUntil([this] { return screen() == Screen::PatientChoice; }));
    clickPatient("1003");
    // Patient 1003 comes to the plain selection, not to the one with answers, so the tap below
    // loads the form with no take-over question in between.
    ASSERT_TRUE(runUntil([this] { return screen() == Screen::Selection; }));
    tap(selection().FirstListButtons().first());
    ASSERT_TRUE(overlayShows("Auswahl wird geladen..."));
    window->manageLogin().GoBack();
    window->manageLogin().GoBack();
    runFor(2.5);
    EXPECT_EQ(screen(), Screen::Login);
    // A form built after the logout would show in one of three places: the page count, the visible
    // form screen or the link's own mark that a form is loaded.
    EXPECT_EQ(form().form().PageCount(), 0);
    EXPECT_FALSE(window->anamneseScreen().isVisible());
    EXPECT_FALSE(LinkStateAccess::of(window->link()).uiLoaded);
    expectOnlyShown({});
}

// A lost connection while the patient holds the form: staff still leave it with their own
// password, the prompt names them, and guesses wait.
TEST_F(StaffRoundFlow, AfterAFailedTransferStaffLeaveTheFormWithTheirPasswordAndGuessesWait) {
    openWindow();
    openErikasQuestionnaireThree();
    tap(flow().uebernehmenNein);
    waitForForm();
    ASSERT_TRUE(sim.control(R"({"fault": "drop", "times": 1})").isOk());
    // The transfer is started on the link directly, while the form stays open, and is the request
    // that the single dropped connection hits.
    window->link().GetAnamneseboegen(PatData{"Müller", "Erika", "19800101", "1002"});
    // An open overlay alone could also be the text shown during loading, so the wait also asks
    // that the call has ended.
    ASSERT_TRUE(runUntil([this] {
        return window->overlay().IsOpen() &&
               !LinkStateAccess::of(window->link()).bAlreadyCallingEService;
    }));
    // The login is gone, yet the prompt below still names "empfang" and accepts that user's
    // password. Leaving the form must not depend on a live login.
    EXPECT_FALSE(window->link().Login().GetLoggedIn());
    EXPECT_TRUE(overlayText().contains("Rezeption")) << overlayText().toStdString();
    snapshot("failure-under-the-form");
    tap(window->overlay().GetButton());
    ASSERT_EQ(screen(), Screen::Form);

    AnamneseScreen& formScreen = window->anamneseScreen();
    tap(formScreen.OptionBackToAnamAuswahl());
    StaffPasswordPrompt& prompt = formScreen.PasswordPrompt();
    ASSERT_TRUE(prompt.isVisible());
    EXPECT_TRUE(prompt.findChild<QLabel*>("staffPasswordText")->text().endsWith("empfang"));
    // Three wrong guesses lock the prompt. The right password as the fourth input is refused too,
    // and the message speaks of seconds to wait.
    for (const char* guess : {"eins", "zwei", "drei"}) {
        QTest::keyClicks(prompt.passwordField(), guess);
        tap(prompt.okButton());
    }
    QTest::keyClicks(prompt.passwordField(), "demo");
    tap(prompt.okButton());
    EXPECT_EQ(screen(), Screen::Form) << "locked: even the right password waits";
    EXPECT_TRUE(prompt.errorText()->text().contains("Sekunden"));
    // Replaces the prompt's clock with one that stands far ahead, so the lock has run out at once
    // and the test need not wait. The password is typed anew, which works because the refused try
    // left nothing in the field.
    prompt.setClock([] { return 1.0e6; });
    QTest::keyClicks(prompt.passwordField(), "demo");
    tap(prompt.okButton());
    EXPECT_EQ(screen(), Screen::Selection);
}

// Without an options password, closing the app during a form asks for the staff password.
TEST_F(StaffRoundFlow, WithoutAnOptionsPasswordTheFormIsClosedOnlyWithTheStaffPassword) {
    openWindow();
    openErikasQuestionnaireThree();
    tap(flow().uebernehmenNein);
    waitForForm();
    // The rule tested here holds while no options password exists, so the test stops if one is
    // set.
    ASSERT_FALSE(OptionPassword::HasOptionPassword());
    // close() returns false when the window refuses the close event. The prompt that opens belongs
    // to the close guard and is not the one on the form screen.
    EXPECT_FALSE(window->close());
    StaffPasswordPrompt& prompt = window->closeGuardian().Prompt();
    ASSERT_TRUE(prompt.isVisible());
    QTest::keyClicks(prompt.passwordField(), "falsch");
    tap(prompt.okButton());
    EXPECT_TRUE(window->isVisible());
    QTest::keyClicks(prompt.passwordField(), "demo");
    tap(prompt.okButton());
    // The right password is enough: the guard closes the window itself, with no second call to
    // close().
    EXPECT_FALSE(window->isVisible());
}

// Minimised, the window would leave the patient at the desktop with the staff member's login.
TEST_F(StaffRoundFlow, WithoutAnOptionsPasswordTheFormIsMinimisedOnlyWithTheStaffPassword) {
    openWindow();
    openErikasQuestionnaireThree();
    tap(flow().uebernehmenNein);
    waitForForm();
    ASSERT_FALSE(OptionPassword::HasOptionPassword());
    // The flag is added to the current state, so a maximised or full-screen window keeps that part
    // of its state.
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    // The window must already be back when the call returns, with the prompt in front, and a wrong
    // password must not change that.
    EXPECT_FALSE(window->isMinimized());
    StaffPasswordPrompt& prompt = window->closeGuardian().Prompt();
    ASSERT_TRUE(prompt.isVisible());
    EXPECT_TRUE(prompt.findChild<QLabel*>("staffPasswordText")->text().contains("empfang"));
    QTest::keyClicks(prompt.passwordField(), "falsch");
    tap(prompt.okButton());
    EXPECT_FALSE(window->isMinimized());
    QTest::keyClicks(prompt.passwordField(), "demo");
    tap(prompt.okButton());
    // After the right password the guard minimises the window without a second request. The form
    // stays open behind it, so the patient can go on once the window is restored.
    EXPECT_TRUE(window->isMinimized());
    EXPECT_EQ(screen(), Screen::Form);
}
