/*
 * Drives the form window with synthetic touches and checks that one finger scrolls the page, two
 * fingers zoom it, and a tap still answers a question. The fixture opens the window for each test,
 * and openForm() then loads a questionnaire whose first page is taller than the view. The helpers
 * take positions in viewport pixels and run frames between touches, so a drag is spread over time
 * as a real one is. Results are read from the page's scroll bar, the page display and the
 * collected answers, with settle() for positions an animation may still change.
 */
#include "app/mainwindow.h"
#include "app/patientround.h"
#include "engine/loadui.h"
#include "engine/modules/windowmodule.h"
#include "platform/ui/touch/pinchzoom.h"
#include "platform/ui/touch/touchscrolling.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/formhost/formzoom.h"
#include "screens/formhost/seitenanzahlanzeige.h"

#include "formwindowtest.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TouchScrollTest : public FormWindowTest {
protected:
    void SetUp() override {
        FormWindowTest::SetUp();
        // A failed ASSERT leaves only the function it stands in. This wrapper makes SetUp() stop
        // as well when openWindow() fails, so the steps after a failure do not run on a missing
        // window.
        ASSERT_NO_FATAL_FAILURE(openWindow());
    }

    // A first page taller than the view, as the practice's questionnaire has at this size.
    void openForm() {
        ASSERT_NO_FATAL_FAILURE(receiveForm(request(), questionnaire()));
        // The limits fit the drags in the tests: they scroll by up to 300 px and expect exactly
        // that from the bar, and fingers land as low as y 470, which must lie inside the view.
        ASSERT_GT(bar()->maximum(), 400);
        ASSERT_EQ(bar()->value(), 0);
        ASSERT_GE(viewport()->height(), 500);
    }

    // Until a flick or the zoom's animation has come to rest.
    void settle() {
        // The limit of 600 frames turns an animation that never ends into a failed assertion below
        // instead of a hanging test.
        for (int i = 0; i < 600 && (scrolling().HasFrameStep() || zoom().HasFrameStep()); ++i)
            frames(1);
        ASSERT_FALSE(scrolling().HasFrameStep());
        ASSERT_FALSE(zoom().HasFrameStep());
    }

    // One finger from `from` to `to` (viewport pixels) in `steps` moves a frame apart;
    // `hold` frames still before it lifts (enough of them and it lifts without a flick).
    void drag(QPoint from, QPoint to, int steps = 4, int hold = 10) {
        touches().press(0, w(from));
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            // Multiplying before dividing makes the last step land exactly on `to`. From y 450 to
            // 150 in 4 steps the finger passes 375, 300, 225 and 150.
            touches().move(0, w(from + (to - from) * i / steps));
            frames(1);
        }
        frames(hold);
        touches().release(0, w(to));
        frames(1);
    }
    void tap(QWidget* widget) {
        const QPoint at = inViewport(widget);
        ASSERT_TRUE(viewport()->rect().contains(at));
        // The widget must be the topmost one at that point. Otherwise the touch would go to
        // whatever covers it and the test would blame the wrong thing.
        ASSERT_EQ(window->childAt(w(at)), widget);
        tapAt(at);
    }

    TouchScrolling& scrolling() { return window->touchScrolling(); }
    PinchZoom& zoom() { return window->formZoom().Zoom(); }
    SeitenAnzahlAnzeige& anzeige() { return window->patientRound().Anzeige(); }
    QScrollBar* bar() { return pageScroll()->verticalScrollBar(); }

    // The Ja buttons of the page shown, top to bottom.
    QList<QAbstractButton*> jaOnPage() {
        QList<QAbstractButton*> found;
        for (WindowModule* module : yesNoOnPage())
            found.append(module->ja());
        return found;
    }
    bool inView(QWidget* widget) { return viewport()->rect().contains(inViewport(widget)); }
};

}  // namespace

TEST_F(TouchScrollTest, AFingerDragsThePageUpAndATapAfterwardsAnswersTheQuestionUnderIt) {
    openForm();
    const QList<QAbstractButton*> ja = jaOnPage();
    ASSERT_FALSE(ja.isEmpty());
    QAbstractButton* belowTheFold = nullptr;
    // Picks the lowest Ja that is out of view but less than 250 px under the bottom edge. The 300
    // px drag below then lifts it at least 50 px into the view, where it can be tapped.
    for (QAbstractButton* button : ja)
        if (!inView(button) && inViewport(button).y() < viewport()->height() + 250)
            belowTheFold = button;
    ASSERT_NE(belowTheFold, nullptr) << "no question just below the fold";

    // Lifted after holding still, the page stays where the finger left it.
    drag(QPoint(600, 450), QPoint(600, 150));
    // The bar moves by the finger's whole way, 450 - 150 = 300, so the stretch before the drag was
    // recognised is not lost.
    EXPECT_EQ(bar()->value(), 300);
    EXPECT_FALSE(scrolling().HasFrameStep()) << "nothing runs once the finger is up";
    EXPECT_EQ(anzeige().CurrentPage(), 1);
    ASSERT_TRUE(inView(belowTheFold));

    const auto before = form().CollectAnswers();
    tap(belowTheFold);
    EXPECT_TRUE(belowTheFold->isChecked());
    for (QAbstractButton* other : ja)
        if (other != belowTheFold)
            EXPECT_FALSE(other->isChecked());
    EXPECT_NE(form().CollectAnswers(), before);
    EXPECT_EQ(bar()->value(), 300) << "a tap scrolls nothing";

    // And back down.
    drag(QPoint(600, 200), QPoint(600, 400));
    // The finger goes down by 200 px, which takes the bar from 300 back to 100.
    EXPECT_EQ(bar()->value(), 100);
}

