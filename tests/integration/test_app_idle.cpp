// The app sleeps on every screen of the round: once a screen is shown and left alone, no
// per-frame step is left on the frame loop; a swipe has one only while the finger is down.
#include "app/patientround.h"
#include "integration/patientroundfixture.h"
#include "link/esconnect.h"
#include "platform/frameloop.h"
#include "platform/ui/elements/handlerbutton.h"
#include "platform/ui/signature/signaturepad.h"
#include "platform/ui/signature/signaturepadbridge.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/formhost/navigationbar.h"
#include "screens/overlay/fortschrittanzeige.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

// The checks do not stop a test, so one screen that stays awake is reported by name and the round
// still reaches the screens after it.
class IdleScreens : public PatientSide {
protected:
    // The screen as a patient leaves it: a few frames on, then nothing is stepping.
    void expectAsleep(const char* screenName) {
        SCOPED_TRACE(screenName);
        // Half a second lets steps that belong to the screen's arrival run out. What is left after
        // that would keep the loop awake.
        runFor(0.5);
        EXPECT_EQ(window->frameLoop().stepCount(), 0);
    }
};

}  // namespace

TEST_F(IdleScreens, NoScreenOfTheRoundLeavesAStepOnTheFrameLoop) {
    openWindow();
    setSignatureSetting(true);
    // Waits for the session first, so that the login screen is judged once connecting is over.
    ASSERT_TRUE(runUntil([this] { return window->link().KorviSessionOK(); }));
    expectAsleep("login");
    openForm("1003");
    expectAsleep("form page 1");
    forward();
    expectAsleep("form page 2");
    swipe(-200);
    EXPECT_EQ(page(), 3);
    expectAsleep("form page 3 after a swipe");

    goToLastPage();
    // Sent with the mandatory questions still open, to bring up the message overlay for the next
    // check.
    pressSend();
    ASSERT_TRUE(window->overlay().IsOpen());
    expectAsleep("the message overlay");
    tap(window->overlay().GetButton());

    // The same form now passes the mandatory check. Answering turns pages, so the last page has to
    // be reached again before sending.
    answerMandatory();
    goToLastPage();
    pressSend();
    ASSERT_TRUE(window->anamneseScreen().Abschluss().panel->isVisible());
    expectAsleep("closing text");
    tap(window->anamneseScreen().Abschluss().weiter);
    SignaturePadBridge& bridge = window->patientRound().SignatureBridge();
    // The pad may not exist yet, so the pointer is tested before its visibility.
    ASSERT_TRUE(runUntil([&] { return bridge.pad() && bridge.pad()->isVisible(); }, 5));
    expectAsleep("signature pad");
}

TEST_F(IdleScreens, ASwipeStepsFromTouchDownUntilTheFingerIsUp) {
    openWindow();
    openForm("1003");
    runFor(0.5);
    // Starting from zero shows that the steps counted below come from the touch.
    ASSERT_EQ(window->frameLoop().stepCount(), 0);
    QWidget* area = window->anamneseScreen().PageScroll()->viewport();
    const QPoint from(area->width() / 2 + 100, 40);
    // sendEvent delivers at once, so the step count can be read right after each call without
    // running the event loop.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, area->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    EXPECT_GT(window->frameLoop().stepCount(), 0) << "the finger went down";
    window->frameLoop().runFrames(3);
    EXPECT_GT(window->frameLoop().stepCount(), 0) << "the finger is still down";
    // The finger travels 200 pixels to the left, from 100 right of the middle to 100 left of it,
    // which turns one page forward.
    send(QEvent::MouseMove, from - QPoint(200, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from - QPoint(200, 0), Qt::NoButton);
    // Four frames have to be enough both to turn the page and to take the step off the loop again.
    window->frameLoop().runFrames(4);
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(window->frameLoop().stepCount(), 0);
}
