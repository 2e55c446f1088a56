#include "platform/ui/touch/touchdropdown.h"

#include "platform/ui/elements/templateregistry.h"

#include <QComboBox>
#include <QStyledItemDelegate>
#include <QWidget>

namespace TouchDropdown {

void Prepare(QComboBox* dropdown) {
    if (dropdown && !qobject_cast<QStyledItemDelegate*>(dropdown->itemDelegate()))
        dropdown->setItemDelegate(new QStyledItemDelegate(dropdown));
}

void PrepareAll(QWidget* root) {
    if (!root)
        return;
    if (auto* self = qobject_cast<QComboBox*>(root))
        Prepare(self);
    for (QComboBox* dropdown : root->findChildren<QComboBox*>())
        Prepare(dropdown);
}

void AddPrepared(const TemplateRegistry& source, TemplateRegistry& target) {
    for (const QString& name : source.names()) {
        target.add(name, [&source, name](QWidget* parent) {
            QWidget* copy = source.create(name, parent);
            PrepareAll(copy);
            return copy;
        });
    }
}

}  // namespace TouchDropdown
