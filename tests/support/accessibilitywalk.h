#pragma once

#include <QAccessible>
#include <QList>
#include <QString>

class QAccessibleInterface;
class QWidget;

// Walks the accessibility tree that a screen reader sees (QAccessible interfaces from the top
// widget down through child(i)) and lists the elements a patient can operate.
//
//   const auto unnamed = accessibilitywalk::Unnamed(&screen);
//   EXPECT_TRUE(unnamed.isEmpty()) << accessibilitywalk::Describe(unnamed).toStdString();
//
// Hidden widgets are walked too: a panel shown later must be named before it is shown.
namespace accessibilitywalk {

struct Element {
    QWidget* widget = nullptr;
    // Object names from the top widget down, "/"-separated; a widget without an object name
    // stands as its class name.
    QString path;
    QAccessible::Role role = QAccessible::NoRole;
    // What a screen reader announces as the element's name; empty when it has none.
    QString name;
};

// Buttons, check boxes, radio buttons, dropdowns, text fields, sliders, spin boxes, lists, and
// any surface that takes touches (the signature pad). A scroll bar and the touch surface of a
// scroll view belong to the view, a dropdown's popup list to its dropdown: none is an element of
// its own.
bool IsInteractive(QAccessibleInterface* iface);

// The element's name. For a dropdown the interface's name on Linux and Android is its current
// choice, which says nothing about what is asked: there only the accessible name set on the
// widget or a label that names it (a buddy label) count.
QString NameOf(QAccessibleInterface* iface);

// Every interactive element below and including `top`, in tree order.
QList<Element> InteractiveElements(QWidget* top);

// Those of them without a name.
QList<Element> Unnamed(QWidget* top);

// One line per element: its path, role and name, for a failure message.
QString Describe(const QList<Element>& elements);

}  // namespace accessibilitywalk
