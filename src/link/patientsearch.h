#pragma once

#include "link/patdata.h"
#include "platform/result.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

// The patient search without widgets: from the typed text to the command, and from the
// practice server's answer to the hits and their button texts.
namespace PatientSearch {

struct SearchName {
    QString surname;
    QString firstName;
};

// What the number entry's text becomes before it is searched for: the lower-case ü, ä and ö
// spelt out (the practice server matches them that way), surrounding white space removed.
QString SearchText(const QString& typed);

// "Müller, Hans" and "Hans Müller" both give surname Müller and first name Hans; a single word
// is the surname. The whole text is trimmed first, so that the space a tablet keyboard adds
// after a word does not turn a surname into a first name.
SearchName SplitName(const QString& searchStr);

// The "searchpat" command for a search text, values percent-encoded like every command.
QString Command(const QString& sessionId, const QString& searchStr, int maxCount, int offset = 0);

// The hits of an answer that the error classification passed, in the answer's order, each
// field trimmed. An answer without a "result" list fails with `unknownErrorText`, so that the
// user never sees an empty message. Entries that are no object, carry a member of the wrong
// type or no patient number are skipped and logged.
Result<QList<PatData>> ReadPatientSearchResults(const nlohmann::ordered_json& answer,
                                                const QString& unknownErrorText);

// Surname, then ", " and the first name when there is one, then a line break, " *" and the
// birth date when there is one.
QString ButtonName(const PatData& patient);

// The patient button's caption: number, " | ", the button name.
QString Caption(const QString& patNr, const QString& name);

// The patient on one line, so that staff see whom they picked: "Meyer, Anna · geb. 12.03.1950
// · Nr. 1010", from the text table's patterns for the birth date and the number ("geb. %1",
// "Nr. %1"); missing parts are left out with their separator.
QString Identity(const PatData& patient, const QString& bornPattern, const QString& numberPattern);

// The search asks for one hit more than it shows, so that it knows whether there are more.
int HitsToAskFor(int shown);
// Keeps the first `shown` hits; true when the answer held more.
bool KeepShown(QList<PatData>& hits, int shown);
// The line over a list cut at the cap: "50 von 55 Treffern – bitte die Suche verfeinern" with
// a known total, "50 von mehr als 50 Treffern – ..." without one (`moreThanPattern`).
QString CapNote(int shown, std::optional<int> total, const QString& pattern,
                const QString& moreThanPattern);

}  // namespace PatientSearch