TEST_F(TouchScrollTest, ADragThatStartsOnAJaScrollsAndAnswersNothing) {
    openForm();
    QAbstractButton* ja = jaOnPage().first();
    const auto before = form().CollectAnswers();
    const QPoint start = inViewport(ja);

    touches().press(0, w(start));
    frames(1);
    touches().move(0, w(start - QPoint(0, 100)));
    frames(1);
    EXPECT_TRUE(scrolling().IsDragging());
    // Once the drag has begun, the button must no longer count as pressed, or lifting the finger
    // could still answer the question.
    EXPECT_FALSE(ja->isDown());
    touches().move(0, w(start - QPoint(0, 150)));
    // Holding still for ten frames keeps the lift from starting a flick, so the bar can be
    // compared with exactly 150 afterwards.
    frames(10);
    touches().release(0, w(start - QPoint(0, 150)));
    frames(2);

    EXPECT_EQ(bar()->value(), 150);
    EXPECT_FALSE(ja->isChecked());
    EXPECT_EQ(form().CollectAnswers(), before);
}

TEST_F(TouchScrollTest, AMostlyVerticalDragScrollsAndAMostlyHorizontalOneTurnsThePage) {
    openForm();
    // Each row gives the page to start on, the finger's way, whether the bar may move, and the
    // page expected at the end. Dragging left goes to the next page, dragging right to the one
    // before. The third row pulls down with the bar already at 0, so nothing scrolls, and its 60
    // px sideways must not turn the page either.
    const struct {
        const char* what;
        int startPage;
        QPoint by;
        bool scrolls;
        int page;
    } cases[] = {
        {"straight up", 1, {0, -200}, true, 1},
        {"up and 70 px aside, past the swipe's 50", 1, {70, -200}, true, 1},
        {"down and aside at the top", 1, {-60, 200}, false, 1},
        {"left", 1, {-200, 0}, false, 2},
        {"left and a little up", 1, {-200, -60}, false, 2},
        {"right and a little down", 2, {200, 30}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        anzeige().GotoView(c.startPage);
        frames(2);
        // The bar is reset before the spy is created, so the reset itself is not counted as
        // scrolling.
        bar()->setValue(0);
        QSignalSpy scrolled(bar(), &QScrollBar::valueChanged);

        drag(QPoint(600, 400), QPoint(600, 400) + c.by);

        EXPECT_EQ(anzeige().CurrentPage(), c.page);
        // Any change of value counts, even one that is undone before the drag ends. Comparing only
        // the final value would miss that.
        EXPECT_EQ(!scrolled.isEmpty(), c.scrolls);
        if (c.scrolls)
            EXPECT_EQ(bar()->value(), -c.by.y());
    }
}

TEST_F(TouchScrollTest, AFlickRunsOnAfterTheFingerLiftsAndStopsAtTheEndWithoutBouncing) {
    openForm();
    const QRect viewGeometry = viewport()->geometry();
    // Lifted while moving fast: the page goes on, slowing down.
    touches().press(0, w(QPoint(600, 450)));
    frames(1);
    // Two moves of 60 px, one frame apart, and no pause before the lift: the bar stands at 120 and
    // the finger still has speed.
    for (const int y : {390, 330}) {
        touches().move(0, w(QPoint(600, y)));
        frames(1);
    }
    touches().release(0, w(QPoint(600, 330)));
    const int lifted = bar()->value();
    EXPECT_EQ(lifted, 120);
    ASSERT_TRUE(scrolling().IsFlicking());
    frames(5);
    const int after5 = bar()->value();
    EXPECT_GT(after5, lifted);
    frames(5);
    EXPECT_GT(bar()->value() - after5, 0);
    // Both distances cover five frames, so the shorter second one means a lower speed.
    EXPECT_LT(bar()->value() - after5, after5 - lifted) << "slowing down";

    // A finger on the moving page stops it where it is.
    touches().press(0, w(QPoint(600, 300)));
    frames(1);
    // Read one frame after the touch, then compared five frames later: a flick still running would
    // have moved the bar on.
    const int stopped = bar()->value();
    frames(5);
    EXPECT_EQ(bar()->value(), stopped);
    touches().release(0, w(QPoint(600, 300)));
    frames(1);
    EXPECT_FALSE(scrolling().HasFrameStep());

    // Hard flicks towards the end: it stops there and stays there.
    QSignalSpy moves(bar(), &QScrollBar::valueChanged);
    for (int i = 0; i < 6 && bar()->value() < bar()->maximum(); ++i) {
        // Two moves of 150 px and no hold give a fast flick. One may not reach the end, so up to
        // six follow, each left to come to rest before the next.
        drag(QPoint(600, 470), QPoint(600, 170), 2, 0);
        settle();
    }
    EXPECT_EQ(bar()->value(), bar()->maximum());
    // Checks the values on the way too, since an overshoot that springs back would not show in the
    // final position.
    for (const QList<QVariant>& value : moves)
        EXPECT_LE(value.first().toInt(), bar()->maximum());
    frames(10);
    EXPECT_EQ(bar()->value(), bar()->maximum());
    EXPECT_EQ(viewport()->geometry(), viewGeometry) << "the view itself never moves";
}

TEST_F(TouchScrollTest, ASecondFingerHandsOverToTheZoomWithoutAScrollJump) {
    openForm();
    const QPoint first(500, 300), second(700, 300);
    touches().press(0, w(first + QPoint(0, 100)));
    frames(1);
    touches().move(0, w(first));
    frames(1);
    ASSERT_EQ(bar()->value(), 100);

    // The second finger lands: the drag ends where it was.
    touches().move(0, w(first)).press(1, w(second));
    frames(1);
    EXPECT_EQ(bar()->value(), 100);
    EXPECT_FALSE(scrolling().IsDragging());
    EXPECT_TRUE(zoom().IsPinching());

    // Apart from 200 to 240 px: zoom 1.2. The second finger lifts, the first stays down.
    touches().move(0, w(first - QPoint(20, 0))).move(1, w(second + QPoint(20, 0)));
    frames(1);
    EXPECT_NEAR(zoom().CurrentZoom(), 1.2, 1e-9);
    touches().move(0, w(first - QPoint(20, 0))).release(1, w(second + QPoint(20, 0)));
    frames(60);
    ASSERT_DOUBLE_EQ(zoom().Scale(), 1.2);
    // The zoom may shift both bars, so the values to compare with are taken after it has come to
    // rest and not from before the pinch.
    const int zoomed = bar()->value();
    const int sideways = pageScroll()->horizontalScrollBar()->value();

    // The finger left behind scrolls nothing, and nothing jumps when it lifts.
    touches().move(0, w(first - QPoint(20, 150)));
    // The remaining finger has moved up by 150 px, far enough to scroll if it were taken for a new
    // drag.
    frames(2);
    touches().release(0, w(first - QPoint(20, 150)));
    settle();
    EXPECT_EQ(bar()->value(), zoomed);
    EXPECT_EQ(pageScroll()->horizontalScrollBar()->value(), sideways);
    EXPECT_DOUBLE_EQ(zoom().Scale(), 1.2);
    EXPECT_EQ(anzeige().CurrentPage(), 1);

    // Zoomed, one finger still scrolls up and down only.
    drag(QPoint(600, 450), QPoint(600, 250));
    // The bar follows the finger in screen pixels: 200 px of drag are 200 on the bar at zoom 1.2
    // too.
    EXPECT_EQ(bar()->value(), zoomed + 200);
    EXPECT_EQ(pageScroll()->horizontalScrollBar()->value(), sideways);
}

TEST_F(TouchScrollTest, TheIntroductionOverThePagesScrollsItsOwnText) {
    QString text;
    // Eighty lines make the text taller than its scroll area. Each ends in a backslash and the
    // letter n, as two characters, not in a line break.
    for (int i = 1; i <= 80; ++i)
        text += QStringLiteral("Zeile %1 der Einleitung\\n").arg(i);
    ASSERT_TRUE(
        window->anamneseScreen().ShowForm(request(), questionnaire(), text, QString(), false));
    window->anamneseScreen().show();
    frames(3);
    auto* intro = window->anamneseScreen().EinfuehrungsText()->findChild<QScrollArea*>(
        QStringLiteral("einfuehrungScroll"));
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(intro->isVisible());
    ASSERT_GT(intro->verticalScrollBar()->maximum(), 200);
    // drag() expects pixels of the page's viewport, so the centre of the introduction is converted
    // by way of global coordinates.
    const QPoint from = viewport()->mapFromGlobal(
        intro->viewport()->mapToGlobal(intro->viewport()->rect().center()));

    drag(from, from - QPoint(0, 150));

    EXPECT_EQ(intro->verticalScrollBar()->value(), 150);
    EXPECT_EQ(bar()->value(), 0) << "the pages below stay";
}
