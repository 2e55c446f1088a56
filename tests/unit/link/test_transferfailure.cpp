#include "linkfixture.h"

TEST_F(LinkTest, ATransferFailureWithAnOpenSessionKeepsPracticeAndSession) {
    knowPractice();
    ESConnect::state.sessionID = "S-1";
    ESConnect::state.bLoginOK = true;
    ESConnect::state.bAlreadyCallingEService = true;
    overlay.expect(germanMessage("noConnection"));
    link->OnTransferFailed();

    EXPECT_EQ(overlay.lastText(), germanMessage("noConnection"));
    EXPECT_EQ(overlay.GetButtonText(), "OK");
    EXPECT_EQ(ESConnect::state.halvoUid, "P-4711");
    EXPECT_EQ(ESConnect::state.sessionID, "S-1");
    EXPECT_FALSE(ESConnect::state.bLoginOK);
    EXPECT_FALSE(ESConnect::state.bAlreadyCallingEService);
    EXPECT_TRUE(ESConnect::state.bErrorsOccurred);
    EXPECT_TRUE(LinkColors::same(indicator.current, LinkColors::red()));
    ASSERT_TRUE(overlay.clickButton());
    EXPECT_FALSE(overlay.IsOpen());
    EXPECT_TRUE(ESConnect::state.errMsg.isEmpty());
}

TEST_F(LinkTest, ATransferFailureWithoutSessionForgetsThePracticeAndRetriesTheLookup) {
    knowPractice();
    link->SetStartSessionConnection(true);
    overlay.expect(germanMessage("noConnection"));
    overlay.expect(germanMain("serverConnect"));
    link->OnTransferFailed();

    EXPECT_TRUE(ESConnect::state.halvoUid.isEmpty());
    EXPECT_FALSE(link->GetStartSessionConnection());
    EXPECT_EQ(overlay.GetButtonText(), "Erneut Versuchen");
    EXPECT_EQ(overlay.GetButton()->handlerCount(), 1);
    // The retry starts a fresh lookup; its progress text replaces the message.
    ASSERT_TRUE(overlay.clickButton());
    EXPECT_EQ(overlay.lastText(), germanMain("serverConnect"));
    EXPECT_TRUE(ESConnect::state.bAlreadyCallingEService);
}

TEST_F(LinkTest, AFailedCertificateCheckShowsTheCertificateWarning) {
    ESConnect::state.sslCheckState = SSLCheckState::NOT_OK;
    overlay.expect(germanMessage("sslCheckFailed"));
    link->OnTransferFailed();
    EXPECT_EQ(ESConnect::state.errMsg, germanMessage("sslCheckFailed"));
}

TEST_F(LinkTest, ResetClearsTheLoginButKeepsPracticeSessionAndForm) {
    knowPractice();
    int formResets = 0;
    ESConnect::state.onReset = [&] { ++formResets; };
    ESConnect::state.sessionID = "S-1";
    ESConnect::state.bLoginOK = true;
    ESConnect::state.loginName = "anna";
    ESConnect::state.loginPw = "geheim";
    ESConnect::state.offset = 50;
    ESConnect::state.errMsg = "x";
    ESConnect::state.uiLoaded = true;
    ESConnect::state.patients << PatData{"Groß", "Jörg", "19700101", "4711"};
    ESConnect::Reset();
    EXPECT_FALSE(ESConnect::state.bLoginOK);
    EXPECT_TRUE(ESConnect::state.loginName.isEmpty());
    EXPECT_TRUE(ESConnect::state.loginPw.isEmpty());
    EXPECT_EQ(ESConnect::state.offset, 0);
    EXPECT_TRUE(ESConnect::state.errMsg.isEmpty());
    EXPECT_TRUE(ESConnect::state.patients.isEmpty());
    EXPECT_EQ(ESConnect::state.sessionID, "S-1");
    EXPECT_EQ(ESConnect::state.halvoUid, "P-4711");
    EXPECT_FALSE(ESConnect::state.sessionKey.isEmpty());
    EXPECT_TRUE(ESConnect::state.uiLoaded);
    EXPECT_EQ(formResets, 1);
}

TEST_F(LinkTest, BackToLoginScreenWaitsThenResetsAndClosesTheOverlay) {
    int loginScreens = 0;
    link = nullptr;
    ESConnect::Parts parts;
    parts.loop = &loop;
    parts.overlay = &overlay;
    parts.environment = &environment;
    parts.hooks.ShowLoginScreen = [&] { ++loginScreens; };
    link = std::make_unique<ESConnect>(std::move(parts));
    overlay.setLinkControl(link.get());
    overlay.expect("Kehre zum Loginscreen zurück.");
    overlay.SetText("Kehre zum Loginscreen zurück.", false);
    ESConnect::state.bLoginOK = true;
    ESConnect::state.uiLoaded = true;

    link->BackToLoginScreen(2.0);
    loop.advance(1.9);
    EXPECT_TRUE(overlay.IsOpen());
    EXPECT_TRUE(ESConnect::state.bLoginOK);
    loop.advance(0.2);
    EXPECT_FALSE(overlay.IsOpen());
    EXPECT_FALSE(ESConnect::state.bLoginOK);
    EXPECT_FALSE(ESConnect::state.uiLoaded);
    EXPECT_EQ(loginScreens, 1);
}
