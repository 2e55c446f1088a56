/*
 * Answers accessibility queries about a scroll area from a child list built anew for each call.
 * Count, lookup by index, index of a child and hit test all read that list, so they agree on one
 * order: viewport, horizontal bar container, vertical bar container, corner widget. Instances come
 * from a factory that has to be registered with QAccessible first.
 */
#include "platform/ui/elements/scrollareaaccessible.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace {

// The containers Qt puts each scroll bar in; a bar moved elsewhere is not the view's child.
constexpr QLatin1StringView kHorizontalContainer("qt_scrollarea_hcontainer");
constexpr QLatin1StringView kVerticalContainer("qt_scrollarea_vcontainer");

// Lists the container rather than the bar, since the container is what sits directly under the
// scroll area. A hidden bar adds nothing, so the entries after it move up.
void AddShownContainer(QWidgetList& children, const QScrollBar* bar, QLatin1StringView name) {
    if (bar == nullptr || !bar->isVisible())
        return;
    QWidget* container = bar->parentWidget();
    if (container != nullptr && container->objectName() == name)
        children.append(container);
}

}  // namespace

ScrollAreaAccessible::ScrollAreaAccessible(QAbstractScrollArea* area)
    : QAccessibleWidget(area, QAccessible::Client) {}

void ScrollAreaAccessible::Install() {
    QAccessible::installFactory(&ScrollAreaAccessible::Create);
}

// Only the plain classes: views with an interface of their own (text edits, lists, tables)
// are asked for under their own class name first and keep it.
QAccessibleInterface* ScrollAreaAccessible::Create(const QString& className, QObject* object) {
    // Qt asks for an object's own class name first and then for those of its base classes, so a
    // subclass without an interface of its own ends up here too. Null leaves the query to other
    // factories.
    if (className != QLatin1StringView("QScrollArea") &&
        className != QLatin1StringView("QAbstractScrollArea"))
        return nullptr;
    auto* area = qobject_cast<QAbstractScrollArea*>(object);
    return area != nullptr ? new ScrollAreaAccessible(area) : nullptr;
}

// The cast holds because the constructor accepts nothing but a scroll area. The result is null
// once the area is destroyed.
QAbstractScrollArea* ScrollAreaAccessible::area() const {
    return static_cast<QAbstractScrollArea*>(object());
}

bool ScrollAreaAccessible::isValid() const {
    return QAccessibleWidget::isValid() && area() != nullptr && area()->viewport() != nullptr;
}

// With just the vertical bar shown, the viewport is child 0 and the bar's container child 1. Once
// that bar hides, the count drops to 1 and a late request for index 1 gets null from child().
QWidgetList ScrollAreaAccessible::Children() const {
    QWidgetList children;
    if (!isValid())
        return children;
    children.append(area()->viewport());
    AddShownContainer(children, area()->horizontalScrollBar(), kHorizontalContainer);
    AddShownContainer(children, area()->verticalScrollBar(), kVerticalContainer);
    QWidget* corner = area()->cornerWidget();
    if (corner != nullptr && corner->isVisible())
        children.append(corner);
    return children;
}

int ScrollAreaAccessible::childCount() const {
    return int(Children().size());
}

QAccessibleInterface* ScrollAreaAccessible::child(int index) const {
    // One list serves both the range check and the access, so the two can't disagree.
    const QWidgetList children = Children();
    if (index < 0 || index >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int ScrollAreaAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr || child->object() == nullptr)
        return -1;
    // An object that is not a widget casts to null, which is not in the list, so it gives -1 just
    // as an unrelated widget does.
    return int(Children().indexOf(qobject_cast<QWidget*>(child->object())));
}

QAccessibleInterface* ScrollAreaAccessible::childAt(int x, int y) const {
    if (!isValid() || !area()->isVisible())
        return nullptr;
    const QWidgetList children = Children();
    for (int i = 0; i < children.size(); ++i) {
        const QWidget* shown = children.at(i);
        // The point is in screen coordinates, so each child's rectangle is mapped there first. The
        // first hit in child order wins; a point on the area's frame, outside its children, gives
        // null.
        if (QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size()).contains(x, y))
            return child(i);
    }
    return nullptr;
}
