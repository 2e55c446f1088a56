/*
 * Turns the movement of one finger into scroll bar values, from touch events filtered at the
 * application. A press gathers the candidate views in begin(), the first long enough movement
 * picks one in claim(), and dragTo() then sets its bar straight from the events while the frame
 * step takes samples. release() makes a speed of those samples, which flick() plays out on the
 * same frame step. `phase` decides what each event may do, and `lastSet` tells the step whether
 * someone else moved the bar.
 */
#include "platform/ui/touch/touchscrolling.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTouchEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// Enough for a step that reads touches a few frames late.
constexpr int kRememberedDrags = 4;
// A frame after a long sleep must not throw a flick to the end.
constexpr double kLongestFrame = 0.1;

bool fromTouchScreen(const QMouseEvent* event) {
    return event->device() && event->device()->type() == QInputDevice::DeviceType::TouchScreen;
}

}  // namespace

TouchScrolling::TouchScrolling(FrameLoop& loop_, QObject* parent) : QObject(parent), loop(loop_) {}

TouchScrolling::~TouchScrolling() {
    // The loop's step captures `this`, so it must be gone before the object is.
    stopStep();
}

void TouchScrolling::addScrollArea(QAbstractScrollArea* area, Qt::Orientations axes) {
    if (area == nullptr || isRegistered(area)) {
        return;
    }
    areas.append(Registered{area, axes});
    // The filter goes in with the first area. Installing it again would move it ahead of filters
    // added since, so the flag allows it once.
    if (!filtering && qApp) {
        qApp->installEventFilter(this);
        filtering = true;
    }
}

void TouchScrolling::addScrollAreasBelow(QWidget* root) {
    if (root == nullptr) {
        return;
    }
    // A dropdown's list lies in a popup window of its own; it keeps Qt's handling.
    for (QAbstractScrollArea* area : root->findChildren<QAbstractScrollArea*>()) {
        if (area->window() == root->window()) {
            addScrollArea(area);
        }
    }
}

// The entry of a deleted view stays in the list as a null pointer, which matches no view passed
// in.
bool TouchScrolling::isRegistered(const QAbstractScrollArea* area) const {
    return std::any_of(areas.begin(), areas.end(),
                       [area](const Registered& known) { return known.area == area; });
}

bool TouchScrolling::Scrolled(const QPointF& screenPosition) const {
    return scrolledStarts.contains(screenPosition);
}

bool TouchScrolling::eventFilter(QObject* watched, QEvent* event) {
    // Only the window's own copy of an event counts; the deliveries to widgets that follow would
    // repeat it.
    if (!watched->isWindowType()) {
        return false;
    }
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            onTouch(static_cast<QWindow*>(watched), static_cast<QTouchEvent*>(event));
            return false;
        case QEvent::MouseMove:
            return swallowsMouse(watched, event);
        default:
            return false;
    }
}

// The mouse moves Qt makes of a dragging finger would select text in the field it landed on.
bool TouchScrolling::swallowsMouse(QObject* watched, QEvent* event) const {
    return phase == Phase::Dragging && dragged && dragged->window()->windowHandle() == watched &&
           fromTouchScreen(static_cast<QMouseEvent*>(event));
}

void TouchScrolling::onTouch(QWindow* window, QTouchEvent* event) {
    // A cancel ends the whole touch, so the phase goes on to Idle and the next press may start a
    // drag; decline() alone would leave it Declined.
    if (event->type() == QEvent::TouchCancel) {
        decline();
        phase = Phase::Idle;
        return;
    }
    const auto points = event->points();
    const auto down = std::count_if(points.begin(), points.end(), [](const QEventPoint& point) {
        return point.state() != QEventPoint::Released;
    });
    // A second finger belongs to the zoom, until every finger is up.
    if (down > 1) {
        decline();
        return;
    }
    for (const QEventPoint& point : points) {
        switch (point.state()) {
            case QEventPoint::Pressed:
                if (phase != Phase::Declined) {
                    begin(window, point.id(), point.globalPosition());
                }
                break;
            case QEventPoint::Updated:
                if (point.id() == touchId) {
                    move(point.globalPosition());
                }
                break;
            case QEventPoint::Released:
                if (point.id() == touchId && phase == Phase::Dragging) {
                    release();
                }
                break;
            default:
                break;
        }
    }
    // A drag has already become Idle or Flicking in release(), and a flick must outlive its
    // finger. Only a tap or a declined touch is closed here.
    if (down == 0 && (phase == Phase::Pending || phase == Phase::Declined)) {
        phase = Phase::Idle;
    }
}

