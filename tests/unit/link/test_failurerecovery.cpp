// After a failure the link leaves a way forward: a message with its button or a usable
// session, a fresh practice where the old key stopped working, and the form's staff login.
#include "cannedserver.h"
#include "link/commandchannel.h"
#include "link/login.h"
#include "link/platformaccess.h"
#include "link/questionnairecommands.h"
#include "link/requestgeneration.h"
#include "link/session.h"
#include "linkfixture.h"
#include "settings/lang.h"

namespace {
// Inserted as %1 into the session answers below. The count of 2 expected in the drop-down comes
// from here.
const QString kTenants = R"([{"mdid": 1, "name": "Nord"}, {"mdid": 2, "name": "Süd"}])";
}  // namespace

// Brings the link into a wanted state by handing answers straight to its readers, without waiting
// for a network reply. Tests that make the link send something first point it at the silent
// server, and the replies they need are then supplied by hand.
class FailureRecoveryTest : public LinkTest {
protected:
    // Requests go to a loopback server that never answers, so none leaves the machine.
    void pointAtSilentServer() {
        link->Platform().SetEndpoints({silent.base(), silent.base(), silent.base(), silent.base()});
    }

    // Opens session S-1 with both tenants. An ASSERT in a helper ends the helper but not the test
    // that called it, so after a failure here the later checks fail as well.
    void openSession() {
        knowPractice();
        link->Session().ReadGetStartSessionResponse(practice.answer(
            QStringLiteral(R"({"mandanten": %1, "sessionid": "S-1"})").arg(kTenants)));
        ASSERT_TRUE(link->KorviSessionOK());
    }

    // DoLogin sends a real request, so call pointAtSilentServer first. The answer with error 0 is
    // then passed to the reader directly and completes the login.
    void logIn(const QString& name, const QString& pw) {
        overlay.expect(germanMain("loginkorvi"));
        link->DoLogin(name, pw);
        link->Login().ReadGetLoginResponse(practice.answer(R"({"error": 0})"));
        ASSERT_TRUE(link->Login().GetLoggedIn());
    }

    CannedServer silent{QByteArray()};
};

// Each case varies the session ID or the error beside a valid tenant list. The link must end up
// either with an open session and a closed overlay, or without a session and with a message whose
// button starts another attempt.
TEST_F(FailureRecoveryTest, EverySessionStartAnswerWithTenantsOpensASessionOrShowsWhyWithAButton) {
    struct Case {
        const char* members;  // besides the tenants
        bool opensSession;
    };
    // A session opens if its ID is a non-empty string and the error is either absent or the number
    // 0. Values that merely resemble 0, such as "0", an empty string, null or an empty list, count
    // as errors.
    const Case cases[] = {
        {R"("sessionid": "S-1", "error": 0)", true},
        {R"("sessionid": "S-1")", true},
        {R"("sessionid": "S-1", "error": 3)", false},
        {R"("sessionid": "S-1", "error": 4)", false},
        {R"("sessionid": "S-1", "error": 5)", false},
        {R"("sessionid": "S-1", "error": -1)", false},
        {R"("sessionid": "S-1", "error": null)", false},
        {R"("sessionid": "S-1", "error": true)", false},
        {R"("sessionid": "S-1", "error": "")", false},
        {R"("sessionid": "S-1", "error": "0")", false},
        {R"("sessionid": "S-1", "error": [])", false},
        {R"("sessionid": "S-1", "error": {})", false},
        {R"("sessionid": "", "error": 0)", false},
        {R"("sessionid": 17, "error": 0)", false},
        {R"("sessionid": null, "error": 0)", false},
        {R"("sessionid": ["S-1"], "error": 0)", false},
        {R"("sessionid": {"id": "S-1"}, "error": 0)", false},
        {R"("error": 0)", false},
    };
    overlay.allowAny();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        // A fresh link for each case keeps the session of an accepted answer from making a later
        // refused one look open.
        renewLink();
        knowPractice();
        // Puts up the waiting text without a button, as during a session start. If the reader left
        // it standing, the user would be stuck, which the checks on the button and on the text
        // below would reveal.
        overlay.SetText(germanMain("pleaseWait"), false);
        link->Session().SetStartSessionConnection(true);
        link->Session().ReadGetStartSessionResponse(
            practice.answer(QStringLiteral(R"({"mandanten": %1, %2})")
                                .arg(kTenants, QString::fromUtf8(c.members))));
        // The tenants reach the drop-down even when the session itself is refused.
        EXPECT_EQ(dropDown.count(), 2);
        EXPECT_FALSE(state().bAlreadyCallingEService);
        EXPECT_EQ(link->KorviSessionOK(), c.opensSession);
        if (c.opensSession) {
            EXPECT_FALSE(overlay.IsOpen());
            EXPECT_TRUE(LinkColors::same(indicator.color(), LinkColors::green()));
            continue;
        }
        EXPECT_TRUE(overlay.IsOpen());
        EXPECT_TRUE(overlay.isButtonVisible());
        EXPECT_NE(overlay.currentText(), germanMain("pleaseWait"));
        EXPECT_FALSE(overlay.currentText().isEmpty());
        EXPECT_TRUE(LinkColors::same(indicator.color(), LinkColors::red()));
        // The button leads to a new session start on the next frame.
        ASSERT_TRUE(overlay.clickButton());
        EXPECT_FALSE(overlay.IsOpen());
        // Must come before the frame below, because that frame sends the new session start.
        pointAtSilentServer();
        loop.runFrames(1);
        // The click has cleared this flag, so finding it set again shows that a new start is
        // really under way.
        EXPECT_TRUE(link->Session().GetStartSessionConnection());
        EXPECT_TRUE(state().bAlreadyCallingEService);
    }
}

