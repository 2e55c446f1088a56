#include "platform/ui/touch/pinchzoom.h"

#include "platform/logging.h"
#include "platform/ui/touch/touchstate.h"

#include <QApplication>
#include <QEvent>
#include <QLineF>
#include <QTouchEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// A frame after a long sleep must not jump the animation to its end.
constexpr double kLongestFrame = 0.1;

bool isDown(const TouchPoint& touch) {
    return !touch.fromMouse && touch.phase != TouchPhase::Ended &&
           touch.phase != TouchPhase::Cancelled;
}

}  // namespace

PinchZoom::PinchZoom(Parts parts_, QObject* parent) : QObject(parent), parts(std::move(parts_)) {
    if (!parts.content || !parts.content->parentWidget() || !parts.loop) {
        qCWarning(lcPlatform, "PinchZoom without content, viewport or frame loop: no zoom");
        return;
    }
    zoomsItself = !parts.applyZoom && !parts.place;
    qApp->installEventFilter(this);
    SetContent(parts.content);
}

void PinchZoom::SetContent(QWidget* next) {
    if (next == content || !parts.loop) {
        return;
    }
    if (content) {
        Reset();
    }
    content = next;
    if (!content || !content->parentWidget()) {
        content = nullptr;
        return;
    }
    if (zoomsItself) {
        widgetZoom = std::make_unique<WidgetZoom>(content);
        parts.applyZoom = [this](qreal zoom) { widgetZoom->apply(zoom); };
    }
    // A scroll view's content is no control of its own; its viewport takes the touches.
    if (!parts.place) {
        content->setAttribute(Qt::WA_AcceptTouchEvents);
    }
    Viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    Place();
}

PinchZoom::~PinchZoom() = default;

QWidget* PinchZoom::Viewport() const {
    return content ? content->parentWidget() : nullptr;
}

bool PinchZoom::eventFilter(QObject* watched, QEvent* event) {
    QWidget* viewport = Viewport();
    if (!viewport) {
        return false;
    }
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
            // Every touch is followed to its end, even a single one: touches left unread
            // would come first in the frames once two fingers wake the zoom. A finger that
            // joins one still down elsewhere on the window comes as an update.
            if (watched == viewport->window()->windowHandle()) {
                Wake();
            }
            break;
        case QEvent::Wheel:
            if (watched->isWidgetType() &&
                (watched == viewport || viewport->isAncestorOf(static_cast<QWidget*>(watched)))) {
                Wake();
            }
            break;
        case QEvent::Resize:
            if (watched == viewport) {
                Place();
            }
            break;
        default:
            break;
    }
    return false;
}

void PinchZoom::Update() {
    if (!content) {
        Sleep();
        return;
    }
    const double now = parts.loop->now();
    const double frameTime = std::clamp(now - lastFrameTime, 0.0, kLongestFrame);
    lastFrameTime = now;

    int down = 0;
    bool touched = false;
    bool panned = false;
    if (parts.touch) {
        const TouchFrame& frame = parts.touch->frame();
        touched = std::any_of(frame.touches.begin(), frame.touches.end(),
                              [](const TouchPoint& touch) { return !touch.fromMouse; });
        QPointF fingers[2];
        for (const TouchPoint& touch : frame.touches) {
            if (isDown(touch)) {
                if (down < 2) {
                    fingers[down] = touch.position;
                }
                ++down;
            }
        }
        if (down == 2) {
            if (!_isPinching) {
                StartPinch(fingers[0], fingers[1]);
            }
            if (_isPinching) {
                panned = UpdatePinch(fingers[0], fingers[1]);
            }
        } else {
            _isPinching = false;
        }
        Wheel(frame);
    }
    if (std::abs(scale - _currentZoom) > kSettled) {
        const qreal fraction = std::clamp(_zoomLerpSpeed * frameTime, 0.0, 1.0);
        scale += (_currentZoom - scale) * fraction;
        // Sizes are whole pixels: a residue would leave the content a pixel or two short of
        // the viewport at zoom 1.
        if (std::abs(scale - _currentZoom) <= kSettled) {
            scale = _currentZoom;
        }
        Place();
    } else if (panned) {
        Place();
    }
    if (!touched && Settled()) {
        Sleep();
    }
}

void PinchZoom::StartPinch(QPointF first, QPointF second) {
    const qreal distance = QLineF(first, second).length();
    if (distance < kMinPinchDistance) {
        return;
    }
    _startPinchDist = distance;
    _startPinchZoom = _currentZoom;
    SetCentre((first + second) / 2);
    _isPinching = true;
    emit pinchStarted();
}

// One finger turns pages, so two fingers that move together pan the zoomed content: the
// point that was between them at the start stays between them.
bool PinchZoom::UpdatePinch(QPointF first, QPointF second) {
    const qreal distance = QLineF(first, second).length();
    _currentZoom = std::clamp(_startPinchZoom * distance / _startPinchDist, _minZoom, _maxZoom);
    const QPointF centre = (first + second) / 2;
    if (centre == _startPinchScreenPosition) {
        return false;
    }
    _startPinchScreenPosition = centre;
    return true;
}

void PinchZoom::Wheel(const TouchFrame& frame) {
    // The touch area may reach beyond the viewport.
    if (frame.wheelSteps == 0 ||
        !Viewport()->rect().contains(Viewport()->mapFromGlobal(frame.wheelPosition).toPoint())) {
        return;
    }
    const qreal wheel = frame.wheelSteps * kWheelPerNotch;
    _currentZoom =
        std::clamp(_currentZoom * (1 + wheel * _mouseWheelSensitivity), _minZoom, _maxZoom);
    SetCentre(frame.wheelPosition);
}

// The content point under `screenPosition` stays there while the scale changes.
void PinchZoom::SetCentre(QPointF screenPosition) {
    _startPinchScreenPosition = screenPosition;
    _startPinchCenterPosition = content->mapFromGlobal(screenPosition) / scale;
}

void PinchZoom::Place() {
    QWidget* viewport = Viewport();
    if (!viewport) {
        return;
    }
    if (parts.place) {
        parts.place(scale, viewport->mapFromGlobal(_startPinchScreenPosition) -
                               _startPinchCenterPosition * scale);
        return;
    }
    const QSize area = viewport->size();
    const QSize size(int(std::lround(area.width() * scale)),
                     int(std::lround(area.height() * scale)));
    QPointF position =
        viewport->mapFromGlobal(_startPinchScreenPosition) - _startPinchCenterPosition * scale;
    // Zooming out never pulls the content away from an edge of the viewport.
    const auto keepCovered = [](qreal value, int areaLength, int length) {
        return length >= areaLength ? std::clamp(value, qreal(areaLength - length), 0.0) : 0.0;
    };
    position.setX(keepCovered(position.x(), area.width(), size.width()));
    position.setY(keepCovered(position.y(), area.height(), size.height()));
    parts.applyZoom(scale);
    content->setGeometry(QRect(position.toPoint(), size));
}

bool PinchZoom::Settled() const {
    return !_isPinching && std::abs(scale - _currentZoom) <= kSettled;
}

void PinchZoom::Reset() {
    if (!content) {
        return;
    }
    _isPinching = false;
    _currentZoom = scale = std::clamp(qreal(1), _minZoom, _maxZoom);
    Place();
    Sleep();
}

void PinchZoom::Wake() {
    if (frameStep == 0) {
        frameStep = parts.loop->addStep([this] { Update(); }, this);
        lastFrameTime = parts.loop->now();
    }
}

void PinchZoom::Sleep() {
    if (frameStep != 0) {
        parts.loop->removeStep(frameStep);
        frameStep = 0;
    }
}
