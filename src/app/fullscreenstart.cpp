#include "app/fullscreenstart.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// A Wayland compositor decides the size of a full-screen window itself. A kiosk compositor
// may answer a request made before the window is mapped with a plain maximised state.
bool compositorSizesWindows() {
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

}  // namespace

FullScreenStart::FullScreenStart(QWidget& window) : QObject(&window), window(window) {}

void FullScreenStart::Show(QWidget& window) {
    if (!compositorSizesWindows()) {
        // An X server without a window manager ignores the full-screen state: the window
        // takes the screen's geometry itself.
        window.setGeometry(QGuiApplication::primaryScreen()->geometry());
        window.showFullScreen();
        return;
    }
    // No geometry of our own: a buffer of the wrong size committed before the compositor's
    // first configure leaves the output black.
    window.showFullScreen();
    window.windowHandle()->installEventFilter(new FullScreenStart(window));
}

bool FullScreenStart::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && window.windowHandle() &&
        window.windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        askAgain();
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}

// Once the window is mapped the compositor takes the request as one for its output. A
// compositor that granted the first one is not asked twice.
void FullScreenStart::askAgain() {
    if (window.windowHandle()->windowStates() & Qt::WindowFullScreen)
        return;
    const Qt::WindowStates states = window.windowState();
    window.setWindowState(states & ~Qt::WindowFullScreen);
    window.setWindowState(states | Qt::WindowFullScreen);
}
