/*
 * Drives PinchZoom with synthetic touches and wheel events over a fixed viewport and checks the
 * zoom it aims for, the scale it shows and the layout that results. Input goes through TouchState
 * and is read frame by frame, so a test runs the loop after sending it. CurrentZoom() is the
 * target and follows the input at once, while Scale() eases towards it, which is why many tests
 * call settle() first. Positions are compared in design coordinates, those of the content at zoom
 * 1.
 */
#include "platform/frameloop.h"
#include "platform/ui/touch/pinchzoom.h"
#include "platform/ui/touch/touchstate.h"

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QLabel>
#include <QPointingDevice>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A 600×400 viewport with a content of a few lines of text in it.
class PinchZoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(800, 500);
        viewport->setGeometry(100, 50, 600, 400);
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(10, 10, 10, 10);
        for (int line = 0; line < 4; ++line) {
            auto* label = new QLabel(QStringLiteral("Haben Sie Allergien? Zeile %1").arg(line));
            QFont font = label->font();
            // A fixed pixel size gives the tests a known value to scale: 16 becomes 32 at zoom 2
            // and 48 at zoom 3.
            font.setPixelSize(16);
            label->setFont(font);
            layout->addWidget(label);
            labels.append(label);
        }
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        touch.watch(viewport);
        // Created last, so that it starts with the viewport at its final size and the labels
        // already in the layout.
        zoom = std::make_unique<PinchZoom>(PinchZoom::Parts{&loop, &touch, content, {}});
    }

    // Press and move fall into separate frames: the first gives the starting distance, the second
    // the distance compared with it. Fingers set down 100 apart and moved to 200 apart aim at
    // twice the zoom. They stay down until release().
    void pinch(QPoint a, QPoint b, QPoint a2, QPoint b2) {
        QTest::touchEvent(viewport, touchScreen.get()).press(0, a).press(1, b);
        loop.runFrames(1);
        QTest::touchEvent(viewport, touchScreen.get()).move(0, a2).move(1, b2);
        loop.runFrames(1);
    }
    // Runs no frame itself; the caller has to run the loop before the end of the pinch can show.
    void release(QPoint a, QPoint b) {
        QTest::touchEvent(viewport, touchScreen.get()).release(0, a).release(1, b);
    }

    // The angle is in eighths of a degree, as Qt counts it, so 120 is one notch of a common wheel.
    void wheel(QPoint local, int angle) {
        QWheelEvent event(local, viewport->mapToGlobal(QPointF(local)), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setTimestamp(++wheelTime);
        // Events sent by code do not count as spontaneous; this mark makes the event look like one
        // from the window system.
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(content, &event);
    }

    // Frames until the step is gone; false when it keeps running.
    bool settle(int limit = 600) {
        for (int frame = 0; frame < limit && zoom->HasFrameStep(); ++frame) {
            loop.runFrames(1);
        }
        return !zoom->HasFrameStep();
    }

    // The content point (design coordinates) shown at a point of the viewport.
    QPointF designAt(QPointF shown) const {
        // Going through global coordinates takes in the content's current offset, and the division
        // undoes the zoom. With scale 2 and the content at (-300, -200), the viewport point (300,
        // 200) is content pixel (600, 400) and design point (300, 200).
        return content->mapFromGlobal(viewport->mapToGlobal(shown)) / zoom->Scale();
    }
    // Where a point of the content's design coordinates is shown, in viewport pixels.
    QPointF shownAt(QPointF design) const {
        // The reverse of designAt(). A design point taken before a zoom and put in here afterwards
        // shows how far it has drifted.
        return viewport->mapFromGlobal(content->mapToGlobal(design * zoom->Scale()));
    }

    // The zoom is declared after everything it points to, so it is destroyed while the loop, the
    // touch state and the content still exist.
    FrameLoop loop;
    TouchState touch{loop};
    QWidget window;
    QWidget* viewport = new QWidget(&window);
    QWidget* content = new QWidget(viewport);
    QList<QLabel*> labels;
    std::unique_ptr<QPointingDevice> touchScreen{QTest::createTouchDevice()};
    std::unique_ptr<PinchZoom> zoom;
    quint64 wheelTime = 0;
};

}  // namespace

