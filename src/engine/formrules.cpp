/*
 * Ties the modules of a form to one another by their entry. Apply puts a module into the insurance
 * group, the tariff group or the reminder cascade held by the VorsorgeControl. The groups are
 * created on first use and outlast Clear, which empties only the cascade. The cascade's logic
 * starts when the last reminder entry arrives, so that entry has to be applied after the other
 * reminders.
 */
#include "engine/formrules.h"

#include <QAbstractButton>

#include "engine/model/entrynumbers.h"
#include "engine/modules/windowmodule.h"
#include "engine/vorsorgecontrol.h"
#include "platform/ui/elements/togglegroup.h"

FormRules::FormRules(QObject* parent)
    : QObject(parent), vorsorgeControl_(new VorsorgeControl(this)) {
    vorsorgeControl_->Clear();
}

void FormRules::Apply(WindowModule* module, bool jaNeinForm) {
    const QString& entry = module->lfdfragenbogenentry;
    QAbstractButton* first = module->toggles.isEmpty() ? nullptr : module->toggles.first();
    if (entries::IsInsuranceStatus(entry) && first != nullptr) {
        if (versichertGroup_ == nullptr) {
            versichertGroup_ = new ToggleGroup(parent());
        }
        versichertGroup_->addToggle(first);
    }
    if (entries::IsTariff(entry) && first != nullptr) {
        if (tarifGroup_ == nullptr) {
            tarifHolder_ = new QObject(this);
            tarifGroup_ = new ToggleGroup(tarifHolder_);
        }
        tarifGroup_->addToggle(first);
    }
    if (entries::IsReminder(entry) && module->flags().isToggle()) {
        ApplyReminderRule(module, jaNeinForm);
    }
}

void FormRules::ApplyReminderRule(WindowModule* module, bool jaNeinForm) {
    if (jaNeinForm) {
        vorsorgeControl_->AddToggleGroup(module->toggleGroup(), module->root());
    } else {
        vorsorgeControl_->AddToggle(module->toggle, module->root());
    }
    // The loaded answers need their members in the cascade, so earlier reminders only register
    // themselves.
    if (module->lfdfragenbogenentry != entries::kReminderLast) {
        return;
    }
    // A position past the end, or a member without a module, yields an empty answer: with one
    // member, loaded(1) is empty.
    const auto loaded = [this](qsizetype member) {
        const auto& members = vorsorgeControl_->members();
        const WindowModule* memberModule =
            member < members.size() ? WindowModule::Of(members[member]) : nullptr;
        return memberModule != nullptr ? memberModule->antwort : QString();
    };
    vorsorgeControl_->ApplyLoadedAnswers(loaded(0), loaded(1));
    vorsorgeControl_->implementLogic();
}

void FormRules::Clear() {
    vorsorgeControl_->Clear();
}
