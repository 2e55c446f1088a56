/*
 * Drives the reconnect question with a live link and a plain window: a click shows the window, and
 * the answer arrives through CheckForReconnect. A yes then depends on the link state: practice and
 * session start a new session, no practice starts the lookup, and a practice without a session
 * does nothing.
 */
#include "screens/linkview/reconnect.h"

#include "link/session.h"
#include "linkfixture.h"

class ReconnectTest : public LinkTest {
protected:
    ReconnectTest() : reconnect(*link, environment, &window) {}
    // Declared before reconnect, so the window exists when its address is passed on and is
    // destroyed after the object that holds it.
    QWidget window;
    Reconnect reconnect;
};

TEST_F(ReconnectTest, AClickShowsTheWindowAndEveryAnswerHidesIt) {
    reconnect.OnPointerClick();
    EXPECT_FALSE(window.isHidden());
    reconnect.CheckForReconnect(false);
    EXPECT_TRUE(window.isHidden());
    EXPECT_TRUE(overlay.texts().isEmpty());
}

TEST_F(ReconnectTest, WithASessionANewSessionStarts) {
    knowPractice();
    state().sessionID = "S-1";
    overlay.expect(germanMain("pleaseWait"));
    reconnect.CheckForReconnect(true);
    EXPECT_EQ(overlay.lastText(), germanMain("pleaseWait"));
    EXPECT_TRUE(state().bAlreadyCallingEService);
    EXPECT_TRUE(link->Session().GetStartSessionConnection());
}

TEST_F(ReconnectTest, WithoutPracticeTheLookupRuns) {
    overlay.expect(germanMain("serverConnect"));
    reconnect.CheckForReconnect(true);
    EXPECT_EQ(overlay.lastText(), germanMain("serverConnect"));
    EXPECT_TRUE(state().bAlreadyCallingEService);
}

TEST_F(ReconnectTest, WithAPracticeButNoSessionNothingIsSent) {
    knowPractice();
    // Counted just before the answer, so only a text shown by CheckForReconnect itself can change
    // the result.
    const qsizetype shown = overlay.texts().size();
    reconnect.CheckForReconnect(true);
    EXPECT_EQ(overlay.texts().size(), shown);
    EXPECT_FALSE(state().bAlreadyCallingEService);
}
