/*
 * Window resizes, screen rotations and sensor readings all end in check, which works out the
 * screen and device orientation anew and emits changed only if one of them differs from the last.
 * The device orientation is the sensor's reading if there is one, otherwise it is derived from the
 * screen orientation.
 */
#include "platform/ui/layout/orientationwatch.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {

DeviceOrientation fromScreen(Qt::ScreenOrientation orientation) {
    switch (orientation) {
        case Qt::PortraitOrientation:
            return DeviceOrientation::Portrait;
        case Qt::InvertedPortraitOrientation:
            return DeviceOrientation::PortraitUpsideDown;
        case Qt::LandscapeOrientation:
            return DeviceOrientation::LandscapeLeft;
        case Qt::InvertedLandscapeOrientation:
            return DeviceOrientation::LandscapeRight;
        case Qt::PrimaryOrientation:
            break;
    }
    return DeviceOrientation::Unknown;
}

}  // namespace

OrientationWatch::OrientationWatch(QWidget* widget, QObject* parent)
    : QObject(parent), window_(widget ? widget->window() : nullptr) {
    if (window_) {
        window_->installEventFilter(this);
        if (QScreen* screen = window_->screen()) {
            connect(screen, &QScreen::orientationChanged, this, &OrientationWatch::check);
        }
    }
    // The starting state is stored without a signal, so a listener has to read it for itself.
    lastScreen_ = screenOrientation();
    lastDevice_ = deviceOrientation();
}

// The window's shape decides between portrait and landscape; the screen only tells whether that is
// inverted. A window 800 wide and 1200 high is portrait even while the screen reports landscape. A
// square window, or none, counts as landscape.
Qt::ScreenOrientation OrientationWatch::screenOrientation() const {
    const bool portrait = window_ && window_->height() > window_->width();
    const Qt::ScreenOrientation screen =
        window_ && window_->screen() ? window_->screen()->orientation() : Qt::PrimaryOrientation;
    if (portrait) {
        return screen == Qt::InvertedPortraitOrientation ? screen : Qt::PortraitOrientation;
    }
    return screen == Qt::InvertedLandscapeOrientation ? screen : Qt::LandscapeOrientation;
}

DeviceOrientation OrientationWatch::deviceOrientation() const {
    // A reading of Unknown hands the decision back to the screen, which can give portrait or
    // landscape but never FaceUp or FaceDown.
    return sensor_ != DeviceOrientation::Unknown ? sensor_ : fromScreen(screenOrientation());
}

void OrientationWatch::setSensorReading(DeviceOrientation reading) {
    sensor_ = reading;
    check();
}

bool OrientationWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) {
        check();
    }
    return false;
}

void OrientationWatch::check() {
    const Qt::ScreenOrientation screen = screenOrientation();
    const DeviceOrientation device = deviceOrientation();
    if (screen == lastScreen_ && device == lastDevice_) {
        return;
    }
    // Stored before the signal, so that a slot which causes another check finds nothing new and
    // does not set off the signal again.
    lastScreen_ = screen;
    lastDevice_ = device;
    emit changed();
}
