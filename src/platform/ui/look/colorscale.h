#pragma once

#include "platform/contrast.h"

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

// Readability: the colours as they are drawn (opaque), measured and mended.
Srgb srgb(const QColor& colour);
QColor fromSrgb(const Srgb& colour);
// `over`, with its own alpha, on the opaque `under`.
QColor flattened(const QColor& over, const QColor& under);
double contrast(const QColor& a, const QColor& b);
// `preferred` (the brightness rule's choice) where it reads at 4.5:1 on `background`;
// otherwise dark grey or white, and black where neither of them reads.
QColor readableTextOn(const QColor& background, const QColor& preferred);
inline QColor readableTextOn(const QColor& background) {
    return readableTextOn(background, textOn(brighterThan(background, 0.5)));
}
// The nearest darker shade of `colour` that reaches `target` on `background`.
QColor darkenedUntil(const QColor& colour, const QColor& background,
                     double target = Contrast::kNormalText);
// `colour`, or its nearest shade that stands `target` apart from `other` (a selected
// control beside its unselected look).
QColor apartFrom(const QColor& colour, const QColor& other,
                 double target = Contrast::kControlStates);

}  // namespace ColorScale
