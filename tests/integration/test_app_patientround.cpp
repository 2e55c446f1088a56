// The patient's half of the round in the app's main window against practice-sim: pages by
// arrows and swipes, the mandatory check, closing text, signature, the stored answers and
// the return to an empty login screen; the tenant flags with the signature setting; and the
// send faults, under which the form stays for a send by hand.
#include "app/patientround.h"
#include "engine/loadui.h"
#include "engine/missinganswermark.h"
#include "engine/modules/windowmodule.h"
#include "integration/patientroundfixture.h"
#include "link/esconnect.h"
#include "link/login.h"
#include "link/platformaccess.h"
#include "platform/ui/elements/handlerbutton.h"
#include "platform/ui/signature/signaturepad.h"
#include "platform/ui/signature/signaturepadbridge.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/formhost/seitenanzahlanzeige.h"
#include "screens/staffflow/createanamneseselection.h"
#include "settings/global.h"
#include "support/linkstateaccess.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Screen = ManageLogin::Screen;

namespace {

const QString kPflicht = "Sie müssen erst alle Pflichtfelder ausfüllen bzw. ankreuzen!";
const QString kLogout = "Erfolgreich versendet, Sie werden nun ausgeloggt.";

// The tenant's two flags as the practice server keeps them, changed under the running sim.
void SetTenantFlags(const QString& database, int mdid, bool archivieren, bool pdf) {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tenantflags"));
        db.setDatabaseName(database);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        query.prepare(
            QStringLiteral("UPDATE tenant SET archivieren = ?, pdfspeichern = ? WHERE mdid = ?"));
        query.addBindValue(archivieren ? "j" : "n");
        query.addBindValue(pdf ? "j" : "n");
        query.addBindValue(mdid);
        ASSERT_TRUE(query.exec());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tenantflags"));
}

}  // namespace

TEST_F(PatientSide, TheWholeRoundArrivesSignedAndLeavesNothingOfThePatient) {
    openWindow();
    setSignatureSetting(true);
    openForm("1003");
    const int count = pages().GetSeiteanzahl();
    ASSERT_GE(count, 4);
    EXPECT_EQ(page(), 1);
    EXPECT_FALSE(window->anamneseScreen().Navigation().send->isEnabled());

    // Arrows and swipes: a drag to the left turns forward, to the right back, one page each.
    forward();
    EXPECT_EQ(page(), 2);
    swipe(-200);
    EXPECT_EQ(page(), 3);
    swipe(200);
    EXPECT_EQ(page(), 2);
    back();
    back();
    EXPECT_EQ(page(), 1);

    // Everything mandatory but " 11", typed and tapped on their pages; then the last page.
    answerMandatory(" 11");
    goToPage(form().PageOfEntry(" 19"));
    answerText(" 19", "Penicillin");
    goToLastPage();
    EXPECT_EQ(page(), count);
    EXPECT_TRUE(window->anamneseScreen().Navigation().send->isEnabled());
    snapshot("9-form-last-page");
    pressSend();
    const QString missingQuestion = form().FindModule(" 11")->label().AccessibleQuestion();
    ASSERT_TRUE(overlayShows(kPflicht + u'\n' + missingQuestion)) << overlayText().toStdString();
    tap(window->overlay().GetButton());
    EXPECT_FALSE(window->overlay().IsOpen());
    EXPECT_EQ(page(), form().PageOfEntry(" 11")) << "led to the missing answer";
    ASSERT_NE(form().form().mandatory().missingAnswerMark(), nullptr);
    ASSERT_NE(form().form().mandatory().missingAnswerMark()->caption(), nullptr);
    EXPECT_TRUE(form().form().mandatory().missingAnswerMark()->caption()->isVisible());
    snapshot("9-form-missing-answer");
    answerYes(" 11");
    EXPECT_EQ(window->findChild<QLabel*>("BitteBeantworten"), nullptr) << "answered, still marked";

    goToLastPage();
    pressSend();
    const AbschlussTextPanel& closing = window->anamneseScreen().Abschluss();
    ASSERT_TRUE(closing.panel->isVisible()) << overlayText().toStdString();
    EXPECT_TRUE(closing.abschlussTextFeld->text().contains("Vielen Dank für Ihre Angaben"));
    snapshot("10-closing-text");
    tap(closing.weiter);
    SignaturePadBridge& bridge = window->patientRound().SignatureBridge();
    ASSERT_TRUE(bridge.pad() != nullptr);
    EXPECT_EQ(bridge.pad()->prompt(), "Bitte hier unterschreiben");
    signOnPad(QStringLiteral("11-signature-pad"));
    ASSERT_TRUE(runUntil([this] { return overlayShows(kLogout); })) << overlayText().toStdString();
    snapshot("12-sent");

    const QList<SubmissionRow> stored = submissions();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].patnr, 1003);
    EXPECT_EQ(stored[0].lfdfragebogen, 1);
    ASSERT_TRUE(stored[0].signature.has_value());
    const auto payload = nlohmann::ordered_json::parse(stored[0].payload.toStdString());
    ASSERT_TRUE(payload.contains("unterschrift"));
    EXPECT_EQ(QString::fromStdString(payload["unterschrift"].get<std::string>()),
              *stored[0].signature);
    QImage image;
    EXPECT_TRUE(image.loadFromData(QByteArray::fromBase64(stored[0].signature->toLatin1()), "PNG"));
    bool answered19 = false;
    for (const auto& entry : payload["data"])
        answered19 = answered19 || (entry["lfdfragebogenentry"] == " 19" &&
                                    entry.value("antwort", std::string()) == "Penicillin");
    EXPECT_TRUE(answered19);

    // Two seconds on: the login screen, and nothing of the patient in any widget.
    ASSERT_TRUE(runUntil([this] { return !window->overlay().IsOpen(); }));
    EXPECT_EQ(screen(), Screen::Login);
    EXPECT_FALSE(window->link().Login().GetLoggedIn());
    for (const QString& text : widgetTexts())
        for (const char* trace :
             {"Schäfer", "Jürgen", "1003", "Penicillin", "Dr. Hausarzt", "Vielen Dank"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(trace)))
                << "left on screen: " << text.toStdString();
    EXPECT_FALSE(window->anamneseScreen().loadUI().IsFormLoaded());
}

