#pragma once

#include <QString>

#include "platform/result.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;
class SignatureCanvas;

// A finger and a keyboard for the form: every step goes through mouse and key events, so
// the widgets and everything listening to them react as they do for a patient.
namespace widgetinput {

// Taps the button in its middle; a checkable one flips.
Status Tap(QAbstractButton* button);

// Focuses the field by a tap, clears it the way a user would and types `text` key by key;
// the field's own limits (length, read-only) apply.
Status TypeReplacing(QLineEdit* field, const QString& text);

// Types `text` into `target` key by key, whatever has the focus.
void TypeKeys(QWidget* target, const QString& text);

// A synthetic signature: one wavy stroke across the signing box.
void DrawSignature(SignatureCanvas* canvas);

// Opens the dropdown by a tap and taps option `index` in its list.
Status Choose(QComboBox* dropdown, int index);

}  // namespace widgetinput
