#pragma once

#include <QColor>

// The arithmetic of the practice colours: every component, alpha included, scaled and capped
// at 1; the brightness sum; the two text colours chosen by it.
namespace ColorScale {

QColor scaled(const QColor& colour, double factor);
QColor divided(const QColor& colour, double divisor);
// 0.299 red + 0.587 green + 0.114 blue.
double luma(const QColor& colour);
// luma > threshold. A colour stores 16 bits a component, so 0.5 comes back as 0.500008: a
// luma that close to the threshold counts as the threshold itself.
bool brighterThan(const QColor& colour, double threshold);
inline QColor darkGrey() {
    return QColor::fromRgbF(0.2f, 0.2f, 0.2f, 1.0f);
}
inline QColor white() {
    return QColor::fromRgbF(1.0f, 1.0f, 1.0f, 1.0f);
}
// Dark grey on a bright colour, white otherwise.
inline QColor textOn(bool bright) {
    return bright ? darkGrey() : white();
}
// The colour with alpha replaced.
QColor withAlpha(const QColor& colour, double alpha);

}  // namespace ColorScale
