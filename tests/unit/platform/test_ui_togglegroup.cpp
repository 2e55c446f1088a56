/*
 * Checks a group that keeps at most one of its buttons on and reports changes through
 * toggleChanged. The fixture puts three buttons into a fresh group; the tests drive them with
 * simulated mouse clicks, then read the state from the group and the buttons. The clicks go to the
 * buttons, so the group has to learn of them from there.
 */
#include "platform/ui/elements/togglegroup.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ToggleGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            // The panel owns the buttons. Nothing here makes them checkable, so the group must do
            // that in addToggle, or no tap could turn one on.
            buttons[i] = new QPushButton(QString::number(i), &panel);
            buttons[i]->resize(80, 64);
            group.addToggle(buttons[i]);
        }
    }

    void tap(int index) { QTest::mouseClick(buttons[index], Qt::LeftButton); }

    QWidget panel;
    QPushButton* buttons[3] = {};
    ToggleGroup group;
};

}  // namespace

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOtherOff) {
    tap(0);
    EXPECT_EQ(group.activeToggle(), buttons[0]);
    tap(2);
    EXPECT_EQ(group.activeToggle(), buttons[2]);
    EXPECT_FALSE(buttons[0]->isChecked());
    EXPECT_FALSE(buttons[1]->isChecked());
}

TEST_F(ToggleGroupTest, ATapOnTheToggleThatIsOnTurnsItOffWhenAllowed) {
    tap(1);
    tap(1);
    EXPECT_FALSE(group.anyTogglesOn());
}

TEST_F(ToggleGroupTest, ATapOnTheToggleThatIsOnKeepsItOnWhenNotAllowed) {
    group.setAllowSwitchOff(false);
    tap(1);
    // Attached after the first tap, so the count covers just the second one, which must change
    // nothing.
    QSignalSpy changes(&group, &ToggleGroup::toggleChanged);
    tap(1);
    EXPECT_EQ(group.activeToggle(), buttons[1]);
    EXPECT_EQ(changes.count(), 0);
    tap(0);
    EXPECT_EQ(group.activeToggle(), buttons[0]);
    // Switching everything off by code works even where a tap may not, and leaves the setting as
    // it was.
    group.setAllTogglesOff();
    EXPECT_FALSE(group.anyTogglesOn());
    EXPECT_FALSE(group.allowSwitchOff());
}

TEST_F(ToggleGroupTest, SignalsEveryMemberThatChangesTheOneSwitchedOffFirst) {
    tap(0);
    QSignalSpy changes(&group, &ToggleGroup::toggleChanged);
    tap(2);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[0][0].value<QAbstractButton*>(), buttons[0]);
    EXPECT_FALSE(changes[0][1].toBool());
    EXPECT_EQ(changes[1][0].value<QAbstractButton*>(), buttons[2]);
    EXPECT_TRUE(changes[1][1].toBool());
}

TEST_F(ToggleGroupTest, AMemberAddedWhileOnIsSwitchedOffWhenAnotherIsAlreadyOn) {
    tap(0);
    auto* late = new QPushButton(&panel);
    // setChecked does nothing on a button that is not checkable, so this comes first.
    late->setCheckable(true);
    late->setChecked(true);
    group.addToggle(late);
    EXPECT_FALSE(late->isChecked());
    EXPECT_EQ(group.activeToggle(), buttons[0]);
}

TEST_F(ToggleGroupTest, ARemovedOrDestroyedMemberNoLongerTakesPart) {
    group.removeToggle(buttons[1]);
    tap(0);
    // Button 1 has left the group, so turning it on must not switch button 0 off.
    tap(1);
    EXPECT_TRUE(buttons[0]->isChecked());
    delete buttons[2];
    EXPECT_EQ(group.toggles(), (QList<QAbstractButton*>{buttons[0]}));
}
