#include "test_pagenavigationrig.h"

namespace {

// The same screen at a given width.
class PageIndicatorWidthTest : public PageNavigationTest {
protected:
    // Whether `inner` lies within `outer`'s rectangle, both seen from `outer`.
    static bool Within(const QWidget* inner, const QWidget* outer) {
        const QRect rect(inner->mapTo(outer, QPoint(0, 0)), inner->size());
        return outer->rect().contains(rect);
    }
};

}  // namespace

TEST_F(PageIndicatorWidthTest, TheDotsNeverWidenTheScreenAndTheCounterSaysHowManyPages) {
    const int widths[] = {600, 2560};
    const int pageCounts[] = {1, 2, 17, 40, 100};
    for (const int width : widths) {
        for (const int pages : pageCounts) {
            SCOPED_TRACE(testing::Message() << pages << " pages at " << width << " px");
            screen.resize(width, 800);
            Build(pages);
            EXPECT_LE(screen.minimumSizeHint().width(), width);
            EXPECT_EQ(screen.width(), width);
            const QList<QWidget*> bar = {nav.back, nav.forward, nav.send, nav.counter,
                                         nav.pageCount};
            for (QWidget* widget : bar) {
                EXPECT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
                EXPECT_TRUE(Within(widget, &screen)) << widget->objectName().toStdString();
            }
            EXPECT_EQ(nav.counter->text(), QStringLiteral("1"));
            EXPECT_EQ(nav.pageCount->text(), QStringLiteral("von %1").arg(pages));

            // Turning to the last page and back moves nothing in the bar.
            const QRect row = nav.dots->geometry();
            const bool shown = control->DotsShown();
            anzeige->GotoView(pages);
            QApplication::processEvents();
            EXPECT_EQ(nav.dots->geometry(), row);
            EXPECT_EQ(control->DotsShown(), shown);
            EXPECT_TRUE(Within(nav.counter, &screen));
            anzeige->GotoView(1);
            QApplication::processEvents();

            const QList<KugelAnzeige*> dots = control->kugeln();
            ASSERT_EQ(dots.size(), pages);
            const int rowWidth = nav.dots->width();
            const int gaps = (pages - 1) * nav.dots->layout()->spacing();
            const int design = dots.first()->DesignSize().width();
            if (!control->DotsShown()) {
                // Only when even the smallest dots would not fit.
                EXPECT_GT(pages * SeitenanzeigeControl::kSmallestDot + gaps, rowWidth);
                for (KugelAnzeige* dot : dots) {
                    EXPECT_FALSE(dot->widget()->isVisible());
                }
                continue;
            }
            const int size = control->DotSize();
            EXPECT_GE(size, SeitenanzeigeControl::kSmallestDot);
            EXPECT_LE(size, design);
            // The largest dots that fit: one pixel more would not, unless they are full size.
            EXPECT_TRUE(size == design || pages * (size + 1) + gaps > rowWidth);
            int previousRight = -1;
            for (KugelAnzeige* dot : dots) {
                EXPECT_TRUE(dot->widget()->isVisible());
                EXPECT_TRUE(Within(dot->widget(), nav.dots));
                EXPECT_EQ(dot->widget()->width(), size);
                // The dot's image shrinks with it: none is cut by its dot.
                const auto* image = dot->widget()->findChild<QLabel*>(QStringLiteral("Punkt"));
                ASSERT_NE(image, nullptr);
                EXPECT_TRUE(Within(image, dot->widget()));
                EXPECT_GT(image->width(), 0);
                EXPECT_GT(dot->widget()->x(), previousRight);
                previousRight = dot->widget()->geometry().right();
            }
        }
    }
}

TEST_F(PageIndicatorWidthTest, FewPagesOnAWideScreenShowFullSizeDotsAndManyOnANarrowOneNone) {
    screen.resize(2560, 800);
    Build(17);
    EXPECT_TRUE(control->DotsShown());
    EXPECT_EQ(control->DotSize(), control->kugeln().first()->DesignSize().width());
    screen.resize(600, 800);
    Build(100);
    EXPECT_FALSE(control->DotsShown());
    // Turned to a wide screen, the same form shows its dots again, now shrunk to fit.
    screen.resize(2560, 800);
    QApplication::processEvents();
    EXPECT_TRUE(control->DotsShown());
    EXPECT_LT(control->DotSize(), control->kugeln().first()->DesignSize().width());
}

