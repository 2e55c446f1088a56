/*
 * Turns link states into indicator colours, derives the ring's contrast and compares colours with
 * a small tolerance.
 */
#include "screens/linkview/linkcolors.h"

#include "platform/ui/look/colorscale.h"

namespace LinkColors {

QColor of(IndicatorState state) {
    switch (state) {
        case IndicatorState::Red:
            return red();
        case IndicatorState::Yellow:
            return yellow();
        case IndicatorState::Green:
            return green();
        case IndicatorState::White:
            break;
    }
    return white();
}

QColor outline(const QColor& fill, const QColor& surface) {
    return ColorScale::apartFrom(fill, surface, Contrast::kControlStates);
}

bool same(const QColor& a, const QColor& b) {
    const double dr = a.redF() - b.redF();
    const double dg = a.greenF() - b.greenF();
    const double db = a.blueF() - b.blueF();
    const double da = a.alphaF() - b.alphaF();
    // A single component may differ by just under 0.00001; one 8-bit step, 1/255, squares to about
    // 0.000015 and counts as a different colour.
    return dr * dr + dg * dg + db * db + da * da < 1e-10;
}

}  // namespace LinkColors
