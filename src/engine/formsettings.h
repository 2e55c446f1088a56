#pragma once

#include <QColor>
#include <QString>

#include <optional>

// What the form builder reads of the settings: the font size ("schriftgroesse") and the
// practice colour while the interface is coloured with it ("PraxColor" stored and
// WasUIColored). The composition root hands in the settings store's view.
class FormSettings {
public:
    virtual ~FormSettings() = default;

    // 23, 30 or 40.
    virtual int Schriftgroesse() const = 0;
    // The practice colour, only while the interface has been coloured with it.
    virtual std::optional<QColor> PraxColor() const = 0;
    // The form's own words ("Bitte beantworten", what is wrong with a date) from the text
    // table: its main table and its message table.
    virtual QString GetLStr(const QString& key) const = 0;
    virtual QString GetLMStr(const QString& key) const = 0;
    // Whether the practice wants the patient's signature sent with the answers.
    virtual bool SignatureOn() const = 0;
};

// Fixed values: the default before any setting is read, and the settings of tools and tests.
class FixedFormSettings : public FormSettings {
public:
    FixedFormSettings() = default;
    FixedFormSettings(int schriftgroesse, std::optional<QColor> praxColor)
        : schriftgroesse(schriftgroesse), praxColor(praxColor) {}

    int Schriftgroesse() const override { return schriftgroesse; }
    std::optional<QColor> PraxColor() const override { return praxColor; }
    // The German texts, or the English ones when `english` is set.
    QString GetLStr(const QString& key) const override;
    QString GetLMStr(const QString& key) const override;
    bool SignatureOn() const override { return signatureOn; }

    int schriftgroesse = 40;
    std::optional<QColor> praxColor;
    bool english = false;
    bool signatureOn = false;
};