// Follows a practice that restarts with a new key: a command fails at the platform, the next one
// triggers a lookup in its place, and the lookup's answer leads to a new session without further
// action by the user.
TEST_F(FailureRecoveryTest, AnAnswerThePracticeCouldNotGiveMakesTheNextCommandAFreshLookup) {
    pointAtSilentServer();
    openSession();
    logIn("anna", "geheim");
    EXPECT_TRUE(LinkColors::same(indicator.color(), LinkColors::green()));

    // The practice came back with a new key: the platform cannot deliver our commands.
    overlay.expect(germanMessage("timeOut"));
    overlay.expect(germanMain("serverConnect"));
    const PatData patient{"Muster", "Anna", "19800101", "1001"};
    ASSERT_TRUE(link->GetAnamneseboegen(patient));
    // The platform reports this error itself, so the answer is passed as plain JSON and not
    // through practice.answer. The TimeoutException in its message is what becomes the timeOut
    // text.
    link->Questionnaires().ReadGetAnamneseboegenResponse(
        R"({"error": {"type": "com.halvo.tandor.information.contract.PushNotificationException",
                       "message": "java.util.concurrent.TimeoutException"}})",
        patient);
    EXPECT_EQ(overlay.currentText(), germanMessage("timeOut"));
    EXPECT_TRUE(overlay.isButtonVisible());
    EXPECT_TRUE(LinkColors::same(indicator.color(), LinkColors::red()));

    // The next command is not sent under the old key: the practice is looked up again.
    EXPECT_FALSE(link->GetAnamneseboegen(patient));
    EXPECT_EQ(overlay.currentText(), germanMain("serverConnect"));
    // The lookup drops everything tied to the old key: the practice's ID, the session and the
    // login. The busy flag is set all the same, because the lookup is now running.
    EXPECT_TRUE(state().halvoUid.isEmpty());
    EXPECT_FALSE(link->KorviSessionOK());
    EXPECT_FALSE(link->Login().GetLoggedIn());
    EXPECT_TRUE(state().bAlreadyCallingEService);

    // The new key opens the answers again and the session start follows by itself.
    PracticeEnd restarted;
    // A second PracticeEnd plays the restarted practice. Its participant answer hands the link the
    // new key, so the session answer that follows has to come from this object and not from
    // practice.
    restarted.link = link.get();
    overlay.expect(germanMain("pleaseWait"));
    link->Session().ReadGetParticipant(restarted.participantAnswer("P-4711"));
    // The session start is not sent while the participant answer is read but on the next frame, so
    // one frame has to run before the check.
    loop.runFrames(1);
    EXPECT_TRUE(link->Session().GetStartSessionConnection());
    link->Session().ReadGetStartSessionResponse(
        restarted.answer(QStringLiteral(R"({"mandanten": %1, "sessionid": "S-2"})").arg(kTenants)));
    EXPECT_EQ(link->Session().GetSessionID(), "S-2");
    EXPECT_TRUE(LinkColors::same(indicator.color(), LinkColors::green()));
    EXPECT_FALSE(overlay.IsOpen());
}

TEST_F(FailureRecoveryTest, TheIndicatorShowsWhatTheLinkLastMeasured) {
    openSession();
    overlay.allowAny();
    link->Channel().OnTransferFailed();
    EXPECT_TRUE(LinkColors::same(indicator.color(), LinkColors::red()));
    // Any answer read turns it green again, a refused login included.
    link->Login().ReadGetLoginResponse(practice.answer(R"({"error": 4})"));
    EXPECT_TRUE(LinkColors::same(indicator.color(), LinkColors::green()));
    // This answer did not go through practice.answer, so its data cannot be read. Bytes that
    // arrive but make no sense turn the indicator red just as a failed transfer does.
    link->Login().ReadGetLoginResponse(R"({"data": "kaputt"})");
    EXPECT_TRUE(LinkColors::same(indicator.color(), LinkColors::red()));
}

