/*
 * Apply() with false keeps an element hidden even when its parent is shown afterwards, while true
 * lets it appear with the parent.
 */
#include "platform/ui/elements/deactivateme.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(DeactivateMe, FalseHidesTheElementAtStartAndTrueKeepsItShown) {
    QWidget screen;
    auto* hidden = new QWidget(&screen);
    auto* kept = new QWidget(&screen);
    DeactivateMe::Apply(hidden, false);
    DeactivateMe::Apply(kept, true);
    screen.show();
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(kept->isVisible());
}
