/*
 * Rewrites a line edit's text whenever its first character is not yet upper case.
 */
#include "engine/inputfieldcontrol.h"

#include <QLineEdit>

InputFieldControl::InputFieldControl(QLineEdit* field) : QObject(field), field_(field) {
    connect(field, &QLineEdit::textChanged, this, &InputFieldControl::Capitalise);
    Capitalise();
}

void InputFieldControl::Capitalise() {
    const QString text = field_->text();
    if (text.isEmpty()) {
        return;
    }
    const QString first = text.left(1).toUpper();
    // This also ends the recursion, since setText below emits textChanged again.
    if (first == text.left(1)) {
        return;
    }
    // setText moves the cursor to the end, so its position is restored.
    const int cursor = field_->cursorPosition();
    field_->setText(first + text.mid(1));
    field_->setCursorPosition(cursor);
}