TEST_F(PinchZoomTest, ContentFillsTheViewportAtRestAndRunsNoFrameStep) {
    EXPECT_EQ(content->geometry(), QRect(0, 0, 600, 400));
    EXPECT_FALSE(zoom->HasFrameStep());
    loop.runFrames(3);
    EXPECT_FALSE(zoom->HasFrameStep());
}

TEST_F(PinchZoomTest, SpreadingTheFingersZoomsByTheirDistanceRatioClampedToTheLimits) {
    // With a start of 100, a distance of 350 gives 3.5. The last two cases hit the limits: 1200
    // would give 12 and is held at 10, 50 would give 0.5 and is held at 1.
    const struct {
        int to;  // finger distance after the move; it starts at 100
        qreal target;
    } cases[] = {{200, 2.0}, {350, 3.5}, {1200, 10.0}, {50, 1.0}};
    for (const auto& c : cases) {
        // A pinch builds on the zoom it starts from, so each case has to begin at 1 again.
        zoom->Reset();
        pinch({250, 200}, {350, 200}, {300 - c.to / 2, 200}, {300 + c.to / 2, 200});
        EXPECT_TRUE(zoom->IsPinching());
        EXPECT_NEAR(zoom->CurrentZoom(), c.target, 1e-9) << "to " << c.to;
        release({300 - c.to / 2, 200}, {300 + c.to / 2, 200});
        loop.runFrames(3);
        EXPECT_FALSE(zoom->IsPinching());
    }
}

TEST_F(PinchZoomTest, PinchingTogetherFromAZoomStopsAtTheDesignSize) {
    pinch({200, 200}, {400, 200}, {100, 200}, {500, 200});  // 200 → 400: zoom 2
    release({100, 200}, {500, 200});
    ASSERT_TRUE(settle());
    EXPECT_DOUBLE_EQ(zoom->Scale(), 2.0);

    // The second pinch starts from zoom 2: a third of the distance would be 2/3.
    pinch({150, 200}, {450, 200}, {250, 200}, {350, 200});
    EXPECT_DOUBLE_EQ(zoom->CurrentZoom(), 1.0);
    release({250, 200}, {350, 200});
    ASSERT_TRUE(settle());
    EXPECT_EQ(content->geometry(), QRect(0, 0, 600, 400));
}

TEST_F(PinchZoomTest, TwoFingersAtOnePointStartNoPinch) {
    // The starting distance is zero, so it yields no ratio, and the move to two pixels apart does
    // not begin a pinch either.
    pinch({300, 200}, {300, 200}, {300, 200}, {302, 200});
    EXPECT_FALSE(zoom->IsPinching());
    EXPECT_DOUBLE_EQ(zoom->CurrentZoom(), 1.0);
    // Once they are apart, the pinch starts from there.
    QTest::touchEvent(viewport, touchScreen.get()).move(0, {250, 200}).move(1, {350, 200});
    // This frame only fixes the new starting distance of 100; the move to 200 after it gives zoom
    // 2.
    loop.runFrames(1);
    EXPECT_TRUE(zoom->IsPinching());
    QTest::touchEvent(viewport, touchScreen.get()).move(0, {200, 200}).move(1, {400, 200});
    loop.runFrames(1);
    EXPECT_DOUBLE_EQ(zoom->CurrentZoom(), 2.0);
}

TEST_F(PinchZoomTest, TheScaleEasesTowardsTheTargetSettlesAndTheStepEnds) {
    pinch({250, 200}, {350, 200}, {150, 200}, {450, 200});  // zoom 3
    release({150, 200}, {450, 200});
    // One frame has run since the target became 3, and release() ran none, so the scale has to lie
    // strictly between 1 and 3.
    const qreal first = zoom->Scale();
    // One frame moves a sixth of the way (10 per second at 60 frames per second).
    EXPECT_GT(first, 1.0);
    EXPECT_LT(first, 3.0);
    loop.runFrames(1);
    EXPECT_GT(zoom->Scale(), first);
    ASSERT_TRUE(settle(120)) << "still animating at " << zoom->Scale();
    // Steps that cover a share of the remaining way only approach the target, so the exact 3 needs
    // a final jump onto it.
    EXPECT_DOUBLE_EQ(zoom->Scale(), 3.0);
    loop.runFrames(10);
    EXPECT_DOUBLE_EQ(zoom->Scale(), 3.0);
    EXPECT_EQ(content->size(), QSize(1800, 1200));
}

