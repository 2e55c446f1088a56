/*
 * Keeps widget factories by name and runs one on request, so registering a template builds nothing
 * yet. Restoring names is a separate pass over a finished tree, which create does not run itself.
 */
#include "platform/ui/elements/templateregistry.h"

#include "platform/logging.h"
#include "platform/softassert.h"

#include <QObject>

#include <QWidget>

void TemplateRegistry::add(const QString& name, Factory factory) {
    if (!SOFT_ASSERT(factory)) {
        return;
    }
    factories_.insert(name, std::move(factory));
}

QStringList TemplateRegistry::names() const {
    // QHash has no fixed order; sorting makes the list repeatable.
    QStringList list = factories_.keys();
    list.sort();
    return list;
}

QWidget* TemplateRegistry::create(const QString& name, QWidget* parent) const {
    const auto it = factories_.constFind(name);
    if (it == factories_.constEnd()) {
        qCWarning(lcPlatform).noquote() << "template not found:" << name;
        return nullptr;
    }
    QWidget* widget = (*it)(parent);
    SOFT_ASSERT(widget);
    // A null from the factory is passed on, so callers must expect null for a known name too.
    return widget;
}

void TemplateRegistry::RestoreSpacedNames(QObject* root, const QHash<QString, QString>& spaced) {
    const auto rename = [&spaced](QObject* object) {
        const auto it = spaced.find(object->objectName());
        if (it != spaced.end())
            object->setObjectName(*it);
    };
    // findChildren covers all descendants but not the root, hence this separate call.
    rename(root);
    for (QObject* child : root->findChildren<QObject*>())
        rename(child);
}
