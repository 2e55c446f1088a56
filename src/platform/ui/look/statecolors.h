#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The colours of a control in its four states. Applied through a style sheet that matches
// only the widget itself, never its children.
struct StateColors {
    QColor normal;
    QColor highlighted;  // hover
    QColor pressed;
    QColor disabled;
    QColor text;  // invalid: the style's text colour
};

namespace StateColorStyle {

QString styleSheet(const StateColors& colors);
void apply(QWidget* widget, const StateColors& colors);

// Multiplies every channel of `color` except alpha by `factor`, as tints of one base colour.
QColor tinted(const QColor& color, double factor);

}  // namespace StateColorStyle
