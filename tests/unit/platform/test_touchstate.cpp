/*
 * Drives a TouchState with simulated touch, mouse and wheel input and checks the frames it
 * reports. A test sends its events first, then nextFrame() runs one turn of the FrameLoop and
 * returns the TouchFrame that came of them. Began, moved and ended each take a frame even when
 * their events arrived together, so a test that miscounts its frames reads the wrong phase.
 * Positions are compared in screen coordinates, whichever widget the event was sent to. The
 * fixture has one watched area with a button and a label in it, an overlay across its bottom and a
 * second window.
 */
#include "platform/frameloop.h"
#include "platform/ui/touch/touchstate.h"

#include <QtTest/qtestspontaneevent.h>
#include <QLabel>
#include <QPointingDevice>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// state is made from loop and so must be declared after it. Members are destroyed from the bottom
// up: the windows go first, and the watched area with them, while state and loop still exist.
class TouchStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(800, 500);
        area->setGeometry(0, 0, 600, 400);
        button->setGeometry(350, 50, 200, 100);
        label->setGeometry(20, 150, 200, 50);
        overlay->setGeometry(0, 300, 600, 100);  // covers the bottom of the area
        overlay->raise();
        window.show();
        outside.setGeometry(900, 100, 200, 200);
        outside.show();
        // A press in an inactive window activates it halfway through a tap, which a button
        // does not take as a click.
        window.activateWindow();
        // A failure here returns from SetUp, and GoogleTest then skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        state.watch(area);
    }

    // Runs one frame and reads it, as a step would.
    const TouchFrame& nextFrame() {
        // The frame is handed out by reference, so the tests finish with one frame before they ask
        // for the next.
        loop.runFrames(1);
        return state.frame();
    }

    QPointF screen(const QWidget& widget, QPoint local) const {
        return QPointF(widget.mapToGlobal(local));
    }

    FrameLoop loop;
    TouchState state{loop};
    QWidget window;
    QWidget* area = new QWidget(&window);
    QPushButton* button = new QPushButton(QStringLiteral("Ja"), area);
    QLabel* label = new QLabel(QStringLiteral("Frage"), area);
    QWidget* overlay = new QWidget(&window);
    QWidget outside;
    std::unique_ptr<QPointingDevice> touchScreen{QTest::createTouchDevice()};
};

}  // namespace

TEST_F(TouchStateTest, ReportsEachPhaseInAFrameOfItsOwnWhenTheEventsCameInABurst) {
    QTest::touchEvent(area, touchScreen.get()).press(3, QPoint(100, 200));
    QTest::touchEvent(area, touchScreen.get()).move(3, QPoint(140, 200));
    QTest::touchEvent(area, touchScreen.get()).move(3, QPoint(180, 210));
    QTest::touchEvent(area, touchScreen.get()).release(3, QPoint(180, 210));

    // Four events give three frames. The two moves are merged: the delta runs from the press at
    // (100, 200) to (180, 210), so (80, 10), and the middle point (140, 200) does not show. The
    // release is at the last position and adds no movement.
    const struct {
        TouchPhase phase;
        QPoint position;
        QPointF delta;
    } expected[] = {
        {TouchPhase::Began, {100, 200}, {0, 0}},
        {TouchPhase::Moved, {180, 210}, {80, 10}},
        {TouchPhase::Ended, {180, 210}, {0, 0}},
    };
    for (const auto& step : expected) {
        const TouchFrame& frame = nextFrame();
        ASSERT_EQ(frame.count(), 1);
        const TouchPoint& touch = frame.touches.first();
        EXPECT_EQ(touch.id, 3);
        EXPECT_FALSE(touch.fromMouse);
        EXPECT_EQ(touch.phase, step.phase);
        EXPECT_EQ(touch.position, screen(*area, step.position));
        EXPECT_EQ(touch.startPosition, screen(*area, {100, 200}));
        EXPECT_EQ(touch.delta, step.delta);
        // A second reader in the same frame sees the same frame.
        EXPECT_EQ(state.frame().touches.first().phase, step.phase);
    }
    EXPECT_EQ(nextFrame().count(), 0);
}

