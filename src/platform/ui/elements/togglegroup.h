#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;

// At most one of its checkable buttons is on. Unlike QButtonGroup it may allow all of them
// off: then a tap on the one that is on turns it off; otherwise that tap keeps it on.
class ToggleGroup : public QObject {
    Q_OBJECT
public:
    explicit ToggleGroup(QObject* parent = nullptr);

    void addToggle(QAbstractButton* toggle);
    void removeToggle(QAbstractButton* toggle);
    const QList<QAbstractButton*>& toggles() const { return toggles_; }

    void setAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
    bool allowSwitchOff() const { return allowSwitchOff_; }

    // The toggle that is on, or nullptr.
    QAbstractButton* activeToggle() const;
    bool anyTogglesOn() const { return activeToggle() != nullptr; }
    void setAllTogglesOff();

signals:
    // A member was switched on or off (also when the group switched it off).
    void toggleChanged(QAbstractButton* toggle, bool isOn);

private:
    void onToggled(QAbstractButton* toggle, bool isOn);

    QList<QAbstractButton*> toggles_;
    bool allowSwitchOff_ = true;
    bool reverting_ = false;
    bool switchingOthersOff_ = false;
};
