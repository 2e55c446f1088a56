#include "app/keyboardpanelwindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace {

// The class the on-screen keyboard module shows its panel in.
bool isKeyboardPanel(const QWindow& window) {
    return QByteArray(window.metaObject()->className()).endsWith("InputView");
}

}  // namespace

KeyboardPanelWindow::KeyboardPanelWindow(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

// A window is shown before it is mapped, so the compositor sees the type at once.
bool KeyboardPanelWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWindowType()) {
        auto* window = static_cast<QWindow*>(watched);
        if (isKeyboardPanel(*window) && window->type() != Qt::Tool)
            window->setFlags((window->flags() & ~Qt::WindowType_Mask) | Qt::Tool);
    }
    return QObject::eventFilter(watched, event);
}
