#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QWidget>

// The reminder cluster ("987" ... "982"): the second question shows only while the first is
// answered yes, the later ones only while the second is. Members count by the position in
// which they were registered.
class VorsorgeControl : public QObject {
    Q_OBJECT
public:
    explicit VorsorgeControl(QObject* parent = nullptr);

    // Ja/Nein form: the member's toggle group (its first toggle is "Ja").
    void AddToggleGroup(QButtonGroup* group, QWidget* moduleRoot);
    // Tick-box form: the member's tick box.
    void AddToggle(QAbstractButton* toggle, QWidget* moduleRoot);
    void Clear();

    // Initial visibility of the members registered so far, from the loaded answers of the
    // first two ("j" is yes).
    void ApplyLoadedAnswers(const QString& first, const QString& second);
    // Attach the cascade to the first two members of whichever list is filled.
    void implementLogic();

    void activateNextToggleGroup(const QList<QAbstractButton*>& toggles, const QString& check);
    void activateNextToggle(QAbstractButton* toggle, const QString& check);

    QList<QPointer<QButtonGroup>> vorsorgeToggleGroups;
    QList<QPointer<QAbstractButton>> vorsorgeToggles;

    const QList<QPointer<QWidget>>& members() const { return members_; }

private:
    bool MemberSaysYes(qsizetype index) const;
    void SwitchOffAndHide(qsizetype index);
    void SwitchOffAndHideFrom(qsizetype first);
    void ApplySecondAnswer();
    void SetMemberVisible(qsizetype index, bool visible);

    QList<QPointer<QWidget>> members_;
    qsizetype settled_ = 0;
    bool attached_ = false;
};