// Dots that could not be seen even at their smallest are not made before the first frame.
TEST_F(PageIndicatorWidthTest, DotsTooManyToSeeComeAfterTheFirstFrameAndFollowThePage) {
    screen.resize(600, 800);
    screen.show();
    builder->InstantiateUI(PagesDocument(100));
    EXPECT_TRUE(control->kugeln().isEmpty());
    EXPECT_FALSE(control->DotsShown());
    anzeige->GotoView(7);
    QApplication::processEvents();
    ASSERT_EQ(control->kugeln().size(), 100);
    EXPECT_FALSE(control->DotsShown());
    EXPECT_EQ(HighlightedDot(), 7);

    // The next form's dots fit: they are there at once, and nothing of the former comes late.
    builder->InstantiateUI(PagesDocument(5));
    EXPECT_EQ(control->kugeln().size(), 5);
    EXPECT_TRUE(control->DotsShown());
    QApplication::processEvents();
    EXPECT_EQ(control->kugeln().size(), 5);
    EXPECT_EQ(HighlightedDot(), 1);
}

TEST_F(PageNavigationTest, TheEdgesOfTheFormClampAndSetArrowsDotsTitleAndSendButton) {
    using Act = std::function<void(SeitenAnzahlAnzeige&)>;
    const struct {
        const char* name;
        int pages;
        Act act;
        int page;
        // Expected values of ShownArrow. Back gives 1 on the first page and 0 on later ones;
        // forward gives 2 while there is a page ahead and 3 once the end is known.
        int backArrow;
        int forwardArrow;
        bool sendEnabled;
    } cases[] = {
        {"a fresh five-page form", 5, [](auto&) {}, 1, 1, 2, false},
        {"forward on the last page", 5,
         [](auto& a) {
             a.GotoView(5);
             a.SwitchView(1);
         },
         5, 0, 3, true},
        {"back on the first page", 5, [](auto& a) { a.SwitchView(-1); }, 1, 1, 2, false},
        {"GotoView(0)", 5, [](auto& a) { a.GotoView(0); }, 1, 1, 2, false},
        {"GotoView(-3)", 5, [](auto& a) { a.GotoView(-3); }, 1, 1, 2, false},
        {"GotoView(99)", 5, [](auto& a) { a.GotoView(99); }, 5, 0, 3, true},
        {"GotoView(3) then back", 5,
         [](auto& a) {
             a.GotoView(3);
             a.SwitchView(-1);
         },
         2, 0, 2, false},
        // A one-page form can be sent at once; its forward arrow looks usable until a step.
        {"a fresh one-page form", 1, [](auto&) {}, 1, 1, 2, true},
        {"an arrow press on a one-page form", 1, [](auto& a) { a.SwitchView(1); }, 1, 1, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case, so every action starts from page 1.
        Build(c.pages);
        c.act(*anzeige);
        EXPECT_EQ(anzeige->CurrentPage(), c.page);
        EXPECT_EQ(nav.counter->text(), QString::number(c.page));
        EXPECT_EQ(VisiblePage(), c.page);
        EXPECT_EQ(HighlightedDot(), c.page);
        EXPECT_EQ(title->text(), QStringLiteral("Seite %1").arg(c.page));
        EXPECT_EQ(anzeige->ShownArrow(SeitenAnzahlAnzeige::Back), c.backArrow);
        EXPECT_EQ(anzeige->ShownArrow(SeitenAnzahlAnzeige::Forward), c.forwardArrow);
        EXPECT_EQ(nav.send->isEnabled(), c.sendEnabled);
        EXPECT_EQ(control->kugeln().size(), c.pages);
        EXPECT_EQ(anzeige->GetSeiteanzahl(), c.pages);
    }
}

TEST_F(PageNavigationTest, TheArrowButtonsStepOnePageAndScrollThePageToItsTop) {
    Build(3);
    // Makes the page taller than the window so that the scroll bar gets a range. The events
    // processed next apply it; without them setValue(400) would be clamped to 0 and the check for
    // the top would prove nothing.
    viewport->setMinimumHeight(3000);
    QApplication::processEvents();
    scroll->verticalScrollBar()->setValue(400);
    QTest::mouseClick(nav.forward, Qt::LeftButton);
    EXPECT_EQ(anzeige->CurrentPage(), 2);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
    QTest::mouseClick(nav.back, Qt::LeftButton);
    EXPECT_EQ(anzeige->CurrentPage(), 1);
    // The dots not current keep the template's resting grey.
    EXPECT_EQ(control->kugeln()[1]->color(), QColor(0xb0, 0xb8, 0xc0));
}

TEST_F(PageNavigationTest, ASwipeTurnsOnePageOnlyBeyondTheThresholdAndOncePerTouch) {
    const struct {
        const char* name;
        // A turn needs more than 50 pixels from where the touch began, and one touch turns one
        // page. In the slow drag 870 is 30 pixels away and does nothing, 830 is 70 away and turns
        // to page 3, and the moves to 600 and 100 are ignored because the finger was never lifted.
        std::vector<TouchFrame> frames;
        int page;  // starting from page 2 of 5
    } cases[] = {
        {"left by 51 pixels: forward",
         {OneTouch(TouchPhase::Began, 500), OneTouch(TouchPhase::Moved, 449)},
         3},
        {"right by 51 pixels: back",
         {OneTouch(TouchPhase::Began, 500), OneTouch(TouchPhase::Moved, 551)},
         1},
        {"exactly 50 pixels: nothing",
         {OneTouch(TouchPhase::Began, 500), OneTouch(TouchPhase::Moved, 450),
          OneTouch(TouchPhase::Ended, 450)},
         2},
        {"a slow drag far beyond: one page",
         {OneTouch(TouchPhase::Began, 900), OneTouch(TouchPhase::Moved, 870),
          OneTouch(TouchPhase::Moved, 830), OneTouch(TouchPhase::Moved, 600),
          OneTouch(TouchPhase::Moved, 100), OneTouch(TouchPhase::Stationary, 100)},
         3},
        {"lifted and swiped again: the next page",
         {OneTouch(TouchPhase::Began, 900), OneTouch(TouchPhase::Moved, 700),
          OneTouch(TouchPhase::Ended, 700), OneTouch(TouchPhase::Began, 900),
          OneTouch(TouchPhase::Moved, 700)},
         4},
        {"a cancelled touch: nothing, and no latch left behind",
         {OneTouch(TouchPhase::Began, 500), OneTouch(TouchPhase::Cancelled, 300)},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(5);
        // Page 2 leaves room in both directions, so a wrong turn shows and is not hidden by the
        // clamp at an end.
        anzeige->GotoView(2);
        for (const TouchFrame& frame : c.frames) {
            // Swipe is called directly, without touch state or frame loop. Some cases end with the
            // finger still down, so the Began frame of the next case also has to clear what the
            // last touch left behind.
            anzeige->Swipe(frame);
        }
        EXPECT_EQ(anzeige->CurrentPage(), c.page);
    }
}

TEST_F(PageNavigationTest, NoSwipeWhileTheIntroductionIsShownOrTwoFingersAreDown) {
    Build(5);
    intro->show();
    anzeige->Swipe(OneTouch(TouchPhase::Began, 500));
    // 200 pixels to the left would turn the page if the introduction were hidden.
    anzeige->Swipe(OneTouch(TouchPhase::Moved, 300));
    EXPECT_EQ(anzeige->CurrentPage(), 1);

    intro->hide();
    TouchFrame two = OneTouch(TouchPhase::Began, 500);
    // The second finger is a copy of the first under another id. Both then go from 500 to 200, a
    // distance that would turn the page for a single finger.
    two.touches.append(two.touches.first());
    two.touches.last().id = 2;
    anzeige->Swipe(two);
    for (TouchPoint& point : two.touches) {
        point.phase = TouchPhase::Moved;
        point.position.setX(200);
    }
    anzeige->Swipe(two);
    EXPECT_EQ(anzeige->CurrentPage(), 1);
}

TEST_F(PageNavigationTest, AMouseDragAcrossTheFormTurnsThePageThroughTheFrameStep) {
    touch.watch(scroll);
    Build(3);
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    QWidget* target = scroll->viewport();
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(700, 200));
    QTest::mouseMove(target, QPoint(600, 200));
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(500, 200));
    loop.runFrames(4);
    EXPECT_EQ(anzeige->CurrentPage(), 2);

    // Once the form is gone the frame loop has nothing to do for the page counter.
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(700, 200));
    builder->ResetBoegenUI();
    EXPECT_FALSE(anzeige->HasFrameStep());
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(700, 200));
}