TEST_F(PinchZoomTest, ThePointBetweenTheFingersStaysUnderThemWhileZooming) {
    // Away from the viewport's middle at (300, 200), so a zoom around the middle would be noticed.
    // The fingers go from 120 to 300 apart, which gives 2.5.
    const QPoint centre(420, 130);
    const QPointF designPoint = designAt(centre);
    pinch(centre - QPoint(60, 0), centre + QPoint(60, 0), centre - QPoint(150, 0),
          centre + QPoint(150, 0));
    for (int frame = 0; frame < 10; ++frame) {
        loop.runFrames(1);
        const QPointF shown = shownAt(designPoint);
        // Widgets sit on whole pixels, so the point may be off by a little rounding.
        EXPECT_NEAR(shown.x(), centre.x(), 1.5) << "frame " << frame;
        EXPECT_NEAR(shown.y(), centre.y(), 1.5) << "frame " << frame;
    }
    release(centre - QPoint(150, 0), centre + QPoint(150, 0));
    ASSERT_TRUE(settle());
    EXPECT_DOUBLE_EQ(zoom->Scale(), 2.5);
    EXPECT_NEAR(shownAt(designPoint).x(), centre.x(), 1.5);
    EXPECT_NEAR(shownAt(designPoint).y(), centre.y(), 1.5);
}

TEST_F(PinchZoomTest, ZoomedContentIsLaidOutLargerNotScaledAsAPicture) {
    pinch({250, 200}, {350, 200}, {200, 200}, {400, 200});
    release({200, 200}, {400, 200});
    ASSERT_TRUE(settle());
    for (QLabel* label : labels) {
        EXPECT_EQ(label->font().pixelSize(), 32);
    }
    EXPECT_EQ(content->layout()->contentsMargins(), QMargins(20, 20, 20, 20));

    // No frame runs after Reset(), so font and margins have to be back at once.
    zoom->Reset();
    EXPECT_EQ(labels.first()->font().pixelSize(), 16);
    EXPECT_EQ(content->layout()->contentsMargins(), QMargins(10, 10, 10, 10));
}

TEST_F(PinchZoomTest, AWheelNotchZoomsByATenthAroundTheMouse) {
    // Up to zoom 2 first, then one notch: 2 × 1.1.
    pinch({250, 200}, {350, 200}, {200, 200}, {400, 200});
    release({200, 200}, {400, 200});
    ASSERT_TRUE(settle());

    const QPoint mouse(150, 300);
    const QPointF designPoint = designAt(mouse);
    wheel(mouse, 120);
    // The wheel alone has to start the frame step again after it had ended; the frame that follows
    // reads the notch.
    EXPECT_TRUE(zoom->HasFrameStep());
    loop.runFrames(1);
    EXPECT_NEAR(zoom->CurrentZoom(), 2.2, 1e-9);
    ASSERT_TRUE(settle());
    EXPECT_NEAR(shownAt(designPoint).x(), mouse.x(), 1.5);
    EXPECT_NEAR(shownAt(designPoint).y(), mouse.y(), 1.5);

    // Thirty notches in one event make the factor negative, so the clamp also has to catch 2.2 ×
    // -2 = -4.4.
    wheel(mouse, -120 * 30);
    loop.runFrames(1);
    EXPECT_DOUBLE_EQ(zoom->CurrentZoom(), 1.0);  // 2.2 × (1 − 3) clamps at 1
}

