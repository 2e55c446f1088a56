/*
 * Adds copies of a registered template to a target widget. The base call creates the copy,
 * translates it, puts it into the target's box layout if there is one and shows it. The input
 * field variant runs that call first and then names the copy.
 */
#include "engine/instantiatefields.h"

#include "settings/designtexts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QWidget>

#include "platform/ui/elements/elementlookup.h"
#include "platform/ui/elements/templateregistry.h"

InstantiateFields::InstantiateFields(const TemplateRegistry* registry, QString templateName,
                                     QWidget* parent)
    : QObject(parent), registry(registry), templateName(std::move(templateName)), target(parent) {}

QWidget* InstantiateFields::Instantiate() {
    if (registry == nullptr || !target) {
        return nullptr;
    }
    QWidget* copy = registry->create(templateName, target);
    if (copy == nullptr) {
        return nullptr;
    }
    DesignTexts::Translate(copy);
    if (auto* layout = qobject_cast<QBoxLayout*>(target->layout())) {
        layout->addWidget(copy);
    }
    // Qt keeps a child added to an already visible parent hidden until it is shown.
    copy->show();
    return copy;
}

// Not virtual: a call through an InstantiateFields pointer leaves the copy unnamed.
QWidget* InstantiateInputField::Instantiate() {
    QWidget* copy = InstantiateFields::Instantiate();
    if (copy == nullptr) {
        return nullptr;
    }
    // Set after the translation, so fieldName appears exactly as given.
    const QList<QLabel*> texts = ElementLookup::plainTexts(copy);
    if (!texts.isEmpty()) {
        texts.first()->setText(fieldName);
    }
    return copy;
}
