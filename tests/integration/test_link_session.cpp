/*
 * Runs the real link object against the practice simulator, from the lookup of the practice
 * through the session to the login, and through the ways each of these can fail. No test calls the
 * lookup or the session opening itself: once the fixture has started the link, driving frames in
 * runUntil is enough to bring them about. The tests therefore set up overlay texts, settings and
 * faults before the first runUntil that depends on them. What they check afterwards is the shared
 * link state, the overlay and the indicator, and mostly that the link is no longer marked as busy.
 */
#include "link/login.h"
#include "link/session.h"
#include "test_link_driver.h"

TEST_F(LinkAgainstSim, LooksUpThePracticeOpensASessionAndLogsIn) {
    startSim();
    openSession();
    EXPECT_EQ(state().sslCheckState, SSLCheckState::OK);
    EXPECT_FALSE(state().halvoUid.isEmpty());
    ASSERT_EQ(dropDown.count(), 2);
    EXPECT_EQ(dropDown.itemText(0), "1 - Zahnarztpraxis Dr. Lindner");
    EXPECT_EQ(dropDown.itemText(1), "12 - Kieferorthopädie am Markt");
    EXPECT_TRUE(LinkColors::same(indicator.color(), LinkColors::green()));
    EXPECT_FALSE(overlay.IsOpen());

    // Index 1 is the entry "12 - Kieferorthopädie am Markt". The login must carry the number in
    // front of the dash, so GetMdid is "12" and neither the index 1 nor the whole text.
    dropDown.setCurrentIndex(1);
    overlay.expect(germanMain("loginkorvi"));
    link->DoLogin("empfang", "demo");
    ASSERT_TRUE(runUntil([this] { return link->Login().GetLoggedIn(); }))
        << overlay.lastText().toStdString();
    EXPECT_EQ(link->Login().GetMdid(), "12");
    EXPECT_FALSE(link->Login().GetArchivieren());
    EXPECT_TRUE(link->Login().GetPDFSichern());
    EXPECT_EQ(forwards, 1);
    EXPECT_FALSE(overlay.IsOpen());
    EXPECT_FALSE(state().bAlreadyCallingEService);
}

TEST_F(LinkAgainstSim, AWrongPasswordIsRefusedWithTheLoginText) {
    startSim();
    openSession();
    overlay.expect(germanMain("loginkorvi"));
    overlay.expect(germanMessage("korvias_LoginWrong"));
    // The password holds "&" and "=", which separate fields in a form-encoded request. Put in
    // unescaped, it would add a second user field; it has to arrive as one wrong password.
    link->DoLogin("empfang", "falsch&user=dr.lindner");
    ASSERT_TRUE(runUntil([this] { return overlayShows(germanMessage("korvias_LoginWrong")); }))
        << overlay.lastText().toStdString();
    EXPECT_FALSE(link->Login().GetLoggedIn());
    // A refused login costs only the login: the session stays open for another try.
    EXPECT_TRUE(link->KorviSessionOK());
    EXPECT_FALSE(state().bAlreadyCallingEService);
}

TEST_F(LinkAgainstSim, AnUnknownClientNumberEndsTheLookup) {
    startSim();
    // startSim has just written the valid number, so the unknown one has to replace it here,
    // before runUntil drives the frames of the lookup.
    environment.setSetting("trelvoid", "93999999");
    overlay.expect(germanMain("serverConnect"));
    overlay.expect(kWrongClientNumber);
    ASSERT_TRUE(runUntil([this] { return overlayShows(kWrongClientNumber); }));
    EXPECT_EQ(state().errMsg, germanMessage("korvias_TDNumberUnknown"));
    EXPECT_TRUE(state().halvoUid.isEmpty());
    EXPECT_FALSE(state().bAlreadyCallingEService);
}

TEST_F(LinkAgainstSim, AServerCertificateThatDoesNotVerifyIsRefusedBeforeAnyCommand) {
    for (const char* mode : {"other-ca", "wrong-host"}) {
        SCOPED_TRACE(mode);
        // Both modes end in the same text. restartSim closes the overlay, otherwise the text left
        // by "other-ca" would satisfy runUntil for "wrong-host" at once.
        restartSim({"--tls", mode});
        overlay.expect(germanMain("serverConnect"));
        overlay.expect(germanMessage("sslCheckFailed"));
        ASSERT_TRUE(runUntil([this] { return overlayShows(germanMessage("sslCheckFailed")); }))
            << overlay.lastText().toStdString();
        EXPECT_EQ(state().sslCheckState, SSLCheckState::NOT_OK);
        EXPECT_TRUE(state().halvoUid.isEmpty());
        EXPECT_EQ(overlay.GetButtonText(), "Erneut Versuchen");
        EXPECT_FALSE(state().bAlreadyCallingEService);
        // Nothing got past the handshake: no participant, so no command could follow.
        loop.runFrames(10);
        EXPECT_FALSE(link->Session().GetStartSessionConnection());
    }
}

