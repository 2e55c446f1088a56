/*
 * Scales, measures and adjusts colours, handing the contrast arithmetic to the Contrast functions.
 * srgb() and fromSrgb() are the way there and back: the first drops the alpha, the second rounds
 * to opaque 8-bit channels. darkenedUntil() and apartFrom() therefore measure their shade again
 * after rounding and put the alpha back last.
 */
#include "platform/ui/look/colorscale.h"

#include <algorithm>

namespace ColorScale {

QColor scaled(const QColor& colour, double factor) {
    const auto part = [factor](float value) { return float(std::clamp(value * factor, 0.0, 1.0)); };
    return QColor::fromRgbF(part(colour.redF()), part(colour.greenF()), part(colour.blueF()),
                            part(colour.alphaF()));
}

QColor divided(const QColor& colour, double divisor) {
    // A divisor of zero or less leaves the colour as it is.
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

Srgb srgb(const QColor& colour) {
    return {colour.redF(), colour.greenF(), colour.blueF()};
}

QColor fromSrgb(const Srgb& colour) {
    // Adding 0.5 rounds to the nearest step: 0.25 * 255 is 63.75 and becomes 64, where cutting off
    // alone would give 63.
    const auto channel = [](double value) { return std::clamp(int(value * 255.0 + 0.5), 0, 255); };
    return QColor(channel(colour.red), channel(colour.green), channel(colour.blue));
}

QColor flattened(const QColor& over, const QColor& under) {
    return fromSrgb(Contrast::composite(srgb(over), over.alphaF(), srgb(under)));
}

double contrast(const QColor& a, const QColor& b) {
    return Contrast::ratio(srgb(a), srgb(b));
}

QColor readableTextOn(const QColor& background, const QColor& preferred) {
    // Alpha plays no part in the measure, but a preferred colour that passes is returned with its
    // own.
    if (contrast(preferred, background) >= Contrast::kNormalText) {
        return preferred;
    }
    return fromSrgb(Contrast::readableOn(srgb(background), srgb(preferred), srgb(darkGrey()),
                                         srgb(white()), Contrast::kNormalText));
}

QColor darkenedUntil(const QColor& colour, const QColor& background, double target) {
    // Contrast is the same whichever colour is the lighter, so the luminance test keeps a light
    // colour on a dark background from passing unchanged.
    if (contrast(colour, background) >= target &&
        Contrast::relativeLuminance(srgb(colour)) <=
            Contrast::relativeLuminance(srgb(background))) {
        return colour;
    }
    // Rounded to 8 bits a channel the shade may fall just short; one more step down.
    QColor shade = fromSrgb(Contrast::darkenUntil(srgb(colour), srgb(background), target));
    // Each pass takes 1 from the channels above 0, so (10, 0, 200) becomes (9, 0, 199). Black ends
    // the loop even when the target is not reached.
    while (contrast(shade, background) < target && shade.value() > 0) {
        shade = QColor(std::max(shade.red() - 1, 0), std::max(shade.green() - 1, 0),
                       std::max(shade.blue() - 1, 0));
    }
    shade.setAlphaF(colour.alphaF());
    return shade;
}

QColor apartFrom(const QColor& colour, const QColor& other, double target) {
    if (contrast(colour, other) >= target) {
        return colour;
    }
    QColor shade = fromSrgb(Contrast::apartFrom(srgb(colour), srgb(other), target));
    // The side is settled once, before the loop, so the steps lead further away from the other
    // colour until the target, black or white is reached.
    const bool darker =
        Contrast::relativeLuminance(srgb(shade)) < Contrast::relativeLuminance(srgb(other));
    while (contrast(shade, other) < target && (darker ? shade.value() > 0 : shade != Qt::white)) {
        const int step = darker ? -1 : 1;
        shade =
            QColor(std::clamp(shade.red() + step, 0, 255), std::clamp(shade.green() + step, 0, 255),
                   std::clamp(shade.blue() + step, 0, 255));
    }
    // Set after the loop, since each step builds a new opaque colour.
    shade.setAlphaF(colour.alphaF());
    return shade;
}

}  // namespace ColorScale
