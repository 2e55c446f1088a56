/*
 * Pins down which texts HtmlColor accepts as a colour: # with 3, 4, 6 or 8 hex digits, or a colour
 * name, capitals allowed. parse reports a rejected text as an empty optional, while parseOrFailure
 * turns it into a QColor for callers that need one.
 */
#include "platform/ui/look/htmlcolor.h"

#include <QColor>

#include <gtest/gtest.h>

#include <optional>

TEST(HtmlColor, ReadsTheHexFormsWithAlphaLastAndQtsColourNames) {
    struct Case {
        const char* text;
        std::optional<QColor> expected;
    };
    // Short forms double each digit and alpha comes last, so #36c8 reads as 33, 66, cc with alpha
    // 88. A sign or a space among the digits is rejected even when the length is right.
    const Case cases[] = {
        {"#3366cc", QColor(0x33, 0x66, 0xcc, 0xff)},
        {"#3366CC", QColor(0x33, 0x66, 0xcc, 0xff)},
        {"#36c", QColor(0x33, 0x66, 0xcc, 0xff)},
        {"#3366cc80", QColor(0x33, 0x66, 0xcc, 0x80)},
        {"#36c8", QColor(0x33, 0x66, 0xcc, 0x88)},
        {"#00000000", QColor(0, 0, 0, 0)},
        {"red", QColor(255, 0, 0, 255)},
        {"Teal", QColor(0, 128, 128, 255)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#12", std::nullopt},
        {"#12345", std::nullopt},
        {"#1234567", std::nullopt},
        {"#123456789", std::nullopt},  // Qt's 9-digit form is no HTML colour
        {"#GGGGGG", std::nullopt},
        {"#+12345", std::nullopt},
        {"#12 456", std::nullopt},
        {"3366cc", std::nullopt},
        {" #3366cc", std::nullopt},
        {"nocolour", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<QColor> parsed = HtmlColor::parse(QString::fromUtf8(c.text));
        // Stops on a mismatch, because c.expected is dereferenced below whenever parsed holds a
        // value.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->rgba(), c.expected->rgba()) << c.text;
            EXPECT_EQ(parsed->alpha(), c.expected->alpha()) << c.text;
        }
    }
}

TEST(HtmlColor, ARejectedTextGivesTransparentBlackWhereAColourIsNeeded) {
    // The valid text #00000000 gives the same value, so a caller that must tell the two apart
    // needs parse.
    EXPECT_EQ(HtmlColor::parseOrFailure("#12345").rgba(), qRgba(0, 0, 0, 0));
    EXPECT_EQ(HtmlColor::parseOrFailure("nocolour").rgba(), qRgba(0, 0, 0, 0));
    EXPECT_EQ(HtmlColor::parseOrFailure("#3366cc80").rgba(), qRgba(0x33, 0x66, 0xcc, 0x80));
}
