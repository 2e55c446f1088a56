#include "platform/ui/scrollintoview.h"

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
    if (widget == nullptr) {
        return;
    }
    QScrollArea* area = EnclosingScrollArea(widget);
    if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(widget)) {
        return;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    area->ensureWidgetVisible(widget, 0, margin);
}

}  // namespace scrollintoview
