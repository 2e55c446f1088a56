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

namespace {

// The box that holds the widget: the row's own layout or one nested in it.
QBoxLayout* BoxHolding(QLayout* layout, const QWidget* widget) {
    if (layout == nullptr) {
        return nullptr;
    }
    auto* box = qobject_cast<QBoxLayout*>(layout);
    if (box != nullptr && box->indexOf(widget) >= 0) {
        return box;
    }
    for (int i = 0; i < layout->count(); ++i) {
        if (QBoxLayout* inner = BoxHolding(layout->itemAt(i)->layout(), widget)) {
            return inner;
        }
    }
    return nullptr;
}

}  // namespace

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
        if (QBoxLayout* layout = BoxHolding(row->layout(), widget)) {
            layout->setStretchFactor(widget, 1);
        }
    }
}

}  // namespace layoutelement
