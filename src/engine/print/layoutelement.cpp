/*
 * Keeps a block's preferred size in the widget's own limits, the height as minimum height and the
 * width as fixed width. Null widgets are ignored; a height of 0 is accepted, a width of 0 is not.
 */
#include "engine/print/layoutelement.h"

#include <QVariant>
#include <QWidget>

namespace layoutelement {

bool Has(const QWidget* widget) {
    return widget != nullptr && widget->property("layoutElement").toBool();
}

int PreferredHeight(const QWidget* widget) {
    return widget != nullptr ? widget->minimumHeight() : 0;
}

void SetPreferredHeight(QWidget* widget, int height) {
    if (widget != nullptr && height >= 0) {
        widget->setMinimumHeight(height);
    }
}

void SetPreferredWidth(QWidget* widget, int width) {
    if (widget != nullptr && width > 0) {
        widget->setFixedWidth(width);
    }
}

}  // namespace layoutelement
