#include "platform/ui/signature/signaturestrokes.h"

#include <QtGlobal>

namespace {

// About 4 pixels at the output width for a normal pen; a light touch of the stylus draws a
// third of that, a firm one about twice as much.
constexpr qreal kNominalWidth = 4.0 / 1200.0;
constexpr qreal kLightestFactor = 0.35;
constexpr qreal kPressureFactor = 1.3;

}  // namespace

qreal SignatureStrokes::widthForPressure(qreal pressure) {
    return kNominalWidth * (kLightestFactor + kPressureFactor * qBound(0.0, pressure, 1.0));
}

void SignatureStrokes::begin(const SignaturePoint& point) {
    strokes_.append(SignatureStroke{point});
    drawing_ = true;
}

void SignatureStrokes::extend(const SignaturePoint& point) {
    if (!drawing_ || strokes_.isEmpty()) {
        return;
    }
    SignatureStroke& stroke = strokes_.last();
    if (!stroke.isEmpty() && stroke.last() == point) {
        return;
    }
    stroke.append(point);
}

void SignatureStrokes::end() {
    drawing_ = false;
}

void SignatureStrokes::clear() {
    strokes_.clear();
    drawing_ = false;
}