TEST_F(LinkAgainstSim, ALostSessionIsOfferedAgainAndTheRetryOpensANewOne) {
    for (const char* mode : {"expired", "unknown"}) {
        SCOPED_TRACE(mode);
        restartSim();
        openSession();
        const QString firstSession = link->Session().GetSessionID();
        // Changed only after the session is open, so the link still takes its session as valid and
        // learns of the loss from the answer to the login.
        control(QStringLiteral(R"({"session": "%1"})").arg(mode).toUtf8());
        overlay.expect(germanMain("loginkorvi"));
        overlay.expect("Fehler bei der Verbindung.");
        link->DoLogin("empfang", "demo");
        ASSERT_TRUE(runUntil([this] { return overlayShows("Fehler bei der Verbindung."); }))
            << overlay.lastText().toStdString();
        EXPECT_FALSE(link->KorviSessionOK());
        ASSERT_EQ(overlay.GetButtonText(), "Erneut Versuchen");

        ASSERT_TRUE(overlay.clickButton());
        ASSERT_TRUE(runUntil([this] { return link->KorviSessionOK(); }));
        // A different ID shows that a new session was opened and the old one not merely marked as
        // valid again.
        EXPECT_NE(link->Session().GetSessionID(), firstSession);
        link->DoLogin("empfang", "demo");
        EXPECT_TRUE(runUntil([this] { return link->Login().GetLoggedIn(); }));
    }
}

TEST_F(LinkAgainstSim, TheAppAuthenticationChallengeIsAnsweredAndTheReaderGetsItsAnswer) {
    startSim({"--auth-challenge", "always"});
    openSession();
    EXPECT_FALSE(state().halvoUid.isEmpty());
    overlay.expect(germanMain("loginkorvi"));
    link->DoLogin("empfang", "demo");
    EXPECT_TRUE(runUntil([this] { return link->Login().GetLoggedIn(); }));
}

TEST_F(LinkAgainstSim, ARequestWhileAnotherIsUnderWayIsDropped) {
    startSim({"--delay", "400"});
    overlay.expect(germanMain("serverConnect"));
    overlay.expect(germanMain("pleaseWait"));
    // The delay of 400 ms keeps the first request open, while runUntil waits at most 5 ms for
    // events in each pass. The login below therefore falls into the time when the link is busy.
    ASSERT_TRUE(runUntil([this] { return state().bAlreadyCallingEService; }));
    link->DoLogin("empfang", "demo");
    EXPECT_TRUE(state().loginPw.isEmpty());
    EXPECT_FALSE(overlay.wasShown(germanMain("loginkorvi")));
    // The request under way still reaches its reader.
    ASSERT_TRUE(runUntil([this] { return link->KorviSessionOK(); }));
    // Dropped means not queued either: the login does not follow once the link is free again.
    EXPECT_FALSE(link->Login().GetLoggedIn());
}

TEST_F(LinkAgainstSim, FaultsOfThePlatformEndAsTheirTexts) {
    struct Case {
        const char* control;
        QString text;
    };
    const Case cases[] = {
        {R"({"fault": "timeout", "on": "push", "times": 1})", germanMessage("timeOut")},
        {R"({"fault": "corrupt", "on": "push", "times": 1})", germanMessage("timeOut")},
        // Qt sends a request again once when a kept-alive connection drops, so every push
        // is dropped here.
        {R"({"fault": "drop", "on": "push"})", germanMessage("noConnection")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        restartSim();
        overlay.expect(germanMain("serverConnect"));
        overlay.expect(germanMain("pleaseWait"));
        overlay.expect(c.text);
        // The sim must be running to take the fault, and the link must not have pushed yet.
        // Between restartSim and runUntil both hold.
        control(c.control);
        ASSERT_TRUE(runUntil([&] { return overlayShows(c.text); }))
            << overlay.lastText().toStdString();
        EXPECT_FALSE(link->KorviSessionOK());
        EXPECT_TRUE(LinkColors::same(indicator.color(), LinkColors::red()));
        EXPECT_FALSE(state().bAlreadyCallingEService);
    }
}