void TouchScrolling::begin(QWindow* window, int id, const QPointF& screenPosition) {
    // A finger on a flicking view stops it.
    stopStep();
    touchId = id;
    startPosition = screenPosition;
    // A new press on exactly the spot of a remembered drag is a new touch; without this,
    // Scrolled() would report it as a drag at once.
    scrolledStarts.removeAll(screenPosition);
    // The window sees the touch before any widget does, so a popup found here was not opened by
    // this press. letGoOfPress() compares with it.
    popupBefore = QApplication::activePopupWidget();
    candidates = areasAt(window, screenPosition);
    phase = candidates.isEmpty() ? Phase::Declined : Phase::Pending;
}

// The views under the finger, innermost first; none where the finger lands on a widget that
// takes touches itself (the signature field).
QList<TouchScrolling::Registered> TouchScrolling::areasAt(QWindow* window,
                                                          const QPointF& screenPosition) {
    QList<Registered> found;
    pressed = nullptr;
    QWidget* top = nullptr;
    // The event names a QWindow, but childAt() needs a widget: the top-level widget is reached
    // through any visible registered view in that window.
    for (const Registered& known : std::as_const(areas)) {
        if (known.area && known.area->isVisible() &&
            known.area->window()->windowHandle() == window) {
            top = known.area->window();
            break;
        }
    }
    if (top == nullptr) {
        return found;
    }
    const QPoint local = top->mapFromGlobal(screenPosition).toPoint();
    QWidget* hit = top->childAt(local);
    pressed = hit;
    // Climbs from the widget hit to the window. A view counts only by its viewport, so a finger on
    // its scroll bar does not find it. A widget that accepts touches rules out dragging only if it
    // lies inside the innermost view found, not around it.
    for (QWidget* widget = hit; widget != nullptr; widget = widget->parentWidget()) {
        const auto viewportOf = std::find_if(areas.begin(), areas.end(), [widget](const auto& r) {
            return r.area && r.area->viewport() == widget;
        });
        if (viewportOf != areas.end()) {
            found.append(*viewportOf);
        } else if (found.isEmpty() && widget->testAttribute(Qt::WA_AcceptTouchEvents)) {
            return {};
        }
    }
    return found;
}

void TouchScrolling::move(const QPointF& screenPosition) {
    if (phase == Phase::Dragging) {
        dragTo(screenPosition);
        return;
    }
    // Movement is measured from the press in a straight line: (10, 12) is about 15.6 pixels and
    // still a tap, (12, 12) is about 17 and decides. A tie between the axes goes to the vertical.
    if (phase != Phase::Pending || QLineF(startPosition, screenPosition).length() < kDragStart) {
        return;
    }
    const QPointF moved = screenPosition - startPosition;
    axis = std::abs(moved.y()) >= std::abs(moved.x()) ? Qt::Vertical : Qt::Horizontal;
    if (!claim(screenPosition)) {
        phase = Phase::Declined;
    }
}

// Takes the innermost candidate that allows the axis and has something to scroll; a view whose
// content fits passes the drag on to the view around it.
bool TouchScrolling::claim(const QPointF& screenPosition) {
    for (const Registered& candidate : std::as_const(candidates)) {
        if (!candidate.area || !candidate.axes.testFlag(axis)) {
            continue;
        }
        QScrollBar* scrollBar = axis == Qt::Vertical ? candidate.area->verticalScrollBar()
                                                     : candidate.area->horizontalScrollBar();
        if (scrollBar->maximum() <= scrollBar->minimum()) {
            continue;
        }
        // Set before letGoOfPress(), which stops its climb at the dragged view.
        dragged = candidate.area;
        phase = Phase::Dragging;
        // The value belongs to `startPosition`, not to the finger's place now, so the dragTo()
        // below also makes up for the distance covered before the drag was decided.
        startValue = lastSet = scrollBar->value();
        scrolledStarts.append(startPosition);
        while (scrolledStarts.size() > kRememberedDrags) {
            scrolledStarts.removeFirst();
        }
        letGoOfPress();
        samples = {Sample{loop.now(), qreal(startValue)}};
        startStep();
        dragTo(screenPosition);
        return true;
    }
    return false;
}

// Qt turned the finger into a mouse press as well: a button under it must not take its
// release as a click, and a dropdown it opened closes again.
void TouchScrolling::letGoOfPress() {
    for (QWidget* widget = pressed; widget != nullptr && widget != dragged;
         widget = widget->parentWidget()) {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (button == nullptr || !button->isDown()) {
            continue;
        }
        // A release outside its rectangle makes a button come up without emitting clicked(). The
        // climb from the pressed widget also finds a button whose child was hit.
        const QPointF outside(-1, -1);
        QMouseEvent letGo(QEvent::MouseButtonRelease, outside, button->mapToGlobal(outside),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &letGo);
    }
    QWidget* popup = QApplication::activePopupWidget();
    if (popup != nullptr && popup != popupBefore) {
        popup->close();
    }
}

