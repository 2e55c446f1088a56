#pragma once

#include "engine/formsettings.h"

// The form settings as the settings store holds them, read at every build.
class GlobalFormSettings : public FormSettings {
public:
    int Schriftgroesse() const override;
    std::optional<QColor> PraxColor() const override;
    QString GetLStr(const QString& key) const override;
    QString GetLMStr(const QString& key) const override;
    // The switch the completion sets on Global for the form it sends.
    bool SignatureOn() const override;
};
