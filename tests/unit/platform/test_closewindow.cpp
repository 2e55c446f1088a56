/*
 * A mouse click on the button given to CloseWindow hides the panel but not its sibling, and a
 * further Close() on the hidden panel leaves it hidden.
 */
#include "platform/ui/elements/closewindow.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(CloseWindow, ItsButtonHidesTheWindowAndLeavesTheRestShown) {
    QWidget screen;
    auto* panel = new QWidget(&screen);
    auto* button = new QPushButton(QStringLiteral("Schließen"), panel);
    auto* rest = new QWidget(&screen);
    CloseWindow close(panel, button);
    screen.show();

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(rest->isHidden());
    close.Close();  // already closed: nothing happens
    EXPECT_TRUE(panel->isHidden());
}
