/*
 * Turns a typed text into the search command and the server's answer into hits and display texts,
 * keeping no state between calls. On the way out, Command splits the text with SplitName; on the
 * way back, ReadPatientSearchResults passes each list entry to readHit, and KeepShown later cuts
 * the list to the cap. An unreadable entry costs only itself, while an answer without a list fails
 * as a whole.
 */
#include "link/patientsearch.h"

#include "link/commandtexts.h"
#include "link/logging.h"
#include "platform/softassert.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace PatientSearch {
namespace {

// A member as text: strings decoded, numbers as written, missing or null as empty. Any other
// type makes the entry unusable.
std::optional<QString> memberText(const nlohmann::ordered_json& hit, const char* key) {
    const auto found = hit.find(key);
    if (found == hit.end() || found->is_null()) {
        return QString();
    }
    if (found->is_string()) {
        return QString::fromStdString(found->get<std::string>()).trimmed();
    }
    // A patient number sent as the number 1010 gives the same text as one sent as the string
    // "1010".
    if (found->is_number()) {
        return QString::fromStdString(found->dump());
    }
    return std::nullopt;
}

std::optional<PatData> readHit(const nlohmann::ordered_json& hit) {
    if (!hit.is_object()) {
        return std::nullopt;
    }
    const std::optional<QString> lastName = memberText(hit, "patname");
    const std::optional<QString> firstName = memberText(hit, "patvorname");
    const std::optional<QString> gebDat = memberText(hit, "gebdatum");
    const std::optional<QString> id = memberText(hit, "patnr");
    // Only the patient number must have content. A hit without a name or birth date stays in the
    // list with empty fields, while a member of an unusable type drops the whole hit.
    if (!lastName || !firstName || !gebDat || !id || id->isEmpty()) {
        return std::nullopt;
    }
    return PatData{*lastName, *firstName, *gebDat, *id};
}

}  // namespace

QString SearchText(const QString& typed) {
    QString text = typed;
    text.replace(QStringLiteral("ü"), QStringLiteral("ue"));
    text.replace(QStringLiteral("ä"), QStringLiteral("ae"));
    text.replace(QStringLiteral("ö"), QStringLiteral("oe"));
    return text.trimmed();
}

SearchName SplitName(const QString& searchStr) {
    const QString text = searchStr.trimmed();
    // The comma is tested before the blank, so "von Berg, Hans" keeps "von Berg" together as the
    // surname. "Berg," gives an empty first name.
    if (text.contains(u',')) {
        const QStringList parts = text.split(u',');
        return {parts.first(), parts.last().trimmed()};
    }
    // Only the outer words count: "Hans Peter Meyer" gives surname Meyer and first name Hans.
    if (text.contains(u' ')) {
        const QStringList parts = text.split(u' ');
        return {parts.last(), parts.first()};
    }
    return {text, QString()};
}

QString Command(const QString& sessionId, const QString& searchStr, int maxCount, int offset) {
    const SearchName name = SplitName(searchStr);
    return CommandTexts::searchPat(sessionId, name.surname, name.firstName, maxCount, offset);
}

Result<QList<PatData>> ReadPatientSearchResults(const nlohmann::ordered_json& answer,
                                                const QString& unknownErrorText) {
    SOFT_ASSERT(!unknownErrorText.isEmpty());
    // The fallback keeps the error text filled even when the caller's text table had none.
    const QString failure =
        unknownErrorText.isEmpty() ? QStringLiteral("unbekannter Fehler") : unknownErrorText;
    if (!answer.is_object() || !answer.contains("result") || !answer["result"].is_array()) {
        qCWarning(lcLink) << "patient search answer without a result list";
        return Result<QList<PatData>>::fail(failure);
    }
    QList<PatData> patients;
    // Counts skipped entries too, so the logged number is the zero-based place in the answer's
    // list.
    int position = 0;
    for (const nlohmann::ordered_json& hit : answer["result"]) {
        if (std::optional<PatData> patient = readHit(hit)) {
            patients.append(std::move(*patient));
        } else {
            qCWarning(lcLink) << "patient search hit" << position << "is malformed; skipped";
        }
        ++position;
    }
    return Result<QList<PatData>>::ok(patients);
}

QString ButtonName(const PatData& patient) {
    QString name = patient.lastName;
    if (!patient.firstName.isEmpty()) {
        name += QStringLiteral(", ") + patient.firstName;
    }
    if (!patient.gebDat.isEmpty()) {
        name += QStringLiteral("\n *") + patient.gebDat;
    }
    return name;
}

QString Caption(const QString& patNr, const QString& name) {
    return patNr + QStringLiteral(" | ") + name;
}

QString Identity(const PatData& patient, const QString& bornPattern, const QString& numberPattern) {
    QStringList parts;
    QString name = patient.lastName;
    if (!patient.firstName.isEmpty()) {
        // The comma needs a surname before it: a patient with only a first name reads "Anna", not
        // ", Anna".
        name += (name.isEmpty() ? QString() : QStringLiteral(", ")) + patient.firstName;
    }
    if (!name.isEmpty()) {
        parts.append(name);
    }
    if (!patient.gebDat.isEmpty()) {
        parts.append(bornPattern.arg(patient.gebDat));
    }
    if (!patient.id.isEmpty()) {
        parts.append(numberPattern.arg(patient.id));
    }
    return parts.join(QStringLiteral(" · "));
}

int HitsToAskFor(int shown) {
    return shown + 1;
}

bool KeepShown(QList<PatData>& hits, int shown) {
    // With a cap of 50, 50 hits return false untouched, and 51 are cut to 50 and return true. A
    // negative cap empties the list, because the new size is held at zero or above.
    if (hits.size() <= shown) {
        return false;
    }
    hits.resize(std::max(0, shown));
    return true;
}

QString CapNote(int shown, std::optional<int> total, const QString& pattern,
                const QString& moreThanPattern) {
    // A total counts only when it exceeds what is shown: 55 with 50 shown gives "55", while a
    // total of 50 or none falls back to the "more than" text.
    const QString of =
        total && *total > shown ? QString::number(*total) : moreThanPattern.arg(shown);
    // Both values go in with one arg call, so a place marker inside the second text would not be
    // filled by mistake.
    return pattern.arg(QString::number(shown), of);
}

}  // namespace PatientSearch