// The delta is counted from the previous frame, not from the press: 300 to 280 gives -20, then 280
// to 250 gives -30, while startPosition stays at 300.
TEST_F(TouchStateTest, AHeldFingerIsStationaryAndItsDeltaIsTheMovementSinceTheLastFrame) {
    QTest::touchEvent(area, touchScreen.get()).press(0, QPoint(300, 250));
    EXPECT_EQ(nextFrame().touches.first().phase, TouchPhase::Began);
    const TouchFrame& held = nextFrame();
    ASSERT_EQ(held.count(), 1);
    EXPECT_EQ(held.touches.first().phase, TouchPhase::Stationary);
    EXPECT_EQ(held.touches.first().delta, QPointF(0, 0));

    QTest::touchEvent(area, touchScreen.get()).move(0, QPoint(280, 250));
    EXPECT_EQ(nextFrame().touches.first().delta, QPointF(-20, 0));
    QTest::touchEvent(area, touchScreen.get()).move(0, QPoint(250, 240));
    const TouchFrame& moved = nextFrame();
    EXPECT_EQ(moved.touches.first().phase, TouchPhase::Moved);
    EXPECT_EQ(moved.touches.first().delta, QPointF(-30, -10));
    EXPECT_EQ(moved.touches.first().startPosition, screen(*area, {300, 250}));
}

TEST_F(TouchStateTest, TwoFingersGiveTheirDistanceAndCentreForAPinch) {
    QTest::touchEvent(area, touchScreen.get()).press(0, QPoint(100, 100));
    EXPECT_FALSE(nextFrame().twoFingerDistance().has_value());
    // A touch event lists the fingers that are down, so the resting one has to be named beside the
    // new one.
    QTest::touchEvent(area, touchScreen.get()).stationary(0).press(1, QPoint(200, 100));
    const TouchFrame& both = nextFrame();
    ASSERT_EQ(both.count(), 2);
    EXPECT_DOUBLE_EQ(*both.twoFingerDistance(), 100);
    EXPECT_EQ(*both.twoFingerCentre(), screen(*area, {150, 100}));

    QTest::touchEvent(area, touchScreen.get()).move(0, QPoint(40, 20)).move(1, QPoint(280, 200));
    EXPECT_DOUBLE_EQ(*nextFrame().twoFingerDistance(), 300);  // 240 across, 180 down
}

TEST_F(TouchStateTest, AMouseDragCountsAsOneTouchAndAMoveWithoutButtonDoesNot) {
    QTest::mouseMove(area, QPoint(50, 50));
    EXPECT_EQ(nextFrame().count(), 0);

    // The press lands on the button and travels nowhere else; it still counts.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 20));
    // The point is local to the button, which starts at (350, 50), so the pointer is at (270, 80)
    // in the area: off the button but still over the area.
    QTest::mouseMove(button, QPoint(-80, 30));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-150, 30));
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
    for (TouchPhase phase : phases) {
        const TouchFrame& frame = nextFrame();
        ASSERT_EQ(frame.count(), 1);
        EXPECT_EQ(frame.touches.first().id, TouchState::kMouseId);
        EXPECT_TRUE(frame.touches.first().fromMouse);
        EXPECT_EQ(frame.touches.first().phase, phase);
    }
    EXPECT_EQ(nextFrame().count(), 0);

    // Pressed on a label, which passes it on to the area, the press is seen once.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(10, 10));
    const TouchFrame& pressed = nextFrame();
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.touches.first().phase, TouchPhase::Began);
    // No release was sent, so the press is still held.
    EXPECT_EQ(nextFrame().touches.first().phase, TouchPhase::Stationary);
}

// Qt makes mouse events out of a touch that no widget accepts, and those click the button. The
// state must not count them as a second touch, hence a count of one that is not from the mouse.
// The click comes with the events themselves, before a frame has run.
TEST_F(TouchStateTest, ATapOnAButtonStillClicksItAndCountsAsOneTouch) {
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::touchEvent(area, touchScreen.get()).press(0, QPoint(400, 100));
    QTest::touchEvent(area, touchScreen.get()).release(0, QPoint(400, 100));
    EXPECT_EQ(clicks.count(), 1);
    const TouchFrame& frame = nextFrame();
    ASSERT_EQ(frame.count(), 1);
    EXPECT_FALSE(frame.touches.first().fromMouse);
}

