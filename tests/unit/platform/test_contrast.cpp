#include "platform/contrast.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Srgb rgb(int red, int green, int blue) {
    return {red / 255.0, green / 255.0, blue / 255.0};
}

const Srgb kBlack = rgb(0, 0, 0);
const Srgb kWhite = rgb(255, 255, 255);

std::string text(const Srgb& c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

}  // namespace

// Reference figures of the WCAG formula, among them the faults seen on the tablet.
TEST(Contrast, RatiosMatchTheWcagFormula) {
    const struct {
        Srgb a;
        Srgb b;
        double ratio;
    } cases[] = {
        {kBlack, kWhite, 21.0},
        {kWhite, kWhite, 1.0},
        {rgb(0x77, 0x77, 0x77), kWhite, 4.48},          // the classic just-too-light grey
        {rgb(0xf5, 0xd5, 0x47), kWhite, 1.45},          // a yellow title on white
        {kWhite, rgb(56, 169, 211), 2.69},              // white caption on a light blue button
        {rgb(255, 0, 0), rgb(0xe6, 0xee, 0xf5), 3.41},  // red marker on a light row
        {rgb(0xff, 0xff, 0x8e), kWhite, 1.05},          // a chosen light yellow beside white
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text(c.a) + " on " + text(c.b));
        EXPECT_NEAR(Contrast::ratio(c.a, c.b), c.ratio, 0.01);
        EXPECT_DOUBLE_EQ(Contrast::ratio(c.a, c.b), Contrast::ratio(c.b, c.a));
    }
    EXPECT_NEAR(Contrast::relativeLuminance(rgb(0x80, 0x80, 0x80)), 0.2159, 1e-4);
}

TEST(Contrast, CompositeMixesByAlpha) {
    const Srgb quarter = Contrast::composite(rgb(0, 0, 0), 0.25, kWhite);
    EXPECT_NEAR(quarter.red, 0.75, 1e-9);
    EXPECT_NEAR(quarter.blue, 0.75, 1e-9);
    const Srgb opaque = Contrast::composite(rgb(10, 20, 30), 1.0, kWhite);
    EXPECT_NEAR(opaque.green, 20 / 255.0, 1e-9);
    EXPECT_NEAR(Contrast::composite(kBlack, 7.0, kWhite).red, 0.0, 1e-9);  // alpha capped
}

// The nearest darker shade: it reaches the target, only just, and keeps the hue (every
// channel scaled by the same factor); a colour that reads already stays.
TEST(Contrast, DarkenUntilFindsTheLightestShadeThatReaches) {
    const struct {
        Srgb colour;
        Srgb background;
        double target;
    } cases[] = {
        {rgb(0xf5, 0xd5, 0x47), kWhite, 4.5},
        {rgb(255, 0, 0), rgb(0xe6, 0xee, 0xf5), 4.5},
        {rgb(0x4a, 0x9f, 0xbe), kWhite, 4.5},
        {kWhite, kWhite, 3.0},
        {rgb(0x80, 0x80, 0x80), rgb(0xc0, 0xc0, 0xc0), 7.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text(c.colour));
        const Srgb shade = Contrast::darkenUntil(c.colour, c.background, c.target);
        EXPECT_GE(Contrast::ratio(shade, c.background), c.target);
        EXPECT_LT(Contrast::ratio(shade, c.background), c.target + 0.01);
        EXPECT_LE(Contrast::relativeLuminance(shade), Contrast::relativeLuminance(c.colour));
        if (c.colour.red > 0 && c.colour.green > 0) {
            EXPECT_NEAR(shade.green / shade.red, c.colour.green / c.colour.red, 1e-6);
        }
    }
    const Srgb readable = rgb(0x20, 0x40, 0x60);
    const Srgb kept = Contrast::darkenUntil(readable, kWhite, 4.5);
    EXPECT_DOUBLE_EQ(kept.blue, readable.blue);
    // Nothing reaches 22:1; black is the best there is.
    const Srgb none = Contrast::darkenUntil(rgb(0x80, 0x20, 0x20), kWhite, 22.0);
    EXPECT_DOUBLE_EQ(Contrast::relativeLuminance(none), 0.0);
}

TEST(Contrast, ApartFromGoesTheNearerWayThatReaches) {
    // A light yellow beside white can only get darker.
    const Srgb yellow = Contrast::apartFrom(rgb(0xff, 0xff, 0x8e), kWhite, 3.0);
    EXPECT_GE(Contrast::ratio(yellow, kWhite), 3.0);
    EXPECT_LT(Contrast::relativeLuminance(yellow), Contrast::relativeLuminance(kWhite));
    // A dark grey beside black can only get lighter.
    const Srgb grey = Contrast::apartFrom(rgb(0x20, 0x20, 0x20), kBlack, 3.0);
    EXPECT_GE(Contrast::ratio(grey, kBlack), 3.0);
    EXPECT_LT(Contrast::ratio(grey, kBlack), 3.01);
    EXPECT_GT(grey.red, 0x20 / 255.0);
    // Already apart: unchanged.
    const Srgb blue = rgb(0x2f, 0x6f, 0x9f);
    EXPECT_DOUBLE_EQ(Contrast::apartFrom(blue, kWhite, 3.0).green, blue.green);
}

TEST(Contrast, ReadableOnKeepsTheRulesChoiceWhereItReads) {
    const Srgb grey = rgb(0x33, 0x33, 0x33);
    const struct {
        Srgb background;
        Srgb preferred;
        Srgb expected;
    } cases[] = {
        {rgb(0x2f, 0x5d, 0x7c), kWhite, kWhite},  // the rule's white reads
        {rgb(56, 169, 211), kWhite, grey},        // white 2.7:1, dark grey 4.7:1
        {rgb(0x80, 0x80, 0x80), kWhite, kBlack},  // neither reads; black does
        {rgb(0xff, 0xff, 0x5f), grey, grey},      // dark grey reads on light yellow
        {rgb(0x10, 0x10, 0x10), grey, kWhite},    // dark grey on near-black does not
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text(c.background));
        const Srgb chosen = Contrast::readableOn(c.background, c.preferred, grey, kWhite, 4.5);
        EXPECT_DOUBLE_EQ(chosen.red, c.expected.red);
        EXPECT_DOUBLE_EQ(chosen.blue, c.expected.blue);
        EXPECT_GE(Contrast::ratio(chosen, c.background), 4.5);
    }
}
