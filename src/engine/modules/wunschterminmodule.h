#pragma once

#include <QComboBox>
#include <QPointer>
#include <QString>

#include "engine/modules/modulekind.h"

// Appointment wish ("t"): a weekday and a time-of-day dropdown; it answers only when the
// patient changed one of them.
class WunschTerminModule : public ModuleKind {
public:
    void Setup(WindowModule& module) override;
    std::optional<nlohmann::ordered_json> Answer(const WindowModule& module) const override;
    void AddTexts(const WindowModule& module, QList<QPointer<QWidget>>& texts) const override;
    void ColorControls(WindowModule& module, const ModuleColors& colours) const override;
    // Each dropdown by the caption above it.
    void NameControls(const WindowModule& module) const override;
    // Every label of the template's first child.
    void AddRichTexts(const WindowModule& module, QList<QPointer<QLabel>>& texts) const override;

    QComboBox* wunschTag() const { return wunschTag_; }
    QComboBox* wunschZeit() const { return wunschZeit_; }

private:
    QPointer<QComboBox> wunschTag_;
    QPointer<QComboBox> wunschZeit_;
    // The captions before the answer was filled in.
    QString oldTermin;
    QString oldZeit;
};