TEST_F(PageNavigationTest, AShownFormLeftAloneKeepsTheFrameLoopAsleep) {
    touch.watch(scroll);
    loop.startTimer();
    Build(5);
    anzeige->GotoView(3);
    QTest::qWait(50);
    EXPECT_FALSE(anzeige->HasFrameStep());
    EXPECT_FALSE(loop.isTimerActive());
    loop.stopTimer();
}

TEST_F(PageNavigationTest, TheSwipeStepLivesFromTouchDownUntilTheTouchHasEnded) {
    touch.watch(scroll);
    Build(3);
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    QWidget* target = scroll->viewport();
    const struct {
        const char* name;
        int endX;  // where the finger lifts, from 700
        int page;
    } cases[] = {
        {"a tap", 700, 1},
        {"a swipe to the left", 500, 2},
        {"a short drag", 680, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        anzeige->GotoView(1);
        ASSERT_FALSE(anzeige->HasFrameStep());
        QTest::mousePress(target, Qt::LeftButton, {}, QPoint(700, 200));
        EXPECT_TRUE(anzeige->HasFrameStep());
        loop.runFrames(2);
        EXPECT_TRUE(anzeige->HasFrameStep());  // still down
        QTest::mouseMove(target, QPoint(c.endX, 200));
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(c.endX, 200));
        loop.runFrames(4);
        EXPECT_EQ(anzeige->CurrentPage(), c.page);
        EXPECT_FALSE(anzeige->HasFrameStep());
    }
}

