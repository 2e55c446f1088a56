#include "platform/ui/scrollintoview.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QWidget>

namespace scrollintoview {
namespace {

QScrollArea* EnclosingScrollArea(const QWidget* widget) {
    for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            return area;
        }
    }
    return nullptr;
}

}  // namespace

void Show(QWidget* widget, int margin) {
    // A widget on a page the patient has just left must not move the page now shown.
    if (widget == nullptr || !widget->isVisible()) {
        return;
    }
    QScrollArea* area = EnclosingScrollArea(widget);
    if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(widget)) {
        return;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Not at the very edge of the view: a quarter of it stays around the widget where it can.
    area->ensureWidgetVisible(widget, 0, std::max(margin, area->viewport()->height() / 4));
}

}  // namespace scrollintoview
