#pragma once

#include <QLineEdit>

// Whether nothing earlier typed can be brought back into the field by undo, even with the
// field shown plainly (a password field included).
inline bool NothingToUndo(QLineEdit* field) {
    const QLineEdit::EchoMode mode = field->echoMode();
    field->setEchoMode(QLineEdit::Normal);
    field->undo();
    const QString brought = field->text();
    field->setEchoMode(mode);
    return brought.isEmpty();
}