TEST_F(PageNavigationTest, ATouchOnAScreenWithoutAFormPutsNoStepOnTheLoop) {
    touch.watch(scroll);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    QTest::mousePress(scroll->viewport(), Qt::LeftButton, {}, QPoint(700, 200));
    EXPECT_FALSE(anzeige->HasFrameStep());
    QTest::mouseRelease(scroll->viewport(), Qt::LeftButton, {}, QPoint(700, 200));
}

TEST_F(PageNavigationTest, TheSendCaptionFollowsTheStoredPracticeColour) {
    Build(2);
    const QColor darkGrey = QColor::fromRgbF(0.2f, 0.2f, 0.2f, 1.0f);
    const QColor white = QColor::fromRgbF(1, 1, 1, 1);
    // For a grey the luma is its value over 255 whatever the channel weights, so 128 and 127 give
    // 0.502 and 0.498 and enclose the limit of one half. The last case repeats a bright colour on
    // page 1, where the disabled button keeps its white caption.
    const struct {
        const char* stored;
        bool lastPage;
        QColor caption;
    } cases[] = {
        {"#F0F0A0", true, darkGrey},  // bright
        {"#2A7F9E", true, white},     // dark
        {"#808080", true, darkGrey},  // luma 0.502
        {"#7F7F7F", true, white},     // luma 0.498
        {"#F0F0A0", false, white},    // disabled button
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        praxColor = QString::fromLatin1(c.stored);
        anzeige->GotoView(c.lastPage ? 2 : 1);
        loop.runFrames(1);
        // The colour the counter reports and the one in the button's palette are checked
        // separately, as they could drift apart.
        EXPECT_EQ(anzeige->SendCaptionColor(), c.caption);
        EXPECT_EQ(nav.send->palette().color(QPalette::ButtonText), c.caption);
    }
    // Without a stored colour the caption is left as it is.
    praxColor.clear();
    anzeige->SetSendCaptionWhite();
    // The last page enables the button, so the white seen below is not that of the disabled state
    // but what SetSendCaptionWhite left.
    anzeige->GotoView(2);
    loop.runFrames(1);
    EXPECT_EQ(anzeige->SendCaptionColor(), white);
}
