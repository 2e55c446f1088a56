#pragma once

#include <QList>
#include <QPointF>

#include <optional>

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger (or the dragging mouse) as one frame sees it. Positions are screen pixels.
struct TouchPoint {
    int id = 0;
    TouchPhase phase = TouchPhase::Stationary;
    QPointF position;
    QPointF startPosition;  // where this touch began
    QPointF delta;          // movement since the frame before; none in the frame it began
    bool fromMouse = false;
};

// What the touch input looked like in one frame: the touches down in it (including those
// that ended in it, for this one frame) and the wheel's movement since the frame before.
struct TouchFrame {
    QList<TouchPoint> touches;
    qreal wheelSteps = 0;  // notches; positive away from the user
    QPointF wheelPosition;

    int count() const { return int(touches.size()); }
    const TouchPoint* find(int id) const;
    // With exactly two touches: their distance and their midpoint, in screen pixels.
    std::optional<qreal> twoFingerDistance() const;
    std::optional<QPointF> twoFingerCentre() const;
};
