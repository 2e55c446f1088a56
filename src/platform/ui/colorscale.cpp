/*
 * Scales, weighs and compares colours by their floating-point components, returning new colours
 * and leaving the argument untouched.
 */
#include "platform/ui/colorscale.h"

#include <algorithm>

namespace ColorScale {

QColor scaled(const QColor& colour, double factor) {
    // Clamping keeps fromRgbF() within its range: 0.8 times 1.5 is 1.2 and becomes 1.
    const auto part = [factor](float value) { return float(std::clamp(value * factor, 0.0, 1.0)); };
    return QColor::fromRgbF(part(colour.redF()), part(colour.greenF()), part(colour.blueF()),
                            part(colour.alphaF()));
}

QColor divided(const QColor& colour, double divisor) {
    // A divisor of zero or less leaves the colour unchanged instead of dividing by it.
    return divisor > 0.0 ? scaled(colour, 1.0 / divisor) : colour;
}

double luma(const QColor& colour) {
    return 0.299 * colour.redF() + 0.587 * colour.greenF() + 0.114 * colour.blueF();
}

bool brighterThan(const QColor& colour, double threshold) {
    return luma(colour) > threshold + 1e-5;
}

QColor withAlpha(const QColor& colour, double alpha) {
    QColor result = colour;
    result.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return result;
}

}  // namespace ColorScale
