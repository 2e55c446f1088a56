/*
 * Collects the operable elements of a widget tree through their accessibility interfaces and
 * reports those a screen reader could not name. Walk goes down from the top widget's interface,
 * lets IsInteractive decide what to record and stores the path, role and name with each element.
 * Unnamed filters that list by its stored names, and Describe turns either list into text. No
 * state is kept between calls, so each call sees the tree as it is at that moment.
 */
#include "support/accessibilitywalk.h"

#include <QAbstractScrollArea>
#include <QAccessibleInterface>
#include <QMetaEnum>
#include <QStringList>
#include <QWidget>

namespace accessibilitywalk {
namespace {

// False is not the final word: IsInteractive goes on to look for a touch surface, whatever its
// role.
bool IsControlRole(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::Slider:
        case QAccessible::SpinBox:
        case QAccessible::Dial:
        case QAccessible::List:
        case QAccessible::ButtonDropDown:
        case QAccessible::ButtonMenu:
        case QAccessible::PageTab:
            return true;
        default:
            return false;
    }
}

// The top widget is included in the path. If `top` is not an ancestor, the loop runs on to the
// widget without a parent.
QString PathOf(const QWidget* widget, const QWidget* top) {
    QStringList parts;
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        parts.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                : w->objectName());
        if (w == top) {
            break;
        }
    }
    return parts.join(u'/');
}

// Gives the first label with visible text; null entries and labels of spaces only are passed over.
QString LabelName(QAccessibleInterface* iface) {
    for (const auto& [label, relation] : iface->relations(QAccessible::Label)) {
        if (label != nullptr && !label->text(QAccessible::Name).trimmed().isEmpty()) {
            return label->text(QAccessible::Name).trimmed();
        }
    }
    return {};
}

// A parent is recorded before its children, which gives the tree order. Interfaces without a
// widget are not recorded, but their children are still visited.
void Walk(QAccessibleInterface* iface, const QWidget* top, QList<Element>& found) {
    if (iface == nullptr || !iface->isValid()) {
        return;
    }
    auto* widget = qobject_cast<QWidget*>(iface->object());
    if (widget != nullptr && IsInteractive(iface)) {
        found.append({widget, PathOf(widget, top), iface->role(), NameOf(iface)});
    }
    // A dropdown's only children are its popup list and, when editable, its own field.
    if (iface->role() == QAccessible::ComboBox) {
        return;
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        Walk(iface->child(i), top, found);
    }
}

}  // namespace

bool IsInteractive(QAccessibleInterface* iface) {
    if (iface == nullptr) {
        return false;
    }
    if (IsControlRole(iface->role())) {
        return true;
    }
    const auto* widget = qobject_cast<const QWidget*>(iface->object());
    if (widget == nullptr || !widget->testAttribute(Qt::WA_AcceptTouchEvents)) {
        return false;
    }
    // A scroll view takes touches to scroll, which screen readers do by themselves.
    const auto* view = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    // Only the viewport is left out. Another touch widget whose parent is a scroll view still
    // counts.
    return view == nullptr || view->viewport() != widget;
}

// Names are trimmed, so one made of spaces counts as empty and the label is tried next.
QString NameOf(QAccessibleInterface* iface) {
    if (iface == nullptr) {
        return {};
    }
    if (iface->role() == QAccessible::ComboBox) {
        const auto* widget = qobject_cast<const QWidget*>(iface->object());
        const QString own = widget != nullptr ? widget->accessibleName().trimmed() : QString();
        return own.isEmpty() ? LabelName(iface) : own;
    }
    const QString name = iface->text(QAccessible::Name).trimmed();
    return name.isEmpty() ? LabelName(iface) : name;
}

QList<Element> InteractiveElements(QWidget* top) {
    QList<Element> found;
    Walk(QAccessible::queryAccessibleInterface(top), top, found);
    return found;
}

QList<Element> Unnamed(QWidget* top) {
    QList<Element> unnamed;
    for (const Element& element : InteractiveElements(top)) {
        if (element.name.isEmpty()) {
            unnamed.append(element);
        }
    }
    return unnamed;
}

QString Describe(const QList<Element>& elements) {
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    QStringList lines;
    for (const Element& element : elements) {
        // valueToKey gives null for a value without an enum key; the role is then printed as a
        // number. A line reads like: form/agree [CheckBox] "".
        const char* role = roles.valueToKey(element.role);
        // The three texts go into one arg() call, so a "%1" within a name is not taken for a
        // placeholder.
        lines.append(
            QStringLiteral("%1 [%2] \"%3\"")
                .arg(element.path,
                     role != nullptr ? QString::fromLatin1(role) : QString::number(element.role),
                     element.name));
    }
    return lines.join(u'\n');
}

}  // namespace accessibilitywalk