// A failure callback belongs to the generation in which it was made. ResetState starts a new one,
// so a late failure from anna's time must not log bert out or show him a message.
TEST_F(FailureRecoveryTest, ATransferFailureOfAnOlderGenerationIsOnlyLogged) {
    openSession();
    pointAtSilentServer();
    logIn("anna", "geheim");
    // Made while anna is logged in and kept across the reset, as a slow request would keep it.
    const Transport::CallTransferFailed older =
        link->Generations().FailureOfThisGeneration("searchpat");
    // A quick logout and the next staff member's login.
    link->ResetState();
    logIn("bert", "anderes");
    older(true);
    EXPECT_TRUE(link->Login().GetLoggedIn());
    EXPECT_FALSE(overlay.IsOpen());

    overlay.expect(germanMessage("noConnection"));
    // The same kind of callback, made in the current generation, does take effect: this shows that
    // the silence above came from the age of the callback.
    link->Generations().FailureOfThisGeneration("searchpat")(true);
    EXPECT_FALSE(link->Login().GetLoggedIn());
    EXPECT_EQ(overlay.currentText(), germanMessage("noConnection"));
}

TEST_F(FailureRecoveryTest, TheFormsStaffPasswordOutlivesAFailedTransferAndGoesWithTheForm) {
    pointAtSilentServer();
    openSession();
    logIn("anna", "geheim");
    // Stands for an open form. This flag decides whether the staff password survives a failure;
    // the next test leaves it unset.
    state().uiLoaded = true;
    overlay.allowAny();
    link->Channel().OnTransferFailed();
    EXPECT_FALSE(link->Login().GetLoggedIn());
    // The login's own password is gone, yet the comparison below still succeeds, so the form's
    // check does not depend on loginPw. Staff can thus still unlock the form after the connection
    // has failed.
    EXPECT_TRUE(state().loginPw.isEmpty());
    EXPECT_EQ(link->Login().GetLoginName(), "anna");
    EXPECT_TRUE(link->Login().StaffPasswordMatches("geheim"));
    EXPECT_FALSE(link->Login().StaffPasswordMatches("geheiM"));
    // An empty entry must not match, or a form could be left without knowing the password.
    EXPECT_FALSE(link->Login().StaffPasswordMatches(""));

    link->BackToLoginScreen(0.0);
    // The return to the login screen runs through the loop even with a delay of 0, so the loop
    // gets a moment before the password is checked.
    loop.advance(0.1);
    EXPECT_FALSE(link->Login().StaffPasswordMatches("geheim"));
    EXPECT_TRUE(link->Login().GetLoginName().isEmpty());
}

TEST_F(FailureRecoveryTest, WithoutAFormAResetForgetsTheStaffPassword) {
    pointAtSilentServer();
    openSession();
    logIn("anna", "geheim");
    EXPECT_TRUE(link->Login().StaffPasswordMatches("geheim"));
    link->ResetState();
    EXPECT_FALSE(link->Login().StaffPasswordMatches("geheim"));
    EXPECT_TRUE(link->Login().GetLoginName().isEmpty());
}

TEST_F(FailureRecoveryTest, WhileAPatientsFormIsOpenEveryFailureAddsALineForHer) {
    const Lang lang;
    // The fixture's presenter goes first, so that two presenters do not serve the same link and
    // overlay. The new one is given a text source, from which it takes the line for the patient.
    presenter.reset();
    LinkPresenter::Parts shown;
    shown.link = link.get();
    shown.overlay = &overlay;
    shown.text = [&lang](const QString& key) { return lang.languageMainDE.value(key); };
    presenter = std::make_unique<LinkPresenter>(std::move(shown));
    const QString hint = lang.languageMainDE.value("patientFailureHint");
    // Checks that the hint has its text before the expected messages are built from it; otherwise
    // an empty hint could pass unnoticed below.
    ASSERT_TRUE(hint.contains("Rezeption"));
    EXPECT_TRUE(lang.languageMainEN.value("patientFailureHint").contains("reception"));

    openSession();
    overlay.expect(germanMessage("noConnection"));
    link->Channel().OnTransferFailed();
    EXPECT_EQ(overlay.currentText(), germanMessage("noConnection")) << "no form: the text alone";

    state().uiLoaded = true;
    // The hint follows the failure text after a blank line and does not replace it.
    const QString withHint = germanMessage("noConnection") + "\n\n" + hint;
    overlay.expect(withHint);
    link->Channel().OnTransferFailed();
    EXPECT_EQ(overlay.currentText(), withHint);
    const QString sessionLost = germanMessage("connectionError") + "\n\n" + hint;
    overlay.expect(sessionLost);
    // Without a session ID the check reports a lost session. This is a second route to a failure
    // message, and it must add the hint too.
    state().sessionID.clear();
    link->Channel().CheckForSession();
    EXPECT_EQ(overlay.currentText(), sessionLost);
}
