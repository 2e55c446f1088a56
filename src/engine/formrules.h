#pragma once

#include <QObject>

class ToggleGroup;
class VorsorgeControl;
class WindowModule;

// The rules of the admission group that tie modules together: the insurance status pair and
// the tariff trio (at most one yes each) and the reminder cascade. Applied to each module
// as it is created; the two exclusive groups live as long as the builder, the cascade's
// members as long as the form.
class FormRules : public QObject {
    Q_OBJECT
public:
    explicit FormRules(QObject* parent = nullptr);

    void Apply(WindowModule* module, bool jaNeinForm);
    // The form is gone: the cascade forgets its members.
    void Clear();

    ToggleGroup* versichertGroup() const { return versichertGroup_; }
    ToggleGroup* tarifGroup() const { return tarifGroup_; }
    VorsorgeControl* vorsorgeControl() const { return vorsorgeControl_; }

private:
    void ApplyReminderRule(WindowModule* module, bool jaNeinForm);

    VorsorgeControl* vorsorgeControl_;
    ToggleGroup* versichertGroup_ = nullptr;
    ToggleGroup* tarifGroup_ = nullptr;
    // The tariff group sits on a holder of its own that is never shown.
    QObject* tarifHolder_ = nullptr;
};
