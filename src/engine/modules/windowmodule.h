#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/modules/moduleanswer.h"
#include "engine/modules/moduleflags.h"
#include "engine/modules/modulelabel.h"

class ModuleKind;
class QButtonGroup;
class QColor;
class QWidget;

// One question block of the form. It sits on a copy of its kind's template, shows one entry
// of the document and turns the state of its controls into the entry's answer. What differs
// between the kinds (yes/no, text, referral, appointment wish, care level, heading) is in the
// kind's own class (modules/), chosen from the control code by SetModuleValues.
//
// The builder fills in the entry's data, hands it the mandatory list and the referral
// sources, then calls SetModuleValues.
class WindowModule : public QObject {
    Q_OBJECT
public:
    explicit WindowModule(QWidget* templateRoot);
    ~WindowModule() override;

    // The module that sits on `root`, if any.
    static WindowModule* Of(const QWidget* root);
    QWidget* root() const;

    // Names the module after its question, chooses its kind from the control code and sets
    // the controls up from the answer.
    void SetModuleValues();
    void SetMandatoryList(const QSet<QString>* pflichtCheck);
    void SetEmpfart(const QStringList& sources);

    // Enter the texts whose size follows the font size into the builder's registries.
    void AddTextToList(QList<QPointer<QWidget>>& textList) const;
    void AddRichTextToList(QList<QPointer<QLabel>>& richTextList) const;
    // After the classic layout has applied a font size to one of the module's texts.
    void FitToFontSize(int schriftgroesse);
    // `prax` is the practice colour while the interface wears it; the controls inside take
    // their colours from it.
    void SetModuleColor(const QColor& c, const std::optional<QColor>& prax = std::nullopt);

    // The answer object {"lfdfragebogenentry", "antwort"} or nothing.
    std::optional<nlohmann::ordered_json> GetJsonStringFromModule() const;
    // A date entry whose text is neither empty nor a display date; it must not be sent.
    bool HasInvalidDate() const;

    static QString Date2db(const QString& text);
    // Whether dark text reads on `colour` (module rule, threshold 0.128).
    static bool BrightLuminance(const QColor& colour);

    // The kind, once SetModuleValues has chosen it.
    ModuleKind* kind() const { return kind_.get(); }
    // The kind flags, mandatory and read-only, as they stand now.
    ModuleFlags flags() const;

    // The "Ja" / "Nein" toggles of the Ja/Nein form (nullptr in the tick-box form).
    QAbstractButton* ja() const;
    QAbstractButton* nein() const;
    // The Ja/Nein toggle group on the template's root.
    QButtonGroup* toggleGroup() const;
    // The appointment-wish dropdowns (nullptr for other kinds).
    QComboBox* wunschTag() const;
    QComboBox* wunschZeit() const;

    // Entry data, set by the builder.
    QString lfdfragenbogenentry;
    QString lfdgroup;
    QString control;
    QString fragetext;
    QString antwort;
    QString pflicht;
    bool threestate = false;
    // Print layout: Ja/Nein everywhere, mandatory marker on yes/no questions.
    bool druckansicht = false;

    // The controls the kinds find in the template.
    QPointer<QLabel> myRichText;
    // The single tick box; the Ja/Nein templates have none.
    QPointer<QAbstractButton> toggle;
    QList<QAbstractButton*> toggles;
    // The text module's field, or the referral module's free-text field.
    QPointer<QLineEdit> field;
    QPointer<QComboBox> dropdown;

    // For the kinds: the question label and what the answer is made from.
    ModuleLabel& label() { return label_; }
    const ModuleLabel& label() const { return label_; }
    const ModuleAnswer& answer() const { return answer_; }

private:
    std::unique_ptr<ModuleKind> kind_;
    ModuleLabel label_{*this};
    ModuleAnswer answer_{lfdfragenbogenentry};
};