TEST_F(TouchStateTest, IgnoresInputOutsideTheAreaOrOnWhatCoversIt) {
    const auto tap = [&](QWidget* target, QPoint at) {
        QTest::touchEvent(target, touchScreen.get()).press(0, at);
        QTest::touchEvent(target, touchScreen.get()).release(0, at);
    };
    tap(&outside, {50, 50});
    tap(&window, {700, 50});   // beside the area
    tap(&window, {100, 350});  // on the overlay
    QTest::mouseClick(&outside, Qt::LeftButton, {}, QPoint(60, 60));
    // The overlay is a sibling of the area, so a press it passes on goes to the window and not to
    // the area.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(60, 60));
    // A counted tap would spread its phases over several frames, so a single empty frame would
    // prove too little.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(nextFrame().count(), 0);
    }

    // A finger that went down on the area counts until it is lifted, wherever it goes.
    QTest::touchEvent(&window, touchScreen.get()).press(0, {100, 100});
    QTest::touchEvent(&window, touchScreen.get()).move(0, {700, 450});
    // Press and move came together; this frame takes the Began, and the move follows in the next.
    nextFrame();
    const TouchFrame& moved = nextFrame();
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.touches.first().phase, TouchPhase::Moved);
    EXPECT_EQ(moved.touches.first().position, screen(window, {700, 450}));
    QTest::touchEvent(&window, touchScreen.get()).release(0, {700, 450});
    EXPECT_EQ(nextFrame().touches.first().phase, TouchPhase::Ended);

    state.watch(nullptr);
    QTest::touchEvent(area, touchScreen.get()).press(9, QPoint(50, 50));
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(nextFrame().count(), 0);
}

TEST_F(TouchStateTest, ACancelledTouchEndsAsCancelled) {
    QTest::touchEvent(area, touchScreen.get()).press(0, QPoint(50, 50));
    EXPECT_EQ(nextFrame().touches.first().phase, TouchPhase::Began);
    // The event lists no finger, yet the one that is down must end by it. The window handle exists
    // because SetUp has shown the window.
    QTouchEvent cancel(QEvent::TouchCancel, touchScreen.get());
    QApplication::sendEvent(window.windowHandle(), &cancel);
    EXPECT_EQ(nextFrame().touches.first().phase, TouchPhase::Cancelled);
    EXPECT_EQ(nextFrame().count(), 0);
}

TEST_F(TouchStateTest, WheelNotchesAddUpPerFrameAndCountOnceWhileTheEventTravelsUp) {
    const auto wheel = [&](QWidget& target, QPoint local, int angle, quint64 time) {
        QWheelEvent event(local, target.mapToGlobal(QPointF(local)), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setTimestamp(time);
        // Delivered as from the system: only such wheel events travel up to the parents.
        QSpontaneKeyEvent::setSpontaneous(&event);
        // notify() is called directly, since sendEvent() would clear the spontaneous mark.
        qApp->notify(&target, &event);
    };
    // The button ignores the wheel, so each event also reaches the area.
    wheel(*button, {10, 10}, 120, 1);
    wheel(*button, {10, 10}, 60, 2);
    const TouchFrame& frame = nextFrame();
    // A notch is an angle of 120, so 120 + 60 gives 1.5 steps. Counting each event again at the
    // area would give 3.
    EXPECT_DOUBLE_EQ(frame.wheelSteps, 1.5);
    EXPECT_EQ(frame.wheelPosition, screen(*button, {10, 10}));
    EXPECT_EQ(frame.count(), 0);
    EXPECT_DOUBLE_EQ(nextFrame().wheelSteps, 0);

    wheel(outside, {10, 10}, 120, 3);
    EXPECT_DOUBLE_EQ(nextFrame().wheelSteps, 0);
}
