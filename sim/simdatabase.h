#pragma once

#include "platform/result.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

struct TenantRow {
    int mdid = 0;
    QString name;
    bool archivieren = false;
    bool pdfspeichern = false;
    QString einleitung, hinweis, terminhinweis, briefkopf, logo;
};

struct PatientRow {
    int patnr = 0;
    QString patname, patvorname;
    QString gebdatum;  // yyyyMMdd
    QString anrede, strasse, plz, ort, telefon, krankenkasse, versichertennummer;
};

struct QuestionnaireListRow {
    int lfdfragebogen = 0;
    QString bezeichnung;
    // yyyyMMddHHmmss (UTC) of the latest answers, empty when none: the date at its start as
    // Korvi gives it, the time after it so that a new set of the same day can be told apart.
    QString lastAnswers;
};

struct ReceivedAnswers {
    int patnr = 0;
    int lfdfragebogen = 0;
    int mdid = 0;
    QString username;
    std::optional<QString> signature;
    QString payload;
    QList<std::pair<QString, std::optional<QString>>> answers;  // entry, antwort
};

// One send of answers as it reached the practice server.
struct SendAttemptRow {
    qint64 id = 0;
    QString receivedAt;
    QString fault;
    std::optional<int> error;
    std::optional<qint64> submission;
};

// One set of answers as stored, with the names that go with its numbers.
struct SubmissionRow {
    qint64 id = 0;
    QString receivedAt;
    int patnr = 0;
    QString patient;  // "Name, Vorname"
    int mdid = 0;
    QString tenant;
    int lfdfragebogen = 0;
    QString questionnaire;
    QString username;
    std::optional<QString> signature;
    QString payload;
    int answers = 0;
};

// The sim's SQLite database: created with schema and demo data on first open, queried with
// bound parameters only.
class SimDatabase {
public:
    // `questionnaireDir` holds the documents named in the demo data; a missing one is replaced
    // by a small stand-in document.
    static Result<std::unique_ptr<SimDatabase>> open(const QString& path,
                                                     const QString& questionnaireDir);
    ~SimDatabase();
    SimDatabase(const SimDatabase&) = delete;
    SimDatabase& operator=(const SimDatabase&) = delete;

    QString practiceSetting(const QString& key);
    QList<TenantRow> tenants();
    std::optional<TenantRow> tenant(int mdid);
    std::optional<QString> passwordHash(const QString& username);
    // Tenant → the questionnaire numbers it offers.
    QHash<int, QList<int>> questionnairesByTenant();
    QList<PatientRow> patients();
    std::optional<PatientRow> patient(int patnr);
    // The questionnaires prepared for the patient that the tenant offers, by number.
    QList<QuestionnaireListRow> questionnairesFor(int patnr, int mdid);
    bool isPrepared(int patnr, int mdid, int lfdfragebogen);
    std::optional<QString> document(int lfdfragebogen);
    // Patients kFirstGeneratedPatient, kFirstGeneratedPatient + 1, ... up to `count` of them,
    // each with questionnaire 1 prepared: for long runs in which every round needs a patient
    // who has not answered yet. Those already there are kept as they are.
    static constexpr int kFirstGeneratedPatient = 100001;
    Status addGeneratedPatients(int count);
    // Entry number → answer of the patient's latest answers to the questionnaire.
    QHash<QString, QString> latestAnswers(int patnr, int lfdfragebogen);
    // Stores everything in one transaction; gives the new submission's id.
    Result<qint64> storeSubmission(const ReceivedAnswers& received);
    Status recordSendAttempt(const QString& fault, std::optional<int> error,
                             std::optional<qint64> submission);
    QList<SendAttemptRow> sendAttempts();
    QList<SubmissionRow> submissions();

private:
    explicit SimDatabase(QString connectionName);
    Status create(const QString& questionnaireDir);
    Status runScript(const QString& resource);
    Status loadDocuments(const QString& questionnaireDir);
    QSqlDatabase db() const;

    QString connectionName_;
};
