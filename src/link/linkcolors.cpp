/*
 * Treats two colours as equal when their distance across red, green, blue and alpha is below 1e-5.
 */
#include "link/linkcolors.h"

namespace LinkColors {

bool same(const QColor& a, const QColor& b) {
    const double dr = a.redF() - b.redF();
    const double dg = a.greenF() - b.greenF();
    const double db = a.blueF() - b.blueF();
    const double da = a.alphaF() - b.alphaF();
    return dr * dr + dg * dg + db * db + da * da < 1e-10;
}

}  // namespace LinkColors
