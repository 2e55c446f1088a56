/*
 * Collects touch, mouse and wheel events as they arrive and hands them out as one snapshot per
 * frame of the loop. The event handlers only queue records per touch and add up the wheel; the
 * first frame() call in a new frame takes them out through advance(), and later calls in that
 * frame get the same snapshot. Each touch gives up at most one record per frame, so a tap that
 * begins and ends between two frames still shows as Began, then Ended. The filter consumes no
 * event.
 */
#include "platform/ui/touch/touchstate.h"

#include "platform/frameloop.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

namespace {

// Touches that ended but were not read yet are dropped beyond this many, so that input
// while no step reads does not pile up.
constexpr int kMaxTracked = 16;
constexpr qreal kAnglePerNotch = 120.0;

}  // namespace

TouchState::TouchState(FrameLoop& loop, QObject* parent) : QObject(parent), loop_(loop) {}

// Another area replaces the one before; touches already tracked stay in the list.
void TouchState::watch(QWidget* area) {
    area_ = area;
    if (!filtering_ && qApp) {
        qApp->installEventFilter(this);
        filtering_ = true;
    }
}

const TouchFrame& TouchState::frame() {
    // Frames in which nobody asks take nothing out: the records wait and the wheel keeps adding
    // up. The returned reference shows new contents once a later frame is read.
    if (loop_.frameCount() != frameIndex_) {
        frameIndex_ = loop_.frameCount();
        advance();
    }
    return frame_;
}

bool TouchState::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            // Touches are taken at the window and tested by position in hitsArea(); mouse and
            // wheel events are taken at the widgets, where the receiver itself tells whether they
            // belong to the area.
            if (isAreaWindow(watched)) {
                onTouch(static_cast<QTouchEvent*>(event));
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (isInsideArea(watched)) {
                onMouse(static_cast<QMouseEvent*>(event));
            }
            break;
        case QEvent::Wheel:
            if (isInsideArea(watched)) {
                onWheel(static_cast<QWheelEvent*>(event));
            }
            break;
        default:
            break;
    }
    return false;
}

bool TouchState::isInsideArea(QObject* receiver) const {
    if (!area_ || !receiver->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(receiver);
    return widget == area_ || area_->isAncestorOf(widget);
}

bool TouchState::isAreaWindow(QObject* receiver) const {
    return area_ && area_->window()->windowHandle() == receiver;
}

bool TouchState::hitsArea(const QPointF& screenPosition) const {
    if (!area_ || !area_->isVisible()) {
        return false;
    }
    QWidget* window = area_->window();
    const QPoint local = window->mapFromGlobal(screenPosition).toPoint();
    if (!window->rect().contains(local)) {
        return false;
    }
    // childAt() gives the topmost widget, so one that covers the area without being its child
    // keeps the touch out. No child at all means the window's bare background, which counts only
    // if the area is the window.
    QWidget* hit = window->childAt(local);
    if (!hit) {
        hit = window;
    }
    return hit == area_ || area_->isAncestorOf(hit);
}

void TouchState::onTouch(QTouchEvent* event) {
    if (event->type() == QEvent::TouchCancel) {
        for (Tracked& touch : tracked_) {
            // The mouse is tracked in the same list but is no part of the touch sequence, so it
            // stays down.
            if (touch.down && !touch.fromMouse) {
                end(touch, TouchPhase::Cancelled, touch.latestPosition);
            }
        }
        return;
    }
    for (const QEventPoint& point : event->points()) {
        const QPointF position = point.globalPosition();
        switch (point.state()) {
            case QEventPoint::Pressed:
                // Only the press is tested against the area. A finger that began inside is
                // followed wherever it goes, and one that began outside is not found by findDown()
                // later.
                if (hitsArea(position)) {
                    begin(point.id(), false, position);
                }
                break;
            case QEventPoint::Updated:
                if (Tracked* touch = findDown(point.id(), false)) {
                    move(*touch, position);
                }
                break;
            case QEventPoint::Released:
                if (Tracked* touch = findDown(point.id(), false)) {
                    end(*touch, TouchPhase::Ended, position);
                }
                break;
            default:
                break;
        }
    }
}

void TouchState::onMouse(QMouseEvent* event) {
    // Qt turns touches nobody accepted into mouse events as well; they are counted already.
    if (event->device() && event->device()->type() == QInputDevice::DeviceType::TouchScreen) {
        return;
    }
    const QPointF position = event->globalPosition();
    Tracked* mouse = findDown(kMouseId, true);
    if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::LeftButton) {
        begin(kMouseId, true, position);
    } else if (event->type() == QEvent::MouseMove && mouse && (event->buttons() & Qt::LeftButton)) {
        move(*mouse, position);
    } else if (event->type() == QEvent::MouseButtonRelease && mouse &&
               event->button() == Qt::LeftButton) {
        end(*mouse, TouchPhase::Ended, position);
    }
}

