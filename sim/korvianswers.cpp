/*
 * Builds the practice server's answers as JSON from rows the caller passes in, keeping no state
 * between calls. For a patient search, matchPatients picks and sorts the rows and patientHits
 * turns them into the answer. questionnaireDocument merges a stored questionnaire with the
 * tenant's texts, the patient's master data and earlier answers. A refusal made by error holds
 * nothing but its code.
 */
#include "sim/korvianswers.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <string>

namespace {

std::string str(const QString& text) {
    return text.toStdString();
}

// Master-data entries that Korvi fills from the patient record.
QHash<QString, QString> masterData(const PatientRow& p) {
    // The keys are entry numbers as text and must equal an entry's "lfdfragebogenentry" exactly.
    // The birth date goes in as stored, not in the display form used for search hits.
    return {
        {QStringLiteral("936"), p.telefon},
        {QStringLiteral("941"), p.patname},
        {QStringLiteral("942"), p.patvorname},
        {QStringLiteral("943"), p.strasse},
        {QStringLiteral("944"), p.plz},
        {QStringLiteral("945"), p.ort},
        {QStringLiteral("946"), p.krankenkasse},
        {QStringLiteral("947"), p.gebdatum},
        {QStringLiteral("948"), p.versichertennummer},
        {QStringLiteral("949"), p.anrede},
    };
}

bool allDigits(const QString& text) {
    // Empty text is not a number; otherwise an empty search would look for patient number 0
    // instead of going through the names.
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

// A name as the search compares it: lower case, with the umlauts and ß spelt out the way the
// app sends them, so that "Mueller" and "MÜLLER" both find Müller.
QString searchForm(const QString& name) {
    // Lower case comes first, so that the replacements below need only the small umlauts.
    QString folded = name.trimmed().toLower();
    folded.replace(QStringLiteral("ü"), QStringLiteral("ue"));
    folded.replace(QStringLiteral("ä"), QStringLiteral("ae"));
    folded.replace(QStringLiteral("ö"), QStringLiteral("oe"));
    folded.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return folded;
}

}  // namespace

namespace KorviAnswers {

nlohmann::ordered_json error(KorviError code) {
    return {{"error", static_cast<int>(code)}};
}

nlohmann::ordered_json sessionStarted(const QList<TenantRow>& tenants,
                                      const QHash<int, QList<int>>& questionnairesByTenant,
                                      const QString& sessionId, const QString& color) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const TenantRow& tenant : tenants) {
        nlohmann::ordered_json forms = nlohmann::ordered_json::array();
        // A tenant without an entry in the hash gives an empty list here, so its "formulare" is an
        // empty array and not missing.
        for (const int number : questionnairesByTenant.value(tenant.mdid)) {
            forms.push_back({{"lfdfragebogen", str(questionnaireNumber(number))},
                             {"archivieren", tenant.archivieren ? "j" : "n"},
                             {"pdfspeichern", tenant.pdfspeichern ? "j" : "n"}});
        }
        list.push_back({{"mdid", tenant.mdid}, {"name", str(tenant.name)}, {"formulare", forms}});
    }
    nlohmann::ordered_json answer;
    answer["mandanten"] = list;
    answer["sessionid"] = str(sessionId);
    if (!color.isEmpty()) {
        answer["color"] = str(color);
    }
    answer["error"] = 0;
    return answer;
}

QString questionnaireNumber(int lfdfragebogen) {
    // Padded with a space to two characters: 7 becomes " 7" and 12 stays "12". The session answer
    // and the questionnaire list both use this form, so their numbers can be compared as text.
    return QStringLiteral("%1").arg(lfdfragebogen, 2);
}

nlohmann::ordered_json questionnaireList(const QList<QuestionnaireListRow>& rows) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QuestionnaireListRow& row : rows) {
        list.push_back({{"lfdfragebogen", str(questionnaireNumber(row.lfdfragebogen))},
                        {"bezeichnung", str(row.bezeichnung)},
                        {"antwortvorhanden", str(row.lastAnswers)}});
    }
    nlohmann::ordered_json answer;
    answer["result"] = list;
    answer["error"] = 0;
    return answer;
}

