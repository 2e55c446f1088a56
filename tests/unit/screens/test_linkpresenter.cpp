/*
 * Checks that the four indicator states used here map to their named colours and that the
 * comparison keeps close shades apart. A green part of 0.92 differs from yellow's 235/255, about
 * 0.9216, by enough to count as another colour.
 */
#include "screens/linkview/linkcolors.h"

#include <gtest/gtest.h>

TEST(LinkColors, EachIndicatorStateHasItsColourAndNearColoursAreNotTheSame) {
    EXPECT_TRUE(LinkColors::same(LinkColors::of(IndicatorState::Red), LinkColors::red()));
    EXPECT_TRUE(LinkColors::same(LinkColors::of(IndicatorState::Yellow), LinkColors::yellow()));
    EXPECT_TRUE(LinkColors::same(LinkColors::of(IndicatorState::Green), LinkColors::green()));
    EXPECT_TRUE(LinkColors::same(LinkColors::of(IndicatorState::White), LinkColors::white()));
    EXPECT_EQ(LinkColors::yellow(), QColor::fromRgbF(1, 235.0f / 255, 4.0f / 255, 1));
    // Close to yellow is not yellow.
    EXPECT_FALSE(LinkColors::same(QColor::fromRgbF(1, 0.92f, 0.0157f, 1), LinkColors::yellow()));
}
