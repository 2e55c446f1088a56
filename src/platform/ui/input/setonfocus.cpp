/*
 * Apply runs once at construction and again on each Show event of the field, which the event
 * filter catches without consuming it.
 */
#include "platform/ui/input/setonfocus.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

SetOnFocus::SetOnFocus(QWidget* field_, bool setFocus_, QObject* parent)
    : QObject(parent), field(field_), setFocus(setFocus_) {
    if (field) {
        field->installEventFilter(this);
        Apply();
    }
}

bool SetOnFocus::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field && event->type() == QEvent::Show) {
        Apply();
    }
    return false;
}

void SetOnFocus::Apply() {
    if (setFocus) {
        // A hidden field takes the focus once it is shown.
        field->setFocus(Qt::OtherFocusReason);
        // Setting the focus on a hidden field is only remembered, so hasFocus() is false and the
        // keyboard stays down until Show calls Apply again.
        if (field->hasFocus()) {
            QGuiApplication::inputMethod()->show();
        }
    } else if (field->hasFocus()) {
        field->clearFocus();
        QGuiApplication::inputMethod()->hide();
    }
}