// The signature screen opens exactly when the tenant archives or stores a PDF and the
// setting is on; otherwise one press sends.
TEST_F(PatientSide, TheTenantFlagsAndTheSettingDecideTheSignature) {
    const struct {
        const char* patient;
        bool archivieren, pdf, setting, signs;
    } cases[] = {
        {"1005", false, false, true, false},
        {"1006", false, true, true, true},
        {"1007", true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.archivieren << c.pdf << c.setting);
        SetTenantFlags(sim.databasePath(), 1, c.archivieren, c.pdf);
        openWindow();
        setSignatureSetting(c.setting);
        openForm(c.patient);
        answerMandatory();
        goToLastPage();
        pressSend();
        tap(window->anamneseScreen().Abschluss().weiter);
        SignaturePadBridge& bridge = window->patientRound().SignatureBridge();
        EXPECT_EQ(bridge.pad() != nullptr, c.signs);
        if (c.signs)
            signOnPad();
        ASSERT_TRUE(runUntil([this] { return overlayShows(kLogout); }))
            << overlayText().toStdString();
        const QList<SubmissionRow> stored = submissions();
        ASSERT_FALSE(stored.isEmpty());
        EXPECT_EQ(stored.last().signature.has_value(), c.signs);
        EXPECT_EQ(QString(stored.last().payload).contains("\"unterschrift\""), c.signs);
        window.reset();
    }
}

// Under each fault the form, its answers and the signature stay; nothing goes out again by
// itself, and the answers are stored once: after the last fault, whose confirmation was lost
// after the practice stored them, the send by hand finds them in the list and sends nothing.
TEST_F(PatientSide, UnderEachSendFaultTheFormStaysAndTheResendIsStored) {
    const struct {
        const char* fault;
        int storedByFirst;
    } cases[] = {{"drop-before", 0}, {"timeout", 0}, {"error4", 0},
                 {"error5", 0},      {"error6", 0},  {"drop-after", 1}};
    openWindow();
    setSignatureSetting(true);
    openForm("1003");
    answerMandatory();
    goToPage(form().PageOfEntry(" 19"));
    answerText(" 19", "Latex");
    int storedBefore = 0;
    qsizetype attemptsBefore = attempts().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_TRUE(sim.control(QStringLiteral(R"({"send":"%1","sendTimes":1})")
                                    .arg(QString::fromLatin1(c.fault))
                                    .toUtf8())
                        .isOk());
        goToLastPage();
        pressSend();
        tap(window->anamneseScreen().Abschluss().weiter);
        signOnPad();
        ASSERT_TRUE(runUntil([this] {
            return window->overlay().IsOpen() && window->overlay().GetButton()->isVisible() &&
                   !LinkStateAccess::of(window->link()).bAlreadyCallingEService;
        })) << overlayText().toStdString();
        EXPECT_NE(overlayText(), kLogout);
        window->frameLoop().runFrames(180);
        EXPECT_EQ(submissions().size(), storedBefore + c.storedByFirst) << "no resend by itself";
        EXPECT_EQ(screen(), Screen::Form);
        EXPECT_TRUE(form().IsFormLoaded());
        EXPECT_EQ(form().FindModule(" 19")->field->text(), "Latex");
        // The message's button (OK, or a new session); then the patient sends again.
        tap(window->overlay().GetButton());
        ASSERT_TRUE(runUntil([this] {
            return !window->overlay().IsOpen() && window->link().KorviSessionOK() &&
                   !LinkStateAccess::of(window->link()).bAlreadyCallingEService;
        })) << overlayText().toStdString();
        storedBefore += c.storedByFirst;
        const QList<SendAttemptRow> arrived = attempts().mid(attemptsBefore);
        ASSERT_FALSE(arrived.isEmpty());
        EXPECT_EQ(arrived.last().fault, QString::fromLatin1(c.fault));
        attemptsBefore += arrived.size();
    }
    // The last send by hand counts as done: the practice has the answers already.
    goToLastPage();
    pressSend();
    tap(window->anamneseScreen().Abschluss().weiter);
    signOnPad();
    ASSERT_TRUE(runUntil([this] { return overlayShows(kLogout); })) << overlayText().toStdString();
    const QList<SubmissionRow> stored = submissions();
    ASSERT_EQ(stored.size(), storedBefore);
    ASSERT_EQ(storedBefore, 1);
    EXPECT_TRUE(stored.last().signature.has_value());
    EXPECT_TRUE(stored.last().payload.contains("Latex"));
    EXPECT_EQ(attempts().mid(attemptsBefore).size(), 0);
}

