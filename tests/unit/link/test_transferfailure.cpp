/*
 * Covers what remains of the link state after a failed transfer, a reset and the return to the
 * login screen. A failure with an open session drops only the login, whereas one without a session
 * also forgets the practice, so that the lookup can run again. A reset clears the login and what
 * was loaded under it but leaves practice and session alone. Reset is static and finds its link
 * through the registry, which the last test redirects to a second link.
 */
#include "link/commandchannel.h"
#include "link/login.h"
#include "link/session.h"
#include "linkfixture.h"
#include "support/linkstateaccess.h"

TEST_F(LinkTest, ATransferFailureWithAnOpenSessionKeepsPracticeAndSession) {
    knowPractice();
    state().sessionID = "S-1";
    state().bLoginOK = true;
    // Raised as for a running request; the failure has to release it, or later commands would be
    // refused.
    state().bAlreadyCallingEService = true;
    overlay.expect(germanMessage("noConnection"));
    link->Channel().OnTransferFailed();

    EXPECT_EQ(overlay.lastText(), germanMessage("noConnection"));
    EXPECT_EQ(overlay.GetButtonText(), "OK");
    EXPECT_EQ(state().halvoUid, "P-4711");
    EXPECT_EQ(state().sessionID, "S-1");
    EXPECT_FALSE(state().bLoginOK);
    EXPECT_FALSE(state().bAlreadyCallingEService);
    EXPECT_TRUE(state().bErrorsOccurred);
    EXPECT_TRUE(LinkColors::same(indicator.color(), LinkColors::red()));
    ASSERT_TRUE(overlay.clickButton());
    EXPECT_FALSE(overlay.IsOpen());
    // The click confirms the message, and only then is the stored error text removed.
    EXPECT_TRUE(state().errMsg.isEmpty());
}

TEST_F(LinkTest, ATransferFailureWithoutSessionForgetsThePracticeAndRetriesTheLookup) {
    knowPractice();
    link->Session().SetStartSessionConnection(true);
    overlay.expect(germanMessage("noConnection"));
    // Two texts are announced because the click below starts a lookup that shows its own.
    overlay.expect(germanMain("serverConnect"));
    link->Channel().OnTransferFailed();

    // Forgetting the practice is what makes the retry work, since a lookup does nothing while a
    // practice is known.
    EXPECT_TRUE(state().halvoUid.isEmpty());
    EXPECT_FALSE(link->Session().GetStartSessionConnection());
    EXPECT_EQ(overlay.GetButtonText(), "Erneut Versuchen");
    EXPECT_EQ(overlay.GetButton()->handlerCount(), 1);
    // The retry starts a fresh lookup; its progress text replaces the message.
    ASSERT_TRUE(overlay.clickButton());
    EXPECT_EQ(overlay.lastText(), germanMain("serverConnect"));
    EXPECT_TRUE(state().bAlreadyCallingEService);
}

TEST_F(LinkTest, AFailedCertificateCheckShowsTheCertificateWarning) {
    // The result of the certificate check has to be in the state before the failure is handled,
    // because it decides which of the messages is chosen.
    state().sslCheckState = SSLCheckState::NOT_OK;
    overlay.expect(germanMessage("sslCheckFailed"));
    link->Channel().OnTransferFailed();
    EXPECT_EQ(state().errMsg, germanMessage("sslCheckFailed"));
}

TEST_F(LinkTest, ResetClearsTheLoginButKeepsPracticeSessionAndForm) {
    knowPractice();
    int formResets = 0;
    // The form is not part of this state; listeners learn of the reset through this signal, which
    // must come once.
    QObject::connect(link.get(), &ESConnect::stateReset, [&] { ++formResets; });
    state().sessionID = "S-1";
    state().bLoginOK = true;
    link->Login().RememberLogin("anna", "geheim");
    state().offset = 50;
    state().errMsg = "x";
    // Survives a plain reset, in contrast to the return to the login screen, which clears it.
    state().uiLoaded = true;
    state().patients << PatData{"Groß", "Jörg", "19700101", "4711"};
    // Through the registry, as the screens reach the one link of the app.
    ESConnect::Reset();
    EXPECT_FALSE(state().bLoginOK);
    EXPECT_TRUE(state().loginName.isEmpty());
    EXPECT_TRUE(state().loginPw.isEmpty());
    EXPECT_EQ(state().offset, 0);
    EXPECT_TRUE(state().errMsg.isEmpty());
    EXPECT_TRUE(state().patients.isEmpty());
    EXPECT_EQ(state().sessionID, "S-1");
    EXPECT_EQ(state().halvoUid, "P-4711");
    EXPECT_FALSE(state().sessionKey.isEmpty());
    EXPECT_TRUE(state().uiLoaded);
    EXPECT_EQ(formResets, 1);
}

TEST_F(LinkTest, BackToLoginScreenWaitsThenResetsAndClosesTheOverlay) {
    int loginScreens = 0;
    ESConnect::Parts parts;
    parts.loop = &loop;
    parts.environment = &environment;
    useLink(std::make_unique<ESConnect>(std::move(parts)));
    QObject::connect(link.get(), &ESConnect::loginScreenDue, [&] { ++loginScreens; });
    overlay.expect("Kehre zum Loginscreen zurück.");
    // Shown by hand, so that the overlay is open during the wait and its closing can be observed.
    overlay.SetText("Kehre zum Loginscreen zurück.", false);
    state().bLoginOK = true;
    state().uiLoaded = true;

    link->BackToLoginScreen(2.0);
    // Nothing may change yet after 1.9 seconds; the further 0.2 carries the clock past the two
    // seconds asked for.
    loop.advance(1.9);
    EXPECT_TRUE(overlay.IsOpen());
    EXPECT_TRUE(state().bLoginOK);
    loop.advance(0.2);
    EXPECT_FALSE(overlay.IsOpen());
    EXPECT_FALSE(state().bLoginOK);
    EXPECT_FALSE(state().uiLoaded);
    EXPECT_EQ(loginScreens, 1);
}

TEST_F(LinkTest, ResetReachesTheRegisteredLinkAndNoOther) {
    // Creating a second link does not register it, so the first reset still reaches the fixture's
    // link and leaves this login alone.
    ESConnect other(standardParts());
    other.Login().RememberLogin("bert", "anderes");
    link->Login().RememberLogin("anna", "geheim");
    ESConnect::Reset();
    EXPECT_TRUE(state().loginPw.isEmpty());
    EXPECT_EQ(LinkStateAccess::of(other).loginPw, "anderes");

    // From here on the registry hands out the second link, and the same static call clears its
    // login instead.
    registry.put(&other);
    EXPECT_EQ(ESConnect::Instance(), &other);
    ESConnect::Reset();
    EXPECT_TRUE(LinkStateAccess::of(other).loginPw.isEmpty());
}
