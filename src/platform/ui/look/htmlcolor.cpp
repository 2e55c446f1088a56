/*
 * Turns HTML colour texts into colours, and colours into style-sheet text. A text with "#" goes
 * through eightDigits(), which brings the short forms to one eight-digit form, and is then split
 * into bytes; other text is looked up as a Qt colour name. A rejected text leaves parse() as an
 * empty optional, which parseOrFailure() replaces with a fixed colour.
 */
#include "platform/ui/look/htmlcolor.h"

#include <algorithm>

namespace {

bool isHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// The digits after "#" widened to eight (RRGGBBAA), or empty when they are not 3, 4, 6 or 8
// hexadecimal digits.
QString eightDigits(const QString& digits) {
    if (!std::all_of(digits.begin(), digits.end(), isHexDigit)) {
        return QString();
    }
    switch (digits.size()) {
        case 3:
        case 4: {
            QString doubled;
            // "f80" becomes "ff8800" and then "ff8800ff"; with four digits the alpha is doubled
            // too, "f80c" giving "ff8800cc".
            for (QChar c : digits) {
                doubled += QString(2, c);
            }
            return digits.size() == 3 ? doubled + QStringLiteral("ff") : doubled;
        }
        case 6:
            return digits + QStringLiteral("ff");
        case 8:
            return digits;
        default:
            return QString();
    }
}

}  // namespace

std::optional<QColor> HtmlColor::parse(const QString& text) {
    if (text.startsWith(QLatin1Char('#'))) {
        const QString digits = eightDigits(text.mid(1));
        if (digits.isEmpty()) {
            return std::nullopt;
        }
        // The conversion cannot fail here, as eight hexadecimal digits fit 32 bits: "3366cc80"
        // gives red 51, green 102, blue 204 and alpha 128.
        const uint rgba = digits.toUInt(nullptr, 16);
        return QColor(int((rgba >> 24) & 0xff), int((rgba >> 16) & 0xff), int((rgba >> 8) & 0xff),
                      int(rgba & 0xff));
    }
    // Names only: Qt's own parser would also take hexadecimal forms with the alpha first.
    if (text.isEmpty() || !QColor::isValidColorName(text)) {
        return std::nullopt;
    }
    return QColor::fromString(text);
}

QColor HtmlColor::parseOrFailure(const QString& text) {
    return parse(text).value_or(failureValue());
}

QString HtmlColor::styleSheetText(const QColor& color) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}
