#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QLabel;
class QWidget;

// Element lookup the way the behaviour names elements: by objectName, searching in child
// order (depth first, the root itself first), and by a path of names of direct children.
namespace ElementLookup {

// The first object named `name` in `root`'s hierarchy, root included.
QObject* findByName(QObject* root, const QString& name);

template <typename T>
T* findByName(QObject* root, const QString& name) {
    return qobject_cast<T*>(findByName(root, name));
}

// Follows a path such as "Unteres Panel/Dropdown" one direct child per segment.
QObject* findByPath(QObject* root, const QString& path);

template <typename T>
T* findByPath(QObject* root, const QString& path) {
    return qobject_cast<T*>(findByPath(root, path));
}

// Every widget of the hierarchy (root included) in child order.
QList<QWidget*> widgetsInOrder(QWidget* root);

// The first label that shows rich text, and every label that shows plain text, in child order.
QLabel* firstRichText(QWidget* root);
QList<QLabel*> plainTexts(QWidget* root);

}  // namespace ElementLookup
