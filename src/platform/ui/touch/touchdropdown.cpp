#include "platform/ui/touch/touchdropdown.h"

#include "platform/ui/elements/templateregistry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QWidget>

namespace TouchDropdown {
namespace {

// The list is a window of its own. Each time it is polished anew under a sheet it inherits
// (its page moving into the page view, at every page turn), Qt 6.4 keeps about half a
// kilobyte that it never frees, not even with the dropdown. A sheet of the list's own stops
// that; without rules, it leaves the list to the rules of the dropdown's and the page's sheets.
void GiveListItsOwnSheet(QComboBox* dropdown) {
    QWidget* list = dropdown->view()->parentWidget();
    if (list && list->styleSheet().isEmpty())
        list->setStyleSheet(QStringLiteral(" "));
}

}  // namespace

void Prepare(QComboBox* dropdown) {
    if (!dropdown)
        return;
    if (!qobject_cast<QStyledItemDelegate*>(dropdown->itemDelegate()))
        dropdown->setItemDelegate(new QStyledItemDelegate(dropdown));
    GiveListItsOwnSheet(dropdown);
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
