#include "settings/designtexts.h"

#include "settings/apptext.h"

#include "platform/ui/text/choicevalue.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace DesignTexts {

namespace {

using Keys = QHash<QString, QString>;  // German text -> key

// Several keys may share a German text; any of them serves, so the first in key order wins
// and the choice does not depend on the table's hashing.
Keys keysByText(const TextTable& german) {
    QStringList keys = german.keys();
    keys.sort();
    Keys byText;
    for (const QString& key : keys) {
        if (!byText.contains(german.value(key))) {
            byText.insert(german.value(key), key);
        }
    }
    return byText;
}

struct Translator {
    const KeyOf& keyOf;
    const Lookup& lookup;

    // The text in the active language, or nothing where it stays.
    QString translated(const QString& text) const {
        const QString key = keyOf(text);
        if (key.isEmpty()) {
            return QString();
        }
        const QString active = lookup(key);
        return active != text ? active : QString();
    }

    void apply(const QString& text, const std::function<void(const QString&)>& set) const {
        if (text.isEmpty()) {
            return;
        }
        const QString active = translated(text);
        if (!active.isEmpty()) {
            set(active);
        }
    }

    void widget(QWidget* w) const {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            apply(label->text(), [label](const QString& t) { label->setText(t); });
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            apply(button->text(), [button](const QString& t) { button->setText(t); });
        } else if (auto* field = qobject_cast<QLineEdit*>(w)) {
            apply(field->placeholderText(),
                  [field](const QString& t) { field->setPlaceholderText(t); });
        } else if (auto* dropdown = qobject_cast<QComboBox*>(w)) {
            options(dropdown);
        }
        apply(w->accessibleName(), [w](const QString& t) { w->setAccessibleName(t); });
        apply(w->accessibleDescription(),
              [w](const QString& t) { w->setAccessibleDescription(t); });
        apply(w->toolTip(), [w](const QString& t) { w->setToolTip(t); });
    }

    // The designed option stays the value sent; only what the patient reads changes.
    void options(QComboBox* dropdown) const {
        for (int i = 0; i < dropdown->count(); ++i) {
            apply(choicevalue::At(dropdown, i),
                  [dropdown, i](const QString& t) { choicevalue::Relabel(dropdown, i, t); });
        }
    }
};

}  // namespace

void Translate(QWidget* root, const KeyOf& keyOf, const Lookup& lookup) {
    if (root == nullptr || !keyOf || !lookup) {
        return;
    }
    const Translator translator{keyOf, lookup};
    translator.widget(root);
    for (QWidget* child : root->findChildren<QWidget*>()) {
        translator.widget(child);
    }
}

void Translate(QWidget* root, const TextTable& german, const Lookup& lookup) {
    const Keys keys = keysByText(german);
    Translate(
        root, [&keys](const QString& text) { return keys.value(text); }, lookup);
}

void Translate(QWidget* root) {
    // Most devices speak German, as the design does: nothing to look up then.
    if (!AppText::German()) {
        Translate(root, &Lang::KeyOfGermanMain, &AppText::Main);
    }
}

}  // namespace DesignTexts