// A return to the login screen asked for while one form was open (a send's, a lost
// connection's) does not tear down the form staff opened after it.
TEST_F(PatientSide, AnOlderReturnToTheLoginLeavesTheNewerFormInPlace) {
    openWindow();
    openForm("1003");
    window->link().BackToLoginScreen(2.0);
    window->manageLogin().BackToAnamAuswahl();
    ASSERT_EQ(screen(), Screen::Selection);
    tap(buttonCaptioned(window->manageLogin().Selection().FirstListButtons(), " 1 - "));
    ASSERT_TRUE(
        runUntil([this] { return screen() == Screen::Form && !window->overlay().IsOpen(); }));
    window->frameLoop().advance(3.0);
    window->frameLoop().runFrames(2);
    EXPECT_EQ(screen(), Screen::Form);
    EXPECT_TRUE(form().IsFormLoaded());
    EXPECT_TRUE(window->link().Login().GetLoggedIn());
}

// The practice server restarts (a new key) while the patient fills in her form: the send
// fails with the patient's line, staff still hold the form's password, the retry finds the
// practice again, and the send by hand logs in again, asks the list and stores the answers once.
TEST_F(PatientSide, APracticeRestartedDuringTheFormIsFoundAgainAndTheAnswersArriveOnce) {
    openWindow();
    setSignatureSetting(false);
    openForm("1003");
    answerMandatory();
    const int storedBefore = submissions().size();

    sim.stop();
    ASSERT_TRUE(sim.start()) << sim.errorText().toStdString();
    window->link().Platform().SetEndpoints(
        {sim.baseUrl(), sim.baseUrl(), sim.baseUrl(), sim.baseUrl()});
    goToLastPage();
    pressSend();
    tap(window->anamneseScreen().Abschluss().weiter);
    ASSERT_TRUE(runUntil([this] {
        return window->overlay().IsOpen() && window->overlay().GetButton()->isVisible() &&
               !LinkStateAccess::of(window->link()).bAlreadyCallingEService;
    })) << overlayText().toStdString();
    EXPECT_TRUE(overlayText().startsWith(Global::GetLMStr("timeOut")));
    EXPECT_TRUE(overlayText().contains("Rezeption"));
    EXPECT_EQ(screen(), Screen::Form);
    EXPECT_EQ(window->link().Login().GetLoginName(), "empfang");
    EXPECT_TRUE(window->link().Login().StaffPasswordMatches("demo"));

    // "Erneut Versuchen": a fresh lookup and session; the form stays.
    tap(window->overlay().GetButton());
    ASSERT_TRUE(runUntil([this] {
        return !window->overlay().IsOpen() && window->link().KorviSessionOK() &&
               !LinkStateAccess::of(window->link()).bAlreadyCallingEService;
    })) << overlayText().toStdString();
    EXPECT_EQ(screen(), Screen::Form);
    EXPECT_TRUE(form().IsFormLoaded());

    goToLastPage();
    pressSend();
    tap(window->anamneseScreen().Abschluss().weiter);
    ASSERT_TRUE(runUntil([this] { return overlayShows(kLogout); })) << overlayText().toStdString();
    EXPECT_EQ(submissions().size(), storedBefore + 1);
}