QScrollBar* TouchScrolling::bar() const {
    if (!dragged) {
        return nullptr;
    }
    return axis == Qt::Vertical ? dragged->verticalScrollBar() : dragged->horizontalScrollBar();
}

// The point the finger touched stays under it.
void TouchScrolling::dragTo(const QPointF& screenPosition) {
    QScrollBar* scrollBar = bar();
    if (scrollBar == nullptr) {
        return;
    }
    // Always reckoned from the press, so rounding does not add up: with the bar at 120 and the
    // finger 20 pixels further up, the value is 140. A finger that overshoots the end must come
    // back the same distance before the content moves again.
    const QPointF moved = screenPosition - startPosition;
    const qreal along = axis == Qt::Vertical ? moved.y() : moved.x();
    scrollBar->setValue(startValue - int(std::lround(along)));
    // Read back because the bar clamps to its range; keeping the requested value would make step()
    // believe that someone else had moved it.
    lastSet = scrollBar->value();
}

void TouchScrolling::release() {
    QScrollBar* scrollBar = bar();
    const double now = loop.now();
    velocity = 0;
    if (scrollBar != nullptr) {
        // The oldest sample inside the window is the reference: 80 units in the last 0.08 s give
        // 1000 per second. The step samples a resting finger too, so a pause before lifting brings
        // the speed down to nothing.
        const auto reference = std::find_if(
            samples.begin(), samples.end(),
            [now](const Sample& sample) { return sample.time >= now - kVelocityWindow; });
        // A sample taken at the moment of release has no time span to divide by; the speed then
        // stays 0.
        if (reference != samples.end() && now - reference->time > 1e-6) {
            velocity = (scrollBar->value() - reference->value) / (now - reference->time);
        }
    }
    velocity = std::clamp(velocity, -kMaxFlickSpeed, kMaxFlickSpeed);
    // A view deleted during the drag also leaves here, with a speed of 0, so there is a bar to
    // read below.
    if (std::abs(velocity) < kFlickStart) {
        phase = Phase::Idle;
        stopStep();
        return;
    }
    // The step added by claim() is still registered and carries the flick from here.
    phase = Phase::Flicking;
    position = scrollBar->value();
    lastTime = now;
}

void TouchScrolling::decline() {
    // Idle stays Idle, since there is no touch to turn down. Otherwise Declined holds until
    // onTouch() sees no finger down.
    if (phase != Phase::Idle) {
        phase = Phase::Declined;
    }
    stopStep();
}

void TouchScrolling::step() {
    QScrollBar* scrollBar = bar();
    // Moved by someone else (a page switch, the zoom, the keyboard): theirs to say.
    if (scrollBar == nullptr || scrollBar->value() != lastSet) {
        // A finger still down drags nothing more; a flick just ends.
        phase = phase == Phase::Dragging ? Phase::Declined : Phase::Idle;
        stopStep();
        return;
    }
    const double now = loop.now();
    if (phase == Phase::Dragging) {
        samples.append(Sample{now, qreal(scrollBar->value())});
        // The front sample goes only when the one after it is too old as well, which keeps the
        // list short; release() skips a front sample older than the window.
        while (samples.size() > 2 && samples[1].time < now - kVelocityWindow) {
            samples.removeFirst();
        }
        return;
    }
    if (phase == Phase::Flicking) {
        flick();
    }
}

void TouchScrolling::flick() {
    QScrollBar* scrollBar = bar();
    const double now = loop.now();
    const double frameTime = std::clamp(now - lastTime, 0.0, kLongestFrame);
    lastTime = now;
    // `position` keeps the fraction the bar cannot hold: at 25 units per second a 60 Hz frame adds
    // about 0.4, which would round away each time if the bar's value were the base.
    position += velocity * frameTime;
    // Decay by elapsed time makes the flick much the same at any frame rate: one that starts at
    // 1000 units per second runs about 340 before it falls below kFlickStop.
    velocity *= std::exp(-frameTime / kFlickDecay);
    scrollBar->setValue(int(std::lround(position)));
    lastSet = scrollBar->value();
    // The end counts only in the direction of travel, so a flick that starts at one end and leads
    // away from it is not stopped in its first frame.
    const bool atEnd = (velocity < 0 && lastSet <= scrollBar->minimum()) ||
                       (velocity > 0 && lastSet >= scrollBar->maximum());
    if (atEnd || std::abs(velocity) < kFlickStop) {
        phase = Phase::Idle;
        stopStep();
    }
}

void TouchScrolling::startStep() {
    // An id of 0 means no step is registered; the check keeps a second one from being added.
    if (frameStep == 0) {
        frameStep = loop.addStep([this] { step(); }, this);
    }
}

void TouchScrolling::stopStep() {
    if (frameStep != 0) {
        loop.removeStep(frameStep);
        frameStep = 0;
    }
}
