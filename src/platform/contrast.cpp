/*
 * Calculates the contrast between sRGB colours and finds colours that reach a wanted ratio. ratio
 * builds on relativeLuminance; darkenUntil and lightenUntil search with leastStep for the smallest
 * sufficient change, and apartFrom chooses between their results. Channels run from 0 to 1. A
 * target can be out of reach, in which case the functions return a best effort and no error.
 */
#include "platform/contrast.h"

#include <algorithm>
#include <cmath>

namespace Contrast {

namespace {

const Srgb kBlack{0.0, 0.0, 0.0};
const Srgb kWhite{1.0, 1.0, 1.0};
// Bisection steps: 2^-20 of the scale is far below one 8-bit step of a channel.
constexpr int kSteps = 20;

// Undoes the sRGB transfer curve, as luminance has to be summed from linear light: a channel of
// 0.5 gives about 0.214.
double linear(double channel) {
    const double c = std::clamp(channel, 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Srgb scaled(const Srgb& colour, double factor) {
    return {colour.red * factor, colour.green * factor, colour.blue * factor};
}

Srgb mixedWithWhite(const Srgb& colour, double share) {
    return composite(kWhite, share, colour);
}

// The smallest step along `shade` (0: the colour itself, 1: the end point) that reaches the
// target while staying on the far side of the background; 1 when none does.
template <typename Shade>
double leastStep(const Srgb& colour, const Srgb& background, double target, bool darker,
                 Shade shade) {
    const double backgroundLuminance = relativeLuminance(background);
    const auto reaches = [&](double step) {
        const Srgb shaded = shade(colour, step);
        const double luminance = relativeLuminance(shaded);
        // Makes the search valid: on the near side the ratio first falls towards 1, whereas beyond
        // the background it only grows with the step, so reaches changes from false to true once.
        const bool farSide =
            darker ? luminance <= backgroundLuminance : luminance >= backgroundLuminance;
        return farSide && ratio(shaded, background) >= target;
    };
    if (reaches(0.0)) {
        return 0.0;
    }
    double low = 0.0;
    double high = 1.0;
    // high is a step that reaches the target, or the untested 1. With the limit at 0.3, 0.5
    // reaches and becomes high, 0.25 does not and becomes low, then 0.375 becomes high.
    for (int i = 0; i < kSteps; ++i) {
        const double middle = (low + high) / 2.0;
        (reaches(middle) ? high : low) = middle;
    }
    return high;
}

Srgb darkened(const Srgb& colour, double step) {
    return scaled(colour, 1.0 - step);
}

}  // namespace

double relativeLuminance(const Srgb& colour) {
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

// The order of the colours does not matter. Equal ones give 1, black and white 1.05 / 0.05 = 21.
double ratio(const Srgb& a, const Srgb& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Srgb composite(const Srgb& over, double alpha, const Srgb& under) {
    const double a = std::clamp(alpha, 0.0, 1.0);
    const auto mix = [a](double top, double bottom) { return top * a + bottom * (1.0 - a); };
    return {mix(over.red, under.red), mix(over.green, under.green), mix(over.blue, under.blue)};
}

// If no step reaches the target the result is black, so a caller who needs the target has to check
// ratio again, as apartFrom does.
Srgb darkenUntil(const Srgb& colour, const Srgb& background, double target) {
    return darkened(colour, leastStep(colour, background, target, true, darkened));
}

Srgb lightenUntil(const Srgb& colour, const Srgb& background, double target) {
    return mixedWithWhite(colour, leastStep(colour, background, target, false, mixedWithWhite));
}

Srgb apartFrom(const Srgb& colour, const Srgb& other, double target) {
    if (ratio(colour, other) >= target) {
        return colour;
    }
    const Srgb darker = darkenUntil(colour, other, target);
    const Srgb lighter = lightenUntil(colour, other, target);
    const bool darkerReaches = ratio(darker, other) >= target;
    const bool lighterReaches = ratio(lighter, other) >= target;
    // Against a luminance of 0.2, black reaches 0.25 / 0.05 = 5 and white 1.05 / 0.25 = 4.2: for a
    // target of 4.5 only the darker one qualifies.
    if (darkerReaches != lighterReaches) {
        return darkerReaches ? darker : lighter;
    }
    if (!darkerReaches) {
        return ratio(darker, other) >= ratio(lighter, other) ? darker : lighter;
    }
    // Nearer: the smaller change of luminance from the colour asked for.
    const double own = relativeLuminance(colour);
    const double towardsDark = own - relativeLuminance(darker);
    const double towardsLight = relativeLuminance(lighter) - own;
    return towardsDark <= towardsLight ? darker : lighter;
}

Srgb readableOn(const Srgb& background, const Srgb& preferred, const Srgb& darkFallback,
                const Srgb& lightFallback, double target) {
    if (ratio(preferred, background) >= target) {
        return preferred;
    }
    const Srgb fallback = ratio(darkFallback, background) >= ratio(lightFallback, background)
                              ? darkFallback
                              : lightFallback;
    if (ratio(fallback, background) >= target) {
        return fallback;
    }
    // The better of black and white reaches at least about 4.58 on any background, so only a
    // higher target can be missed here.
    return ratio(kBlack, background) >= ratio(kWhite, background) ? kBlack : kWhite;
}

}  // namespace Contrast
