/*
 * Gives one widget a background colour per state through a generated style sheet. apply marks the
 * widget with a property, and each rule that styleSheet joins selects on that mark. The text
 * colour stands only in the first rule, which has no pseudo state and so holds in all states.
 */
#include "platform/ui/look/statecolors.h"

#include "platform/ui/look/htmlcolor.h"

#include <QWidget>

namespace StateColorStyle {

namespace {

const char* const kMarker = "stateColors";

QString css(const QColor& color) {
    return HtmlColor::styleSheetText(color);
}

QString rule(const QString& pseudoState, const QColor& background, const QColor& text) {
    QString body;
    if (background.isValid()) {
        // Without a border rule the style keeps drawing its own bevel over the colour.
        body += QStringLiteral("background-color:%1;border:none;").arg(css(background));
    }
    if (text.isValid()) {
        body += QStringLiteral("color:%1;").arg(css(text));
    }
    if (body.isEmpty()) {
        return QString();
    }
    return QStringLiteral("*[%1=\"true\"]%2{%3}").arg(QLatin1String(kMarker), pseudoState, body);
}

}  // namespace

QString styleSheet(const StateColors& colors) {
    // Later rules win, so pressed comes after hover and disabled last.
    return rule(QString(), colors.normal, colors.text) +
           rule(QStringLiteral(":hover"), colors.highlighted, QColor()) +
           rule(QStringLiteral(":pressed"), colors.pressed, QColor()) +
           rule(QStringLiteral(":disabled"), colors.disabled, QColor());
}

void apply(QWidget* widget, const StateColors& colors) {
    if (!widget) {
        return;
    }
    // The mark goes on before the sheet, because Qt does not match selectors again when only a
    // property changes.
    widget->setProperty(kMarker, true);
    widget->setStyleSheet(styleSheet(colors));
}

QColor tinted(const QColor& color, double factor) {
    // Adding 0.5 before the cut to int rounds to nearest: 101 times 0.5 gives 51. 200 times 1.5
    // gives 300, held at 255.
    const auto channel = [factor](int value) { return qBound(0, int(value * factor + 0.5), 255); };
    return QColor(channel(color.red()), channel(color.green()), channel(color.blue()),
                  color.alpha());
}

}  // namespace StateColorStyle
