/*
 * Looks up and measures the touches of one frame; the two-finger values exist only while the list
 * holds exactly two touches, ended ones included.
 */
#include "platform/ui/touch/touchframe.h"

#include <QLineF>

// The pointer aims into `touches`, so it lasts only until that list changes.
const TouchPoint* TouchFrame::find(int id) const {
    for (const TouchPoint& touch : touches) {
        if (touch.id == id) {
            return &touch;
        }
    }
    return nullptr;
}

std::optional<qreal> TouchFrame::twoFingerDistance() const {
    if (touches.size() != 2) {
        return std::nullopt;
    }
    return QLineF(touches[0].position, touches[1].position).length();
}

std::optional<QPointF> TouchFrame::twoFingerCentre() const {
    if (touches.size() != 2) {
        return std::nullopt;
    }
    return (touches[0].position + touches[1].position) / 2;
}
