#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The one reader of HTML colour texts (practice colour, document markup, the tool's --color):
// "#RGB", "#RGBA", "#RRGGBB" and "#RRGGBBAA" with the alpha last, in either case, and the
// colour names Qt knows ("red", "teal"). Anything else is rejected.
class HtmlColor {
public:
    static std::optional<QColor> parse(const QString& text);

    // What a rejected text gives where a colour is needed: transparent black.
    static QColor failureValue() { return QColor(0, 0, 0, 0); }
    // The parsed colour, or failureValue() for a rejected text.
    static QColor parseOrFailure(const QString& text);

    // A colour as style-sheet text, "rgba(r,g,b,a)" with every component from 0 to 255.
    static QString styleSheetText(const QColor& color);
};
