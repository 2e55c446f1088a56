/*
 * Shows and hides a line edit next to another one in an active window and checks where the
 * keyboard focus goes.
 */
#include "platform/ui/input/setonfocus.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class SetOnFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        layout->addWidget(field);
        field->hide();
        window.show();
        window.activateWindow();
        // A widget only has the focus within an active window, so without one the test stops here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }

    QWidget window;
    // The layout makes window the parent of both edits, so it deletes them.
    QLineEdit* other = new QLineEdit;
    QLineEdit* field = new QLineEdit;
};

}  // namespace

TEST_F(SetOnFocusTest, TheFieldTakesTheFocusEachTimeItIsShown) {
    SetOnFocus focus(field, true);
    EXPECT_TRUE(other->hasFocus());
    field->show();
    EXPECT_TRUE(field->hasFocus());

    // Hiding first makes the next show() a real change again.
    field->hide();
    other->setFocus();
    field->show();
    EXPECT_TRUE(field->hasFocus());
}

TEST_F(SetOnFocusTest, WithTheFlagOffTheShownFieldGivesUpTheFocus) {
    field->show();
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    SetOnFocus focus(field, false);
    EXPECT_FALSE(field->hasFocus());
}