nlohmann::ordered_json questionnaireDocument(const nlohmann::ordered_json& stored,
                                             const TenantRow& tenant, const PatientRow& patient,
                                             const QHash<QString, QString>& earlierAnswers) {
    nlohmann::ordered_json document;
    document["error"] = 0;
    for (const auto& [key, value] : stored.items()) {
        // "result" is held back because its entries are filled in further down.
        if (key != "result") {
            document[key] = value;
        }
    }
    const std::pair<const char*, const QString*> texts[] = {
        {"einleitung", &tenant.einleitung},
        {"hinweis", &tenant.hinweis},
        {"terminhinweis", &tenant.terminhinweis},
        {"briefkopf", &tenant.briefkopf},
        {"logo", &tenant.logo}};
    for (const auto& [key, text] : texts) {
        // Written after the stored members, so a tenant's text replaces a stored one of the same
        // name, while an empty text leaves the stored one in place.
        if (!text->isEmpty()) {
            document[key] = str(*text);
        }
    }
    const QHash<QString, QString> master = masterData(patient);
    nlohmann::ordered_json entries = stored.value("result", nlohmann::ordered_json::array());
    for (nlohmann::ordered_json& entry : entries) {
        // is_object must be tested first, because contains and value are meant for objects and
        // value throws on other types. Entries without "antwort" have no place for an answer, and
        // a missing number becomes null, which fails is_string.
        if (!entry.is_object() || !entry.contains("antwort") ||
            !entry.value("lfdfragebogenentry", nlohmann::ordered_json()).is_string()) {
            continue;
        }
        const QString number =
            QString::fromStdString(entry["lfdfragebogenentry"].get<std::string>());
        // Master data goes before earlier answers even when it is empty: a patient without a
        // telephone number gets an empty 936, whatever was answered before. An entry found in
        // neither keeps its stored answer.
        if (master.contains(number)) {
            entry["antwort"] = str(master.value(number));
        } else if (earlierAnswers.contains(number)) {
            entry["antwort"] = str(earlierAnswers.value(number));
        }
    }
    document["result"] = entries;
    return document;
}

QString displayDate(const QString& korviDate) {
    // "19640305" becomes "05.03.1964"; anything that is not exactly eight digits is returned
    // unchanged.
    if (korviDate.size() != 8 || !allDigits(korviDate)) {
        return korviDate;
    }
    return korviDate.mid(6, 2) + QLatin1Char('.') + korviDate.mid(4, 2) + QLatin1Char('.') +
           korviDate.left(4);
}

QList<PatientRow> matchPatients(const QList<PatientRow>& all, const QString& surname,
                                const QString& firstName) {
    const QString last = surname.trimmed();
    const QString first = firstName.trimmed();
    QList<PatientRow> hits;
    // Digits alone mean a patient number, which must match as a whole: "12" finds patient 12 but
    // not 123, and "012" finds 12 as well. Together with a first name, digits are searched as a
    // surname.
    if (allDigits(last) && first.isEmpty()) {
        const int number = last.toInt();
        for (const PatientRow& p : all) {
            if (p.patnr == number) {
                hits.append(p);
            }
        }
        return hits;
    }
    const QString lastForm = searchForm(last);
    const QString firstForm = searchForm(first);
    for (const PatientRow& p : all) {
        // Both names match from their beginning, and an empty one matches everything. "Schm" with
        // no first name finds all surnames starting that way, and two empty names return the whole
        // list.
        if (searchForm(p.patname).startsWith(lastForm) &&
            searchForm(p.patvorname).startsWith(firstForm)) {
            hits.append(p);
        }
    }
    // German order: Schäfer before Schmidt.
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    // "Meier" and "MEIER" count as the same surname, so the first name decides between them.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(hits.begin(), hits.end(), [&](const PatientRow& a, const PatientRow& b) {
        if (const int byName = collator.compare(a.patname, b.patname); byName != 0) {
            return byName < 0;
        }
        if (const int byFirst = collator.compare(a.patvorname, b.patvorname); byFirst != 0) {
            return byFirst < 0;
        }
        // The patient number settles equal names, so the order does not depend on that of the rows
        // passed in.
        return a.patnr < b.patnr;
    });
    return hits;
}

nlohmann::ordered_json patientHits(const QList<PatientRow>& hits) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PatientRow& p : hits) {
        // The patient number is sent as text, not as a JSON number.
        list.push_back({{"patname", str(p.patname)},
                        {"patvorname", str(p.patvorname)},
                        {"gebdatum", str(displayDate(p.gebdatum))},
                        {"patnr", str(QString::number(p.patnr))}});
    }
    nlohmann::ordered_json answer;
    answer["result"] = list;
    answer["error"] = 0;
    return answer;
}

}  // namespace KorviAnswers
