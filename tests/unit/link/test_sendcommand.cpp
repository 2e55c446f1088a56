/*
 * Checks the end of sending a form: encrypted answers go straight into the answer reader, and the
 * tests look at the signal, the overlay text and the session and login left in the state. The
 * fixture puts the link in the middle of a send, with practice, session, login and busy flag set.
 * Tests that start a send themselves must clear the busy flag first, because a set flag makes the
 * send return false.
 */
#include "link/answersending.h"
#include "link/login.h"
#include "link/session.h"
#include "linkfixture.h"

#include <QSignalSpy>

namespace {

const QString kLogout = QStringLiteral("Erfolgreich versendet, Sie werden nun ausgeloggt.");

class SendTest : public LinkTest {
protected:
    SendTest() {
        knowPractice();
        link->Session().SetStartSessionConnection(true);
        state().sessionID = "S-1";
        state().bLoginOK = true;
        // The reader runs for the send that is under way.
        state().bAlreadyCallingEService = true;
    }

    // Connected by its member initializer, before the constructor body runs; this works because
    // the base fixture has already created the link.
    QSignalSpy sentSignals{link.get(), &ESConnect::answersSent};
};

}  // namespace

TEST_F(SendTest, OnlyANumericErrorOfZeroCountsAsSent) {
    // A missing error field gives the unknown error, even beside "ok": true. The string "0" and
    // null are present but not numeric, so they end as a connection error. Codes 1 and 4 have
    // texts of their own, while 6 falls back to the connection error.
    const struct {
        const char* answer;
        QString shown;
    } cases[] = {
        {R"({})", germanMessage("unknownError")},
        {R"({"ok":true})", germanMessage("unknownError")},
        {R"({"error":"0"})", germanMessage("connectionError")},
        {R"({"error":null})", germanMessage("connectionError")},
        {R"({"error":1})", germanMessage("korvias_InputMissing")},
        {R"({"error":4})", germanMessage("korvias_LoginWrong")},
        {R"({"error":6})", germanMessage("connectionError")},
    };
    overlay.allowAny();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Set again in each round, so every case starts with an open session whatever the previous
        // answer left behind.
        state().sessionID = "S-1";
        link->Sending().ReadGetAnamResponseAnswer(practice.answer(QString::fromLatin1(c.answer)));
        EXPECT_EQ(sentSignals.count(), 0);
        EXPECT_EQ(overlay.currentText(), c.shown);
        EXPECT_TRUE(overlay.isButtonVisible());
        EXPECT_FALSE(state().bAlreadyCallingEService);
        // Closed before the next round, so that its text and button come from its own answer.
        overlay.CloseFortschrittText();
    }
}

TEST_F(SendTest, AnAnswerThatCannotBeOpenedIsATimeOutAndKeepsTheSession) {
    overlay.expect(germanMessage("timeOut"));
    // The envelope is readable JSON, but its data cannot be decrypted, so no error code is ever
    // seen.
    link->Sending().ReadGetAnamResponseAnswer(R"({"data":"kaputt"})");
    EXPECT_EQ(sentSignals.count(), 0);
    EXPECT_EQ(overlay.currentText(), germanMessage("timeOut"));
    EXPECT_EQ(state().sessionID, "S-1");
}

TEST_F(SendTest, AConfirmedSendShowsTheLogoutTextAndReturnsToLoginTwoSecondsLater) {
    overlay.expect(kLogout);
    link->Sending().ReadGetAnamResponseAnswer(practice.answer(R"({"error":0})"));
    EXPECT_EQ(sentSignals.count(), 1);
    EXPECT_EQ(overlay.currentText(), kLogout);
    EXPECT_FALSE(overlay.isButtonVisible());
    EXPECT_FALSE(state().bAlreadyCallingEService);
    // 1.9 and then 0.2 seconds make 2.1, which brackets the two-second delay: nothing is reset
    // before it, everything after it.
    loop.advance(1.9);
    EXPECT_TRUE(overlay.IsOpen());
    EXPECT_TRUE(state().bLoginOK);
    loop.advance(0.2);
    EXPECT_FALSE(overlay.IsOpen());
    EXPECT_FALSE(state().bLoginOK);
    // The Korvi session stays for the next login.
    EXPECT_EQ(state().sessionID, "S-1");
}

TEST_F(SendTest, NothingGoesOutWhileARequestIsUnderWayOrWithoutSession) {
    const nlohmann::ordered_json payload{{"sessionid", "S-1"}, {"patnr", "1001"}, {"data", {}}};
    // The busy flag from the fixture refuses this send silently, without touching the overlay.
    EXPECT_FALSE(link->SendPatAnamnesebogenAnswer("1001", "1", payload));
    EXPECT_TRUE(overlay.texts().isEmpty());

    // With the flag cleared, the missing session is what refuses the send, and this time the user
    // gets a text and a retry button. The flag must stay false, or the retry would be refused as
    // well.
    state().bAlreadyCallingEService = false;
    state().sessionID.clear();
    overlay.expect(germanMessage("connectionError"));
    EXPECT_FALSE(link->SendPatAnamnesebogenAnswer("1001", "1", payload));
    EXPECT_EQ(overlay.currentText(), germanMessage("connectionError"));
    EXPECT_EQ(overlay.GetButtonText(), "Erneut Versuchen");
    EXPECT_FALSE(state().bAlreadyCallingEService);
}

TEST_F(SendTest, TheFormsLoginOutlivesResetsUntilKorviConfirmsTheSend) {
    const nlohmann::ordered_json payload{{"patnr", "1001"}, {"data", {}}};
    link->Login().RememberLogin("anna", "geheim");
    state().bAlreadyCallingEService = false;
    overlay.allowAny();
    ASSERT_TRUE(link->SendPatAnamnesebogenAnswer("1001", "1", payload));
    // A failed transfer resets the link; the resend of this form still needs its login.
    link->ResetState();
    EXPECT_EQ(state().loginName, "anna");
    EXPECT_EQ(state().loginPw, "geheim");

    state().bAlreadyCallingEService = true;
    link->Sending().ReadGetAnamResponseAnswer(practice.answer(R"({"error":0})"));
    ASSERT_EQ(sentSignals.count(), 1);
    // The same call as the first reset; only the confirmed answer in between lets it clear the
    // login now.
    link->ResetState();
    EXPECT_TRUE(state().loginName.isEmpty());
    EXPECT_TRUE(state().loginPw.isEmpty());
}

TEST_F(SendTest, LeavingThePracticeReleasesTheFormsLogin) {
    link->Login().RememberLogin("anna", "geheim");
    state().bAlreadyCallingEService = false;
    overlay.allowAny();
    ASSERT_TRUE(link->SendPatAnamnesebogenAnswer("1001", "1", {{"patnr", "1001"}}));
    link->Relogin(false);
    // The relogin carries the login over, as the staff typed it; nothing holds it any more.
    EXPECT_EQ(state().loginPw, "geheim");
    // No answer has confirmed the send here, so it is the relogin alone that ended the hold on the
    // login.
    link->ResetState();
    EXPECT_TRUE(state().loginPw.isEmpty());
}
