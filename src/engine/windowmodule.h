#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <optional>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

class QButtonGroup;
class QWidget;

// One question block of the form. It sits on a copy of its kind's template, shows one entry
// of the document and turns the state of its controls into the entry's answer.
//
// The builder fills in the entry's data (the fields up to `pflichtCheck`), hands it the
// shared mandatory list, then calls SetModuleValues.
class WindowModule : public QObject {
    Q_OBJECT
public:
    explicit WindowModule(QWidget* templateRoot);

    // The module that sits on `root`, if any.
    static WindowModule* Of(const QWidget* root);
    QWidget* root() const;

    // Names the module after its question, sets the kind flags and sets the controls up
    // from the answer.
    void SetModuleValues();
    // Enter the texts whose size follows the font size into the builder's registries.
    void AddTextToList(QList<QPointer<QWidget>>& textList) const;
    void AddRichTextToList(QList<QPointer<QLabel>>& richTextList) const;
    // Background colour M; with the practice colour P the texts get the colour that reads
    // on 2P.
    void SetModuleColor(const QColor& c, const std::optional<QColor>& praxColor);

    // The answer object {"lfdfragebogenentry", "antwort"} or nothing.
    std::optional<nlohmann::ordered_json> GetJsonStringFromModule() const;
    std::optional<nlohmann::ordered_json> GetJsonStringFromToggle() const;
    std::optional<nlohmann::ordered_json> GetJsonStringFromTextField() const;
    std::optional<nlohmann::ordered_json> GetJsonStringFromEmpfehler() const;
    std::optional<nlohmann::ordered_json> GetJsonStringFromWunschTermin() const;
    std::optional<nlohmann::ordered_json> GetJsonStringFromPflege() const;
    // A date entry whose text is neither empty nor a display date; it must not be sent.
    bool HasInvalidDate() const;

    static QString Date2db(const QString& text);
    // Whether dark text reads on `colour` (module rule, threshold 0.128).
    static bool BrightLuminance(const QColor& colour);

    // The "Ja" / "Nein" toggles of the Ja/Nein form (nullptr in the tick-box form).
    QAbstractButton* ja() const;
    QAbstractButton* nein() const;
    // The Ja/Nein toggle group on the template's root.
    QButtonGroup* toggleGroup() const;
    // The appointment-wish dropdowns.
    QComboBox* wunschTag() const { return wunschTag_; }
    QComboBox* wunschZeit() const { return wunschZeit_; }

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

    bool isToggle = false;
    bool isTextField = false;
    bool isEmpfehler = false;
    bool isWunsch = false;
    bool isPflege = false;
    bool isPflicht = false;
    bool isHeading = false;

    QPointer<QLabel> myRichText;
    // The single tick box; the Ja/Nein templates have none.
    QPointer<QAbstractButton> toggle;
    QList<QAbstractButton*> toggles;
    const QSet<QString>* pflichtCheck = nullptr;
    // The text module's field, or the referral module's free-text field.
    QPointer<QLineEdit> field;
    QStringList empfart;
    bool isImportantField = false;
    QPointer<QComboBox> dropdown;
    QString oldTermin;
    QString oldZeit;

protected:
    // A tap on the question text of a tick box ticks it: a larger hit area on the tablet.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool JaNeinForm() const { return threestate || druckansicht; }
    bool InMandatoryList() const;
    nlohmann::ordered_json AnswerObject() const;
    nlohmann::ordered_json AnswerObject(const QString& value) const;

    void SetupToggle();
    void SetupTextField();
    void SetupEmpfehler();
    void SetupWunschTermin();
    void SetupPflege();
    void SetupHeading();
    void SetLabel(QLabel* label, bool withMarker);

    // The answer as the document carried it, before any rewriting for display.
    QString geladeneAntwort;
    QPointer<QComboBox> wunschTag_;
    QPointer<QComboBox> wunschZeit_;
};
