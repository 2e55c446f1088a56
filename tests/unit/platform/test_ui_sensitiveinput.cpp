/*
 * Checks that text entry widgets receive Qt::ImhSensitiveData when shown, and again on focus, for
 * as long as a SensitiveInput object exists. The widgets are not registered with it; the tests
 * create it first, show the widgets, run the event loop and read the hints back.
 */
#include "platform/ui/input/sensitiveinput.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>

namespace {

bool sensitive(const QWidget& widget) {
    return widget.inputMethodHints() & Qt::ImhSensitiveData;
}

void showAndSettle(QWidget& widget) {
    widget.show();
    QApplication::processEvents();
}

}  // namespace

TEST(SensitiveInput, TextEntriesMadeWhileItWatchesAreMarkedWhenShown) {
    SensitiveInput watch;
    QWidget page;
    auto* line = new QLineEdit(&page);
    auto* notes = new QPlainTextEdit(&page);
    auto* number = new QSpinBox(&page);
    auto* choice = new QComboBox(&page);
    // Once editable, the combo box accepts typed text and has to be marked like the other entries.
    choice->setEditable(true);
    auto* label = new QLabel("Frage", &page);
    EXPECT_FALSE(sensitive(*line));
    showAndSettle(page);

    EXPECT_TRUE(sensitive(*line));
    EXPECT_TRUE(sensitive(*notes));
    EXPECT_TRUE(sensitive(*number));
    EXPECT_TRUE(sensitive(*choice));
    EXPECT_FALSE(sensitive(*label));
}

TEST(SensitiveInput, AFieldWhoseEchoModeRewroteItsHintsIsMarkedAgainOnFocus) {
    SensitiveInput watch;
    QLineEdit field;
    field.setEchoMode(QLineEdit::Password);
    showAndSettle(field);
    field.setEchoMode(QLineEdit::Normal);  // clears the sensitive hint it set itself
    // The field is already on screen, so marking on show cannot restore the hint; that is left to
    // the next focus event.
    ASSERT_FALSE(sensitive(field));

    field.activateWindow();
    field.setFocus();
    QEvent focusIn(QEvent::FocusIn);
    // The event is sent directly, so the check does not depend on the platform really giving the
    // window the focus.
    QApplication::sendEvent(&field, &focusIn);
    EXPECT_TRUE(sensitive(field));
    // Hints the field had stay.
    field.setInputMethodHints(field.inputMethodHints() | Qt::ImhDigitsOnly);
    QApplication::sendEvent(&field, &focusIn);
    EXPECT_TRUE(field.inputMethodHints() & Qt::ImhDigitsOnly);
}

TEST(SensitiveInput, GoneItMarksNothingMore) {
    auto watch = std::make_unique<SensitiveInput>();
    watch.reset();
    QLineEdit field;
    showAndSettle(field);
    EXPECT_FALSE(sensitive(field));
}
