/*
 * Exercises the widgetinput helpers on real Qt widgets in a shown window, checking both the
 * resulting state and the signals that user input would raise. The fixture builds a fresh
 * checkbox, text field and dropdown for each test, and the last test shows that a refused action
 * returns false.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>

#include "tool/widgetinput.h"

namespace {

class WidgetInput : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box = new QCheckBox(QStringLiteral("Ja"), &window));
        layout->addWidget(field = new QLineEdit(&window));
        layout->addWidget(dropdown = new QComboBox(&window));
        dropdown->addItems(
            {"", "beliebig", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"});
        window.resize(400, 300);
        window.show();
    }

    // Owns the three widgets below as their Qt parent, so the raw pointers must not be deleted.
    QWidget window;
    QCheckBox* box = nullptr;
    QLineEdit* field = nullptr;
    QComboBox* dropdown = nullptr;
};

TEST_F(WidgetInput, ATapFlipsAToggleEachTime) {
    QSignalSpy toggled(box, &QCheckBox::toggled);
    ASSERT_TRUE(widgetinput::Tap(box));
    EXPECT_TRUE(box->isChecked());
    ASSERT_TRUE(widgetinput::Tap(box));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(toggled.count(), 2);
}

TEST_F(WidgetInput, TypingReplacesTheTextKeyByKeyWithinTheFieldsLimit) {
    field->setText(QStringLiteral("alt"));
    field->setMaxLength(10);
    QSignalSpy edited(field, &QLineEdit::textEdited);
    // The limit of 10 cuts this after "Größe 1,80": five letters, a space and four more
    // characters.
    ASSERT_TRUE(widgetinput::TypeReplacing(field, QStringLiteral("Größe 1,80 m 😀 und mehr")));
    EXPECT_EQ(field->text(), QStringLiteral("Größe 1,80"));
    // Setting the text in code would not emit textEdited, and one paste would emit it once; more
    // than five signals point to separate keystrokes.
    EXPECT_GT(edited.count(), 5);
    ASSERT_TRUE(widgetinput::TypeReplacing(field, QStringLiteral("😀x")));
    EXPECT_EQ(field->text(), QStringLiteral("😀x"));
    ASSERT_TRUE(widgetinput::TypeReplacing(field, QString()));
    EXPECT_TRUE(field->text().isEmpty());
}

TEST_F(WidgetInput, ChoosingTapsTheOptionSoTheUserSignalFires) {
    QSignalSpy activated(dropdown, &QComboBox::activated);
    // Indexes count from the blank entry at 0, so 7 is "Samstag" and 2 is "Montag".
    ASSERT_TRUE(widgetinput::Choose(dropdown, 7));
    EXPECT_EQ(dropdown->currentText(), "Samstag");
    ASSERT_TRUE(widgetinput::Choose(dropdown, 2));
    EXPECT_EQ(dropdown->currentText(), "Montag");
    // Qt emits activated for a user's choice, not for setCurrentIndex, so two signals confirm both
    // choices went through the user path.
    EXPECT_EQ(activated.count(), 2);
    EXPECT_FALSE(dropdown->view()->isVisible());
}

TEST_F(WidgetInput, WidgetsThatCannotBeTouchedAreRefused) {
    field->setReadOnly(true);
    EXPECT_FALSE(widgetinput::TypeReplacing(field, QStringLiteral("x")));
    box->hide();
    EXPECT_FALSE(widgetinput::Tap(box));
    EXPECT_FALSE(box->isChecked());
    dropdown->setEnabled(false);
    EXPECT_FALSE(widgetinput::Choose(dropdown, 1));
    dropdown->setEnabled(true);
    // Enabled again so that only the index can cause the refusal: eight entries end at 7.
    EXPECT_FALSE(widgetinput::Choose(dropdown, 8));
    EXPECT_EQ(dropdown->currentIndex(), 0);
}

}  // namespace
