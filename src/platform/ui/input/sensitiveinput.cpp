/*
 * An event filter on the application object sees the events of the widgets in it. On the two
 * events it reacts to it hands the widget to Mark, which asks IsTextEntry and then adds the hint;
 * both also work without an instance.
 */
#include "platform/ui/input/sensitiveinput.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

SensitiveInput::SensitiveInput(QObject* parent) : QObject(parent) {
    if (qApp) {
        qApp->installEventFilter(this);
    }
}

SensitiveInput::~SensitiveInput() {
    if (qApp) {
        qApp->removeEventFilter(this);
    }
}

namespace {

// An editable choice takes the focus itself and speaks to the input method for its field.
bool IsEditableChoice(const QWidget* widget) {
    const auto* choice = qobject_cast<const QComboBox*>(widget);
    return choice && choice->isEditable();
}

}  // namespace

bool SensitiveInput::IsTextEntry(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || IsEditableChoice(widget);
}

void SensitiveInput::Mark(QWidget* widget) {
    // The hint is added to those already there, and a field that has it is left alone, so repeated
    // focus events set nothing anew.
    if (widget && IsTextEntry(widget) && !(widget->inputMethodHints() & Qt::ImhSensitiveData)) {
        widget->setInputMethodHints(widget->inputMethodHints() | Qt::ImhSensitiveData);
    }
}

bool SensitiveInput::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // isWidgetType must come first: it is what makes the static_cast below valid.
    if ((type == QEvent::Polish || type == QEvent::FocusIn) && watched->isWidgetType()) {
        Mark(static_cast<QWidget*>(watched));
    }
    return QObject::eventFilter(watched, event);
}
