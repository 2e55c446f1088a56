/*
 * Keeps buttons exclusive by reacting to their toggled signals and switching other buttons from
 * there. Those switches fire toggled again, so two flags tell the nested calls apart: one silences
 * a revert, the other lets the group turn a member off even when switching off is refused.
 */
#include "platform/ui/elements/togglegroup.h"

#include <QAbstractButton>

ToggleGroup::ToggleGroup(QObject* parent) : QObject(parent) {}

void ToggleGroup::addToggle(QAbstractButton* toggle) {
    if (!toggle || toggles_.contains(toggle)) {
        return;
    }
    toggle->setCheckable(true);
    // A button that arrives checked yields to the member already on. This comes before connecting,
    // so the group emits no toggleChanged for it.
    if (toggle->isChecked() && anyTogglesOn()) {
        toggle->setChecked(false);
    }
    toggles_.append(toggle);
    connect(toggle, &QAbstractButton::toggled, this,
            [this, toggle](bool isOn) { onToggled(toggle, isOn); });
    connect(toggle, &QObject::destroyed, this, [this, toggle] { toggles_.removeAll(toggle); });
}

void ToggleGroup::removeToggle(QAbstractButton* toggle) {
    if (toggles_.removeAll(toggle) > 0) {
        disconnect(toggle, nullptr, this, nullptr);
    }
}

QAbstractButton* ToggleGroup::activeToggle() const {
    for (QAbstractButton* toggle : toggles_) {
        if (toggle->isChecked()) {
            return toggle;
        }
    }
    return nullptr;
}

void ToggleGroup::setAllTogglesOff() {
    const bool allowed = allowSwitchOff_;
    // Without lifting the rule for the loop, onToggled would check the active button again at
    // once.
    allowSwitchOff_ = true;
    for (QAbstractButton* toggle : toggles_) {
        toggle->setChecked(false);
    }
    allowSwitchOff_ = allowed;
}

void ToggleGroup::onToggled(QAbstractButton* toggle, bool isOn) {
    if (reverting_) {
        return;
    }
    if (!isOn && !allowSwitchOff_ && !switchingOthersOff_) {
        reverting_ = true;
        // The nested onToggled call returns at its first test, so a refused switch-off emits no
        // toggleChanged.
        toggle->setChecked(true);
        reverting_ = false;
        return;
    }
    if (isOn && !switchingOthersOff_) {
        switchingOthersOff_ = true;
        for (QAbstractButton* other : toggles_) {
            if (other != toggle && other->isChecked()) {
                // With A on and B tapped, the nested call emits toggleChanged for A (off) before
                // the outer one emits it for B (on).
                other->setChecked(false);
            }
        }
        switchingOthersOff_ = false;
    }
    emit toggleChanged(toggle, isOn);
}
