#pragma once

#include "link/linkreports.h"

#include <QColor>

// Colours of the connection indicator.
namespace LinkColors {

inline QColor red() {
    return QColor::fromRgbF(1.0f, 0.0f, 0.0f, 1.0f);
}
inline QColor yellow() {
    return QColor::fromRgbF(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
}
inline QColor green() {
    return QColor::fromRgbF(0.0f, 1.0f, 0.0f, 1.0f);
}
// The indicator's colour before the link has decided anything.
inline QColor white() {
    return QColor::fromRgbF(1.0f, 1.0f, 1.0f, 1.0f);
}

// The colour that shows a state of the link's indicator.
QColor of(IndicatorState state);

// The ring around the indicator's dot: its colour, or the nearest shade that stands 3:1 apart
// from the surface it sits on. The fill keeps the state's own colour; a yellow or green dot
// alone would barely show on white.
QColor outline(const QColor& fill, const QColor& surface);

// Colours are equal when the sum of the squared differences of their components is tiny.
bool same(const QColor& a, const QColor& b);

}  // namespace LinkColors
