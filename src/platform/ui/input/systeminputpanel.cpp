/*
 * Both signals of the input method are passed on as one change signal, and keyboardRect works out
 * the current rectangle in screen coordinates when asked.
 */
#include "platform/ui/input/systeminputpanel.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWindow>

SystemInputPanel::SystemInputPanel(QObject* parent) : InputPanel(parent) {
    QInputMethod* method = QGuiApplication::inputMethod();
    connect(method, &QInputMethod::keyboardRectangleChanged, this,
            &InputPanel::keyboardRectChanged);
    // Visibility counts as a change of rectangle because keyboardRect returns an empty one while
    // the keyboard is hidden.
    connect(method, &QInputMethod::visibleChanged, this, &InputPanel::keyboardRectChanged);
}

QRect SystemInputPanel::keyboardRect() const {
    const QInputMethod* method = QGuiApplication::inputMethod();
    if (!method->isVisible())
        return {};
    // The input method reports the keyboard in the coordinates of the window being typed in.
    QRect rect = method->keyboardRectangle().toAlignedRect();
    if (const QWindow* window = QGuiApplication::focusWindow())
        rect.moveTopLeft(window->mapToGlobal(rect.topLeft()));
    return rect;
}