TEST_F(PinchZoomTest, ZoomedTextIsDrawnAtItsZoomedSizeAsSharpAsTextOfThatSize) {
    pinch({250, 200}, {350, 200}, {150, 200}, {450, 200});  // zoom 3
    release({150, 200}, {450, 200});
    ASSERT_TRUE(settle());
    QLabel* zoomed = labels.first();

    // The same text set at 48 pixels from the start, in a label of the same size.
    QLabel reference(zoomed->text());
    QFont font = reference.font();
    font.setPixelSize(48);
    reference.setFont(font);
    // Palette and size are taken over so that the two labels differ only in how their text came to
    // 48 pixels.
    reference.setPalette(zoomed->palette());
    reference.resize(zoomed->size());
    // QImage also compares the format, so both pictures are brought to the same one first.
    const QImage expected = reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = zoomed->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown == expected) << "the zoomed text differs from text set at its size";
}

TEST_F(PinchZoomTest, ATapBeforeThePinchDoesNotDelayItsStart) {
    // The finger is down and up again with no frame in between. The pinch after it must still
    // count from its first frame, so 100 to 200 gives the full 2.
    QTest::touchEvent(viewport, touchScreen.get()).press(5, {100, 100});
    QTest::touchEvent(viewport, touchScreen.get()).release(5, {100, 100});
    ASSERT_TRUE(settle());
    pinch({250, 200}, {350, 200}, {200, 200}, {400, 200});
    EXPECT_DOUBLE_EQ(zoom->CurrentZoom(), 2.0);
}

TEST_F(PinchZoomTest, AWheelOutsideTheViewportDoesNotZoom) {
    auto* beside = new QWidget(&window);
    // The viewport ends at y 450, so this strip from 460 on lies wholly below it.
    beside->setGeometry(0, 460, 800, 40);
    beside->show();
    touch.watch(&window);  // the touch area reaches beyond the viewport
    QWheelEvent event(QPointF(10, 10), beside->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(beside, &event);
    // Two fingers wake the zoom, which then reads the frame with that wheel movement in it.
    QTest::touchEvent(viewport, touchScreen.get()).press(0, {250, 200}).press(1, {350, 200});
    loop.runFrames(1);
    EXPECT_DOUBLE_EQ(zoom->CurrentZoom(), 1.0);
}

TEST_F(PinchZoomTest, TwoFingersMovingTogetherPanTheZoomedContentWithThem) {
    const QPoint centre(300, 200);
    const QPointF designPoint = designAt(centre);
    pinch({250, 200}, {350, 200}, {200, 200}, {400, 200});  // zoom 2, fingers stay down
    // Lets the scale reach 2 while the fingers stay down, so the later shift comes from panning
    // and not from easing.
    loop.runFrames(60);
    ASSERT_DOUBLE_EQ(zoom->Scale(), 2.0);
    const QPoint moved(-120, -60);
    // Both fingers move by the same amount and stay 200 apart, so the zoom holds. The content,
    // 1200×800, goes from about (-300, -200) to (-420, -260) and still covers the viewport.
    QTest::touchEvent(viewport, touchScreen.get())
        .move(0, QPoint(200, 200) + moved)
        .move(1, QPoint(400, 200) + moved);
    loop.runFrames(1);
    EXPECT_DOUBLE_EQ(zoom->CurrentZoom(), 2.0);
    EXPECT_NEAR(shownAt(designPoint).x(), centre.x() + moved.x(), 1.5);
    EXPECT_NEAR(shownAt(designPoint).y(), centre.y() + moved.y(), 1.5);
}

TEST_F(PinchZoomTest, AnotherContentStartsAtTheDesignSizeAndTheFirstGoesBackToIt) {
    pinch({250, 200}, {350, 200}, {200, 200}, {400, 200});
    release({200, 200}, {400, 200});
    ASSERT_TRUE(settle());
    auto* next = new QWidget(viewport);
    zoom->SetContent(next);
    EXPECT_EQ(zoom->Content(), next);
    EXPECT_DOUBLE_EQ(zoom->CurrentZoom(), 1.0);
    // No frame runs after SetContent(), so the old content has to be back at its design size
    // immediately.
    EXPECT_EQ(labels.first()->font().pixelSize(), 16);
    EXPECT_EQ(content->geometry(), QRect(0, 0, 600, 400));
    EXPECT_EQ(next->geometry(), QRect(0, 0, 600, 400));
}
