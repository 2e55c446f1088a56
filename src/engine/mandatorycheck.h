#pragma once

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include "engine/missinganswermark.h"
#include "engine/modules/windowmodule.h"

class BuiltForm;
class FormSettings;

// The check before a send: every mandatory question answered and no date that is no date
// ("933"). Remembers what stopped it, tells the patient why and shows the question.
class MandatoryCheck {
public:
    MandatoryCheck(BuiltForm& form, const FormSettings& settings);

    // Entered by the builder for each mandatory module it creates.
    void Add(const QString& entry);
    // The entries the modules look themselves up in.
    const QSet<QString>* Set() const { return &set_; }
    // The mandatory entries in build order; finishes the build first.
    const QStringList& pflichtCheck();

    bool pflichtantwort();
    // First page (1-based) with a missing mandatory answer or a date that is no date.
    int pflichFehl() const { return pflichFehl_; }
    // The entry that stopped the check, and whether it was a date that is no date.
    const QString& pflichtFehlEntry() const { return pflichtFehlEntry_; }
    bool pflichtFehlIsDate() const { return pflichtFehlIsDate_; }
    // The module that stopped the check last, while it exists.
    WindowModule* pflichtFehlModule() const { return pflichtFehlModule_; }
    // What the patient is told about it: the reason (a missing answer, or what is wrong with
    // the date) and, on a line of its own, the question.
    QString pflichtFehlMessage(const QString& missingText) const;
    // Brings the module that stopped the check into sight and marks it until it is answered;
    // in the print layout on its paper page.
    void ShowMissingAnswer();
    MissingAnswerMark* missingAnswerMark() const { return mark_; }

private:
    bool IsUnanswered(const WindowModule& module) const;

    BuiltForm& form_;
    const FormSettings& settings_;
    QStringList list_;
    // The mandatory list as a set: the answers look every module up in it.
    QSet<QString> set_;
    int pflichFehl_ = 0;
    QString pflichtFehlEntry_;
    bool pflichtFehlIsDate_ = false;
    QPointer<WindowModule> pflichtFehlModule_;
    QPointer<MissingAnswerMark> mark_;
};
