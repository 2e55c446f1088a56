#pragma once

// Readability of one colour on another as WCAG 2.1 measures it, without any widget or
// toolkit colour type: channels are sRGB values from 0 to 1.
struct Srgb {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
};

namespace Contrast {

// The least ratios that level AA asks for.
inline constexpr double kNormalText = 4.5;
inline constexpr double kLargeText = 3.0;
// Between a control's selected and unselected look, and for a marker on its surface.
inline constexpr double kControlStates = 3.0;

double relativeLuminance(const Srgb& colour);
// From 1 (the same brightness) to 21 (black on white); the order of the two does not matter.
double ratio(const Srgb& a, const Srgb& b);
// `over` drawn with `alpha` (0 to 1) on the opaque `under`.
Srgb composite(const Srgb& over, double alpha, const Srgb& under);

// The lightest shade of `colour` (its channels scaled by one factor, so the hue stays) that
// reaches `target` against `background`; black when none does.
Srgb darkenUntil(const Srgb& colour, const Srgb& background, double target);
// The same towards white: `colour` mixed with white as little as reaches `target`.
Srgb lightenUntil(const Srgb& colour, const Srgb& background, double target);
// `colour` itself when it reaches `target` against `other`; otherwise the nearer of its
// darker and lighter shades that reaches it (the darker one when both are as near).
Srgb apartFrom(const Srgb& colour, const Srgb& other, double target);
// `preferred` when it reaches `target` on `background`; otherwise whichever of the two
// fallbacks reads better, and when neither reaches it, black or white, whichever reads better
// (one of them always reaches 4.5).
Srgb readableOn(const Srgb& background, const Srgb& preferred, const Srgb& darkFallback,
                const Srgb& lightFallback, double target);

}  // namespace Contrast
