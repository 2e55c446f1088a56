#pragma once

#include <optional>

// Sizes of the print layout for a font-size setting ("schriftgroesse" 23, 30 or 40), in
// pixels; another setting keeps the templates' own sizes.
struct DruckFontSizes {
    int pageSpacing = 0;       // between the blocks of a page
    int textBlocks = 0;        // letterhead, introduction, appointment and closing notes
    int patientLine = 0;       // patient line and titles
    int registeredTexts = 0;   // module labels and captions
    int patientNameLabel = 0;  // patient name in the top bar

    static std::optional<DruckFontSizes> For(int schriftgroesse);
};