void TouchState::onWheel(QWheelEvent* event) {
    // Travelling up to the parents, the event is copied with the same time, place and angle.
    const WheelKey key{event->timestamp(), event->globalPosition(), event->angleDelta()};
    if (key == lastWheel_) {
        return;
    }
    lastWheel_ = key;
    // Fractions of a notch add up: two events of 60 units make one step.
    wheelSteps_ += event->angleDelta().y() / kAnglePerNotch;
    wheelPosition_ = event->globalPosition();
}

void TouchState::begin(int id, bool fromMouse, const QPointF& position) {
    if (Tracked* touch = findDown(id, fromMouse)) {
        if (touch->latestPosition == position) {
            return;  // the same press, seen again on its way up
        }
        // A press while this touch is still down: its end never reached the area.
        end(*touch, TouchPhase::Cancelled, touch->latestPosition);
    }
    if (tracked_.size() >= kMaxTracked) {
        // Makes room by dropping the first ended touch, with whatever records it still holds; if
        // all are down, the oldest goes.
        const auto ended = std::find_if(tracked_.begin(), tracked_.end(),
                                        [](const Tracked& touch) { return !touch.down; });
        tracked_.erase(ended != tracked_.end() ? ended : tracked_.begin());
    }
    // All three positions start at the press, and the touch counts as not yet reported, which
    // gives its first frame a delta of zero.
    tracked_.append(Tracked{id,
                            fromMouse,
                            true,
                            position,
                            position,
                            position,
                            false,
                            {Record{TouchPhase::Began, position}}});
    // Comes after the append, so a listener finds the touch already tracked. A repeat of the same
    // press returned earlier and emits nothing.
    emit touchBegan();
}

void TouchState::move(Tracked& touch, const QPointF& position) {
    if (touch.latestPosition == position) {
        return;
    }
    touch.latestPosition = position;
    // Moves that follow each other unread become one record with the newest place, so the queue
    // does not lag behind a fast finger. A Began record is left alone, to keep the place of the
    // press.
    if (!touch.pending.isEmpty() && touch.pending.last().phase == TouchPhase::Moved) {
        touch.pending.last().position = position;
    } else {
        touch.pending.append(Record{TouchPhase::Moved, position});
    }
}

// The end gets a record of its own and the touch stays listed until it is read. As it is no longer
// down, findDown() passes it over and the same id can begin anew meanwhile.
void TouchState::end(Tracked& touch, TouchPhase phase, const QPointF& position) {
    touch.latestPosition = position;
    touch.down = false;
    touch.pending.append(Record{phase, position});
}

TouchState::Tracked* TouchState::findDown(int id, bool fromMouse) {
    for (Tracked& touch : tracked_) {
        if (touch.down && touch.id == id && touch.fromMouse == fromMouse) {
            return &touch;
        }
    }
    return nullptr;
}

void TouchState::advance() {
    frame_ = TouchFrame();
    for (Tracked& touch : tracked_) {
        // Without a record the touch rests where it was last reported, not at `latestPosition`,
        // which may be ahead of the queue.
        TouchPoint point{
            touch.id,  TouchPhase::Stationary, touch.reportedPosition, touch.startPosition,
            QPointF(), touch.fromMouse};
        if (!touch.pending.isEmpty()) {
            const Record record = touch.pending.takeFirst();
            point.phase = record.phase;
            point.position = record.position;
        }
        // Measured between reported places: pressed at x 100 and moved to 104 and 109 before the
        // first read, a touch shows Began at 100 with no delta, then Moved at 109 with a delta of
        // 9.
        if (touch.reported) {
            point.delta = point.position - touch.reportedPosition;
        }
        touch.reportedPosition = point.position;
        touch.reported = true;
        frame_.touches.append(point);
    }
    // Runs after the points are copied, so a touch whose last record was just taken still appears
    // in this frame and is gone in the next.
    tracked_.removeIf([](const Tracked& touch) {
        return !touch.down && touch.pending.isEmpty() && touch.reported;
    });
    frame_.wheelSteps = wheelSteps_;
    frame_.wheelPosition = wheelPosition_;
    // Only the steps start over; the wheel's position stays as last seen, even in frames without
    // wheel movement.
    wheelSteps_ = 0;
}
