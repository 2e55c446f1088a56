/*
 * Walks QObject trees in the order of children(), parents before their descendants, to find
 * objects by name or to collect widgets. The two label searches build on the collected widget list
 * and share one test that splits labels into rich and plain. Nothing is cached, so a call sees the
 * tree as it stands, and a null root gives null or an empty list.
 */
#include "platform/ui/elements/elementlookup.h"

#include <QLabel>
#include <QWidget>

namespace ElementLookup {

namespace {

QObject* findDepthFirst(QObject* object, const QString& name) {
    if (object->objectName() == name) {
        return object;
    }
    for (QObject* child : object->children()) {
        if (QObject* found = findDepthFirst(child, name)) {
            return found;
        }
    }
    return nullptr;
}

QObject* directChild(QObject* parent, const QString& name) {
    for (QObject* child : parent->children()) {
        if (child->objectName() == name) {
            return child;
        }
    }
    return nullptr;
}

void collectWidgets(QWidget* widget, QList<QWidget*>& out) {
    out.append(widget);
    for (QObject* child : widget->children()) {
        // Children that are not widgets, such as layouts, are skipped together with whatever hangs
        // below them.
        if (auto* childWidget = qobject_cast<QWidget*>(child)) {
            collectWidgets(childWidget, out);
        }
    }
}

bool showsRichText(const QLabel* label) {
    if (label->textFormat() == Qt::RichText) {
        return true;
    }
    // Under AutoText a label judges by its content, so the same guess is made here: "<b>Hi</b>"
    // counts as rich, "Hi" as plain.
    return label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text());
}

}  // namespace

QObject* findByName(QObject* root, const QString& name) {
    return root ? findDepthFirst(root, name) : nullptr;
}

QObject* findByPath(QObject* root, const QString& path) {
    QObject* current = root;
    // Empty segments drop out, so "/A//B/" walks like "A/B", and an empty path gives the root
    // itself.
    for (const QString& segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!current) {
            return nullptr;
        }
        // The first child of that name is taken for good: if the next segment is missing below it,
        // a sibling of the same name is not tried.
        current = directChild(current, segment);
    }
    return current;
}

QList<QWidget*> widgetsInOrder(QWidget* root) {
    QList<QWidget*> out;
    if (root) {
        collectWidgets(root, out);
    }
    return out;
}

QLabel* firstRichText(QWidget* root) {
    for (QWidget* widget : widgetsInOrder(root)) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (label && showsRichText(label)) {
            return label;
        }
    }
    return nullptr;
}

QList<QLabel*> plainTexts(QWidget* root) {
    QList<QLabel*> out;
    for (QWidget* widget : widgetsInOrder(root)) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (label && !showsRichText(label)) {
            out.append(label);
        }
    }
    return out;
}

}  // namespace ElementLookup
