/*
 * Hides a window on a button's click or a direct call to Close, which does nothing once the window
 * is deleted or already hidden.
 */
#include "platform/ui/elements/closewindow.h"

#include <QAbstractButton>
#include <QWidget>

CloseWindow::CloseWindow(QWidget* windowToClose_, QAbstractButton* button, QObject* parent)
    : QObject(parent), windowToClose(windowToClose_) {
    if (button) {
        connect(button, &QAbstractButton::clicked, this, &CloseWindow::Close);
    }
}

void CloseWindow::Close() {
    if (windowToClose && !windowToClose->isHidden()) {
        windowToClose->hide();
    }
}
