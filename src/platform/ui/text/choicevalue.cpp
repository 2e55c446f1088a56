/*
 * Keeps an option's value apart from the text it shows. Relabel() stores the text as item data
 * before replacing it, and the reading functions go through At(), which prefers that data to the
 * shown text.
 */
#include "platform/ui/text/choicevalue.h"

#include <QComboBox>

namespace choicevalue {

static_assert(kRole == Qt::UserRole + 77);

void Relabel(QComboBox* dropdown, int index, const QString& shown) {
    if (dropdown == nullptr || index < 0 || index >= dropdown->count()) {
        return;
    }
    // Relabelled twice, the option keeps the value it was designed with.
    if (!dropdown->itemData(index, kRole).isValid()) {
        // Has to come before setItemText(), which overwrites the designed text. "Ja" relabelled
        // "Yes" and then "Oui" still has the value "Ja".
        dropdown->setItemData(index, dropdown->itemText(index), kRole);
    }
    dropdown->setItemText(index, shown);
}

QString At(const QComboBox* dropdown, int index) {
    if (dropdown == nullptr || index < 0 || index >= dropdown->count()) {
        return QString();
    }
    const QVariant value = dropdown->itemData(index, kRole);
    return value.isValid() ? value.toString() : dropdown->itemText(index);
}

QString Current(const QComboBox* dropdown) {
    return dropdown ? At(dropdown, dropdown->currentIndex()) : QString();
}

int IndexOf(const QComboBox* dropdown, const QString& value) {
    for (int i = 0; dropdown && i < dropdown->count(); ++i) {
        // Among equal values the first option wins.
        if (At(dropdown, i) == value) {
            return i;
        }
    }
    return -1;
}

}  // namespace choicevalue
