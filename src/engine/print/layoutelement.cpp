#include "engine/print/layoutelement.h"

#include <QBoxLayout>
#include <QSizePolicy>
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

// The element takes its preferred width where its row has room, and gives way below it: a
// fixed width would hold the row, and the paper, wider than a narrow screen.
void SetPreferredWidth(QWidget* widget, int width) {
    if (widget == nullptr || width <= 0) {
        return;
    }
    widget->setMaximumWidth(width);
    QSizePolicy policy = widget->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    widget->setSizePolicy(policy);
    if (QWidget* row = widget->parentWidget()) {
        if (auto* layout = qobject_cast<QBoxLayout*>(row->layout())) {
            layout->setStretchFactor(widget, 1);
        }
    }
}

}  // namespace layoutelement
