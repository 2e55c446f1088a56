/*
 * Checks a control that sets a text column to half the width of a canvas less 25 pixels, and does
 * so again when the screen turns. The fixture holds a window filled by the canvas, an orientation
 * watch on that window and a frame loop that the tests run by hand. After a turn the new width is
 * expected once the loop has run a frame. The parameterized tests run for both WidthControl and
 * WidthControlNew, while the last one looks at the waiting step of the new variant.
 */
#include "platform/frameloop.h"
#include "platform/ui/layout/orientationwatch.h"
#include "platform/ui/layout/widthcontrol.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

enum class Variant { Plain, New };

class WidthControlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        canvas->setObjectName(QStringLiteral("Canvas"));
        auto* layout = new QVBoxLayout(&window);
        // Without margins the canvas is as wide as the window, so a width of 1000 gives 1000 / 2 -
        // 25 = 475.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(canvas);
        text->setWordWrap(true);
        resize(1000, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void resize(int width, int height) {
        window.resize(width, height);
        // Lets the layout pass the new size on to the canvas before a frame is run.
        QApplication::processEvents();
    }

    FrameLoop loop;
    QWidget window;
    QWidget* canvas = new QWidget;
    QLabel* text = new QLabel(QStringLiteral("Einführungstext der Praxis"), canvas);
    // Members are built in the order they are declared, so the window must stand above the watch
    // that is given its address.
    OrientationWatch orientation{&window};
};

class WidthControlTest : public WidthControlFixture, public ::testing::WithParamInterface<Variant> {
protected:
    // Builds the variant named by the test parameter, behind a pointer to WidthControl. The parts
    // point into the fixture, so the control must not outlive it; the tests keep it in a local
    // variable.
    std::unique_ptr<WidthControl> make(QWidget* root) {
        const WidthControl::Parts parts{text, root, &orientation, &loop};
        if (GetParam() == Variant::New) {
            return std::make_unique<WidthControlNew>(parts);
        }
        return std::make_unique<WidthControl>(parts);
    }
};

}  // namespace

TEST_P(WidthControlTest, TheColumnIsHalfTheCanvasLess25AndFollowsATurnWithinAFrame) {
    const auto control = make(&window);
    // Already set when the control is made, with no frame run.
    EXPECT_EQ(text->width(), 475);

    resize(600, 1000);  // turned to portrait
    loop.runFrames(1);
    // 600 / 2 - 25 = 275; after the turn back below it is 1280 / 2 - 25 = 615.
    EXPECT_EQ(text->width(), 275);

    resize(1280, 800);  // and back to landscape, on a larger screen
    loop.runFrames(1);
    EXPECT_EQ(text->width(), 615);
}

// The app makes its behaviours before its window gets the screen's size and is shown.
TEST_P(WidthControlTest, MadeBeforeTheWindowIsShownTheColumnFollowsTheShownCanvas) {
    QWidget later;
    auto* laterCanvas = new QWidget;
    laterCanvas->setObjectName(QStringLiteral("Canvas"));
    auto* layout = new QVBoxLayout(&later);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(laterCanvas);
    // Moves the label out of the fixture's canvas, so it is now deleted with `later`. The control
    // is declared after `later` and so is gone before that happens.
    text->setParent(laterCanvas);
    OrientationWatch laterOrientation{&later};
    const WidthControl::Parts parts{text, &later, &laterOrientation, &loop};
    const std::unique_ptr<WidthControl> control = GetParam() == Variant::New
                                                      ? std::make_unique<WidthControlNew>(parts)
                                                      : std::make_unique<WidthControl>(parts);
    later.resize(1280, 800);
    later.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&later));
    loop.runFrames(1);
    EXPECT_EQ(text->width(), 615);
}

// The introduction's column lies in a scroll view inside a box that takes the size it asks for.
TEST_P(WidthControlTest, AColumnInsideAScrollViewIsShownWhole) {
    auto* box = new QWidget(canvas);
    auto* boxLayout = new QVBoxLayout(box);
    auto* scroll = new QScrollArea(box);
    scroll->setWidgetResizable(true);
    // With no way to scroll sideways, a column wider than the viewport would be cut off.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->addWidget(text);
    scroll->setWidget(inner);
    boxLayout->addWidget(scroll);
    box->show();
    const auto control = make(&window);
    QApplication::processEvents();
    // The box lies in no layout; this gives it the size its contents ask for, now that the column
    // has its width.
    box->adjustSize();
    EXPECT_EQ(text->width(), 475);
    const QWidget* viewport = scroll->viewport();
    // Mapping the column's right edge into the viewport takes in the inner layout's left margin as
    // well as the width.
    EXPECT_LE(text->mapTo(viewport, QPoint(text->width(), 0)).x(), viewport->width());
}

TEST_P(WidthControlTest, AResizeThatKeepsTheOrientationKeepsTheWidth) {
    const auto control = make(&window);
    // Still landscape. Worked out anew, the width would be 1200 / 2 - 25 = 575.
    resize(1200, 700);
    loop.runFrames(2);
    EXPECT_EQ(text->width(), 475);
}

TEST_P(WidthControlTest, WithoutACanvasTheWidthIsLeftAlone) {
    text->setFixedWidth(123);
    auto* elsewhere = new QWidget(&window);
    const auto control = make(elsewhere);
    EXPECT_EQ(control->ColumnWidth(), -1);
    resize(600, 1000);
    loop.runFrames(1);
    EXPECT_EQ(text->width(), 123);
}

INSTANTIATE_TEST_SUITE_P(BothVariants, WidthControlTest,
                         ::testing::Values(Variant::Plain, Variant::New), [](const auto& info) {
                             // gtest makes these part of the test names and takes only letters,
                             // digits and underscores there.
                             return info.param == Variant::New ? "WidthControlNew" : "WidthControl";
                         });

TEST_F(WidthControlFixture, TheNewVariantChecksInAStepThatWaitsTheCheckDelayBeforeItEnds) {
    WidthControlNew control({text, &window, &orientation, &loop});
    EXPECT_FALSE(control.IsWaiting());
    resize(600, 1000);
    EXPECT_EQ(text->width(), 475);  // the step runs on the next frame
    loop.runFrames(1);
    EXPECT_EQ(text->width(), 275);
    // The width is set early in the step, which then goes on waiting for CheckDelay.
    EXPECT_TRUE(control.IsWaiting());
    // Two frames more than the delay, so the result does not depend on where within a frame the
    // delay runs out.
    loop.advance(WidthControl::CheckDelay + 2 * FrameLoop::kFrameSeconds);
    EXPECT_FALSE(control.IsWaiting());
    EXPECT_EQ(text->width(), 275);
}
