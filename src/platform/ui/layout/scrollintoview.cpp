#include "platform/ui/layout/scrollintoview.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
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
    // Up and down only: a page wider than a narrow screen keeps its left edge in place.
    const QRect place(widget->mapTo(area->widget(), QPoint(0, 0)), widget->size());
    QScrollBar* bar = area->verticalScrollBar();
    const int room = area->viewport()->height();
    // Not at the very edge of the view: a quarter of it stays around the widget where it can.
    const int around = std::max(margin, room / 4);
    int value = bar->value();
    if (place.height() + 2 * around > room) {
        value = place.top() - std::max(0, std::min(around, (room - place.height()) / 2));
    } else if (place.top() - around < value) {
        value = place.top() - around;
    } else if (place.bottom() + around > value + room) {
        value = place.bottom() + around - room;
    }
    bar->setValue(value);
}

}  // namespace scrollintoview
