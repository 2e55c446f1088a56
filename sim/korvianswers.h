#pragma once

#include "sim/simdatabase.h"

#include <QHash>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

// Korvi's error codes as the app's error table knows them.
enum class KorviError {
    Ok = 0,
    InputMissing = 1,
    QueryEmpty = 2,
    TDNumberUnknown = 3,
    LoginWrong = 4,
    SessionUnknown = 5,
    SessionTimeout = 6,
    DatabaseError = 7,
};

// The answers of the practice server, built from database rows. Pure functions.
namespace KorviAnswers {

nlohmann::ordered_json error(KorviError code);

// The answer of "startsession": the tenant list as first member (each tenant with one
// "formulare" object per questionnaire it offers, carrying its archive and PDF switches),
// then the session id and the practice colour.
nlohmann::ordered_json sessionStarted(const QList<TenantRow>& tenants,
                                      const QHash<int, QList<int>>& questionnairesByTenant,
                                      const QString& sessionId, const QString& color);

// A questionnaire number as the practice writes it: right-aligned in two characters.
QString questionnaireNumber(int lfdfragebogen);

nlohmann::ordered_json questionnaireList(const QList<QuestionnaireListRow>& rows);

// The document for one patient: "error" 0 first, the stored document's members, the tenant's
// texts and logo (when not empty), and "result" with the patient's master data from the
// record and the other answers from the latest answers.
nlohmann::ordered_json questionnaireDocument(const nlohmann::ordered_json& stored,
                                             const TenantRow& tenant, const PatientRow& patient,
                                             const QHash<QString, QString>& earlierAnswers);

// The display form of a yyyyMMdd date ("dd.MM.yyyy"); other texts as they are.
QString displayDate(const QString& korviDate);

// Patients whose surname (and first name, when given) begins with the texts, ignoring case
// and whether umlauts and ß are written as such or spelt out ("ue", "ss"), or whose number is
// `surname` when it is all digits and no first name is given; in German alphabetical order of
// surname, first name.
QList<PatientRow> matchPatients(const QList<PatientRow>& all, const QString& surname,
                                const QString& firstName);
nlohmann::ordered_json patientHits(const QList<PatientRow>& hits);

}  // namespace KorviAnswers
