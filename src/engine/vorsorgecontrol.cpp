/*
 * Runs a cascade of questions in which the first answer decides whether the second shows and the
 * second decides about the rest. Members are registered first, then ApplyLoadedAnswers sets the
 * starting visibility and implementLogic connects the first two. From then on a change of either
 * reads the toggles' current state and shows members, or switches them off and hides them. Group
 * and tick-box forms share this logic; as soon as one group is registered, the tick boxes are not
 * looked at.
 */
#include "engine/vorsorgecontrol.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QWidget>

VorsorgeControl::VorsorgeControl(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("VorsorgeControl"));
}

// The group and its root must land at the same index, because the cascade uses one index for both
// lists. A form therefore registers its members through one of the two Add methods, not a mix.
void VorsorgeControl::AddToggleGroup(QButtonGroup* group, QWidget* moduleRoot) {
    vorsorgeToggleGroups.append(group);
    members_.append(moduleRoot);
}

void VorsorgeControl::AddToggle(QAbstractButton* toggle, QWidget* moduleRoot) {
    vorsorgeToggles.append(toggle);
    members_.append(moduleRoot);
}

void VorsorgeControl::Clear() {
    vorsorgeToggleGroups.clear();
    vorsorgeToggles.clear();
    members_.clear();
    settled_ = 0;
    attached_ = false;
}

// This hides members but neither shows them nor changes an answer.
void VorsorgeControl::ApplyLoadedAnswers(const QString& first, const QString& second) {
    // A form whose cluster repeats (one group under two headings) comes here once per copy;
    // the members settled before keep their visibility.
    if (second != u"j") {
        // Member 1 depends on the first answer, so the second governs from 2 on. With six members
        // per copy, the first call covers 2 to 5 and the second call 6 to 11.
        for (qsizetype i = std::max<qsizetype>(2, settled_); i < members_.size(); ++i) {
            SetMemberVisible(i, false);
        }
    }
    // Member 1 is settled as soon as an earlier call has seen two members.
    if (first != u"j" && settled_ <= 1) {
        SetMemberVisible(1, false);
    }
    settled_ = members_.size();
}

void VorsorgeControl::implementLogic() {
    // The first two members never change within a form: one set of listeners is enough.
    if (attached_) {
        return;
    }
    attached_ = true;
    if (!vorsorgeToggleGroups.isEmpty()) {
        for (qsizetype member = 0; member < std::min<qsizetype>(2, vorsorgeToggleGroups.size());
             ++member) {
            QButtonGroup* group = vorsorgeToggleGroups[member];
            if (group == nullptr) {
                continue;
            }
            const QString check = member == 0 ? QStringLiteral("first") : QStringLiteral("second");
            const QList<QAbstractButton*> toggles = group->buttons();
            // Each toggle of the group reports, so the cascade also runs when "Nein" changes; the
            // answer itself is read from the group's first button.
            for (QAbstractButton* toggle : toggles) {
                connect(toggle, &QAbstractButton::toggled, this,
                        [this, toggles, check] { activateNextToggleGroup(toggles, check); });
            }
        }
        return;
    }
    for (qsizetype member = 0; member < std::min<qsizetype>(2, vorsorgeToggles.size()); ++member) {
        QAbstractButton* toggle = vorsorgeToggles[member];
        if (toggle == nullptr) {
            continue;
        }
        const QString check = member == 0 ? QStringLiteral("first") : QStringLiteral("second");
        connect(toggle, &QAbstractButton::toggled, this,
                [this, toggle, check] { activateNextToggle(toggle, check); });
    }
}

bool VorsorgeControl::MemberSaysYes(qsizetype index) const {
    if (!vorsorgeToggleGroups.isEmpty()) {
        if (index >= vorsorgeToggleGroups.size() || vorsorgeToggleGroups[index] == nullptr) {
            return false;
        }
        const auto buttons = vorsorgeToggleGroups[index]->buttons();
        // An empty group, like a missing or deleted one, counts as not answered yes.
        return !buttons.isEmpty() && buttons.first()->isChecked();
    }
    return index < vorsorgeToggles.size() && vorsorgeToggles[index] != nullptr &&
           vorsorgeToggles[index]->isChecked();
}

void VorsorgeControl::SetMemberVisible(qsizetype index, bool visible) {
    // An index past the end is ignored, so a cluster with a single member needs no special case.
    if (index < members_.size() && members_[index] != nullptr) {
        members_[index]->setVisible(visible);
    }
}

// Switching off tells the toggles' listeners, so a member that is itself a cascade step
// passes the change on.
void VorsorgeControl::SwitchOffAndHide(qsizetype index) {
    if (!vorsorgeToggleGroups.isEmpty()) {
        if (index < vorsorgeToggleGroups.size() && vorsorgeToggleGroups[index] != nullptr) {
            for (QAbstractButton* toggle : vorsorgeToggleGroups[index]->buttons()) {
                toggle->setChecked(false);
            }
        }
    } else if (index < vorsorgeToggles.size() && vorsorgeToggles[index] != nullptr) {
        vorsorgeToggles[index]->setChecked(false);
    }
    SetMemberVisible(index, false);
}

void VorsorgeControl::SwitchOffAndHideFrom(qsizetype first) {
    // Switching off a checked member 1 runs its own listener, which already clears the members
    // from 2 on. The loop then passes them again without effect, as an unchecked toggle sends no
    // signal.
    for (qsizetype i = first; i < members_.size(); ++i) {
        SwitchOffAndHide(i);
    }
}

// The members after the second follow the second's answer.
void VorsorgeControl::ApplySecondAnswer() {
    if (!MemberSaysYes(1)) {
        SwitchOffAndHideFrom(2);
        return;
    }
    // Showing brings no answers back: members that were switched off return unanswered.
    for (qsizetype i = 2; i < members_.size(); ++i) {
        SetMemberVisible(i, true);
    }
}

void VorsorgeControl::activateNextToggleGroup(const QList<QAbstractButton*>& /*toggles*/,
                                              const QString& check) {
    if (check == u"first") {
        // The toggles' state is read afresh, so the order in which "Ja" and "Nein" report does not
        // matter.
        if (MemberSaysYes(0)) {
            SetMemberVisible(1, true);
            return;
        }
        SwitchOffAndHideFrom(1);
        return;
    }
    ApplySecondAnswer();
}

void VorsorgeControl::activateNextToggle(QAbstractButton* /*toggle*/, const QString& check) {
    if (check == u"first") {
        if (MemberSaysYes(0)) {
            SetMemberVisible(1, true);
            // If the second box is already ticked, no change of it will follow to show the later
            // members, so that is done here.
            if (MemberSaysYes(1)) {
                for (qsizetype i = 2; i < members_.size(); ++i) {
                    SetMemberVisible(i, true);
                }
            }
            return;
        }
        SwitchOffAndHideFrom(1);
        return;
    }
    ApplySecondAnswer();
}
