/*
 * Gives the fixed print sizes for the font settings 23, 30 and 40, and nothing for any other
 * value.
 */
#include "engine/print/druckfontsizes.h"

std::optional<DruckFontSizes> DruckFontSizes::For(int schriftgroesse) {
    switch (schriftgroesse) {
        case 23:
            return DruckFontSizes{0, 17, 17, 17, 20};
        case 30:
            return DruckFontSizes{3, 19, 20, 20, 25};
        case 40:
            return DruckFontSizes{7, 21, 25, 25, 30};
        default:
            return std::nullopt;
    }
}
