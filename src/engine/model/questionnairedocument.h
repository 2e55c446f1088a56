#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/result.h"

// One entry of a questionnaire document: a question, a heading or a reserved item. Strings
// are decoded JSON strings, kept exactly as Korvi sent them.
struct DocumentEntry {
    QString lfdfragebogenentry;  // entry number, compared exactly (" 19" != "19")
    QString lfdgroup;            // group key, same form as entry numbers
    QString control;             // control code: a e p t c g
    QString fragetext;           // question or heading text, spaces as sent
    QString antwort;             // current answer in the encoding of the control code
    bool hasAntwort = false;
    QString pflicht;  // "j" marks a mandatory entry
    bool hasPflicht = false;

    bool isHeading() const { return IsCode(control, u'g'); }
    bool isMandatory() const { return IsCode(pflicht, u'j'); }

    // Read for every entry in every pass over a document: one character, no string compare.
    static bool IsCode(const QString& text, char16_t code) {
        return text.size() == 1 && text.front() == code;
    }
};

// A problem found in a document that the form survives: the entry it concerns (empty for the
// document as a whole) and what is wrong.
struct Finding {
    QString entry;
    QString message;

    bool operator==(const Finding&) const = default;
};

struct QuestionnaireDocument {
    std::vector<DocumentEntry> results;  // in display order
    bool hasResults = false;
    std::optional<QString> threestate;  // absent when the document has none
    QStringList empfart;                // the practice's own referral sources
    bool isEmpfart = false;
    int error = 0;
    QString einleitung;
    QString hinweis;
    QString terminhinweis;
    bool hasTerminHinweis = false;
    QString briefkopf;
    bool hasBriefKopf = false;
    QString logo;

    // Yes/no questions as Ja/Nein pairs rather than single tick boxes. A document without
    // the member counts as "n": a form never inherits the setting of the patient before.
    bool isThreestate() const { return threestate.has_value() && *threestate != u"n"; }
};

struct DocumentRead {
    QuestionnaireDocument document;
    std::vector<Finding> findings;
};

// Control codes that have a module.
inline bool IsKnownControl(const QString& control) {
    if (control.size() != 1) {
        return false;
    }
    switch (control.front().unicode()) {
        case u'a':
        case u'e':
        case u'p':
        case u't':
        case u'c':
        case u'g':
            return true;
        default:
            return false;
    }
}

// Reads a document that has been parsed already. Fails only when the value is no object;
// everything else the form can survive becomes a finding.
Result<DocumentRead> ReadQuestionnaireDocument(const nlohmann::ordered_json& json);
// Reads document text through the platform's depth-limited parser. Fails with what and where
// when the text is no JSON object (broken, nested too deeply, a number beyond double).
Result<DocumentRead> ReadQuestionnaireDocument(QByteArrayView text);
Result<DocumentRead> ReadQuestionnaireDocument(const QByteArray& text);
