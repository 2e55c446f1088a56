/*
 * Keeps tenants, patients, questionnaires and received answers in one SQLite file and turns query
 * rows into plain structs. open() registers a uniquely named Qt connection, seeds a new file
 * through create() and then runs the send-attempt script; the other methods fetch that connection
 * by name through db(), so they share its transaction state. Answers enter through
 * storeSubmission() and come back through questionnairesFor(), latestAnswers() and submissions().
 * Writes report failure as a Status or Result, whereas single-row lookups treat a failed query
 * like a row that is not there.
 */
#include "sim/simdatabase.h"

#include "platform/json.h"
#include "sim/logging.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <nlohmann/json.hpp>

namespace {

// Members a stored document leaves to the tenant: the sim adds them when it answers.
constexpr const char* kPracticeMembers[] = {"error",         "einleitung", "hinweis",
                                            "terminhinweis", "briefkopf",  "logo"};

// None only when the file cannot be opened; an empty file gives empty bytes, which
// cleanedDocument() then refuses as JSON. Also reads resource paths (":/...").
std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

std::optional<QString> cleanedDocument(const QByteArray& json) {
    Result<Json::Value> parsed = Json::parseUtf8(json);
    if (!parsed) {
        return std::nullopt;
    }
    Json::Value document = std::move(parsed).value();
    const Json::Value* result = Json::member(document, "result");
    if (!result || !result->is_array()) {
        return std::nullopt;
    }
    // Erasing by key does nothing for a member that is absent, so a document may carry any subset
    // of these.
    for (const char* member : kPracticeMembers) {
        document.erase(member);
    }
    return Json::dumpCompact(document);
}

Status queryFailed(const QSqlQuery& query) {
    return Status::fail(QStringLiteral("database: ") + query.lastError().text());
}

// Reads by position: the query must select exactly kTenantColumns, in that order. The two flags
// are stored as text, and any value but "j", NULL included, reads as false.
TenantRow tenantFrom(const QSqlQuery& q) {
    return TenantRow{q.value(0).toInt(),
                     q.value(1).toString(),
                     q.value(2).toString() == QLatin1String("j"),
                     q.value(3).toString() == QLatin1String("j"),
                     q.value(4).toString(),
                     q.value(5).toString(),
                     q.value(6).toString(),
                     q.value(7).toString(),
                     q.value(8).toString()};
}

// Reads by position, like tenantFrom(), here against kPatientColumns. A NULL column becomes an
// empty string.
PatientRow patientFrom(const QSqlQuery& q) {
    PatientRow p;
    p.patnr = q.value(0).toInt();
    p.patname = q.value(1).toString();
    p.patvorname = q.value(2).toString();
    p.gebdatum = q.value(3).toString();
    p.anrede = q.value(4).toString();
    p.strasse = q.value(5).toString();
    p.plz = q.value(6).toString();
    p.ort = q.value(7).toString();
    p.telefon = q.value(8).toString();
    p.krankenkasse = q.value(9).toString();
    p.versichertennummer = q.value(10).toString();
    return p;
}

// A null QString binds as SQL NULL; an answer that is present but empty must stay ''.
QVariant textOrNull(const std::optional<QString>& text) {
    // No value at all becomes a typed NULL, which readers can tell from '': latestAnswers() leaves
    // such answers out, and submissions() gives such a signature back as none.
    if (!text) {
        return QVariant(QMetaType::fromType<QString>());
    }
    return text->isNull() ? QVariant(QStringLiteral("")) : QVariant(*text);
}

// The order is tied to the indexes in tenantFrom(); a new column goes at the end of both, or all
// later indexes shift.
const QString kTenantColumns = QStringLiteral(
    "mdid, name, archivieren, pdfspeichern, einleitung, hinweis, terminhinweis, briefkopf, logo");
// Tied in the same way to the indexes in patientFrom().
const QString kPatientColumns = QStringLiteral(
    "patnr, patname, patvorname, gebdatum, anrede, strasse, plz, ort, telefon, krankenkasse, "
    "versichertennummer");

}  // namespace

// The resources live in this static library; referencing them here keeps them linked.
static void initSimResources() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function stands outside
    // the unnamed one above.
    Q_INIT_RESOURCE(sim);
}

SimDatabase::SimDatabase(QString connectionName) : connectionName_(std::move(connectionName)) {}

// The temporary handle from db() must be gone before removeDatabase(), since Qt warns about a
// connection that is still in use; the inner block ends its life first.
SimDatabase::~SimDatabase() {
    { db().close(); }
    QSqlDatabase::removeDatabase(connectionName_);
}

// Gives another handle to the one connection. The `false` keeps Qt from opening it on lookup, as
// open() has already done that. Qt allows a connection to be used only in the thread that created
// it, so this holds for the whole object.
QSqlDatabase SimDatabase::db() const {
    return QSqlDatabase::database(connectionName_, false);
}

Result<std::unique_ptr<SimDatabase>> SimDatabase::open(const QString& path,
                                                       const QString& questionnaireDir) {
    using R = Result<std::unique_ptr<SimDatabase>>;
    // Must come before the first read of a ":/sim/..." path, in create() or runScript().
    initSimResources();
    // Asked before connecting, because SQLite creates a missing file itself and the answer would
    // then be lost.
    const bool isNew = !QFileInfo::exists(path);
    // The random part lets several databases be open in one process without one replacing
    // another's connection.
    const QString name = QStringLiteral("practice-sim-") + QUuid::createUuid().toString();
    std::unique_ptr<SimDatabase> database(new SimDatabase(name));
    {
        // This handle has a block of its own so that it is gone before `database` can be
        // destroyed, which removes the connection: on the early return here and on a failed seed
        // below.
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        connection.setDatabaseName(path);
        if (!connection.open()) {
            return R::fail(QStringLiteral("cannot open the database %1: %2")
                               .arg(path, connection.lastError().text()));
        }
        QSqlQuery pragma(connection);
        // SQLite keeps this setting per connection, not in the file, so it is needed on every
        // open. It has no effect inside a transaction and therefore comes before create().
        pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    if (isNew) {
        if (const Status created = database->create(questionnaireDir); !created) {
            // Closes the connection first, then deletes the file. A file left behind would count
            // as existing on the next open and would never be seeded.
            database.reset();
            QFile::remove(path);
            return R::fail(created.error());
        }
    }
    // Runs on every open, for new and existing files alike, so the script's statements must bear
    // being repeated.
    if (const Status attempts = database->runScript(QStringLiteral(":/sim/attempts.sql"));
        !attempts) {
        return R::fail(attempts.error());
    }
    return R::ok(std::move(database));
}

// Schema, seed and documents form one transaction, so a failure part-way leaves no half-filled
// tables. The order matters: loadDocuments() updates rows that must already be there. The helpers
// join the transaction because db() gives them the same connection.
Status SimDatabase::create(const QString& questionnaireDir) {
    QSqlDatabase connection = db();
    if (!connection.transaction()) {
        return Status::fail(QStringLiteral("database: cannot begin the seed"));
    }
    Status status = runScript(QStringLiteral(":/sim/schema.sql"));
    if (status) {
        status = runScript(QStringLiteral(":/sim/seed.sql"));
    }
    if (status) {
        status = loadDocuments(questionnaireDir);
    }
    // The commit is tried only when all steps went well; either kind of failure is rolled back.
    if (!status || !connection.commit()) {
        connection.rollback();
        // If `status` is still good here, it was the commit that failed; otherwise the step's own
        // error is passed on.
        return status ? Status::fail(QStringLiteral("database: cannot commit the seed")) : status;
    }
    return Status::ok();
}

// Runs a script one statement at a time, since Qt's SQLite driver executes a single statement per
// exec(). Lines are gathered until one ends in ';', so a statement may span lines, but two on one
// line would reach exec() together. Stops at the first error; undoing earlier statements is up to
// the caller's transaction.
Status SimDatabase::runScript(const QString& resource) {
    const std::optional<QByteArray> script = readFile(resource);
    if (!script) {
        return Status::fail(QStringLiteral("missing resource ") + resource);
    }
    QString statement;
    for (const QString& line : QString::fromUtf8(*script).split(QLatin1Char('\n'))) {
        // Only whole-line comments are dropped. A comment after a ';' on the same line would hide
        // the end of the statement.
        if (line.trimmed().startsWith(QLatin1String("--"))) {
            continue;
        }
        statement += line + QLatin1Char('\n');
        if (!line.trimmed().endsWith(QLatin1Char(';'))) {
            continue;
        }
        QSqlQuery query(db());
        if (!query.exec(statement)) {
            return queryFailed(query);
        }
        statement.clear();
    }
    return Status::ok();
}

Status SimDatabase::loadDocuments(const QString& questionnaireDir) {
    QSqlQuery select(db());
    if (!select.exec(QStringLiteral("SELECT lfdfragebogen, source_file FROM questionnaire"))) {
        return queryFailed(select);
    }
    // The rows are gathered first and updated afterwards, so the table is not changed while the
    // SELECT is still stepping through it.
    QList<std::pair<int, QString>> documents;
    while (select.next()) {
        const QString file = QDir(questionnaireDir).filePath(select.value(1).toString());
        std::optional<QString> document;
        if (const std::optional<QByteArray> bytes = readFile(file)) {
            document = cleanedDocument(*bytes);
        }
        // Reached both for a file that cannot be read and for one that cleanedDocument() refused;
        // neither fails the seed.
        if (!document) {
            qCWarning(lcSim) << "questionnaire document" << file
                             << "missing or unreadable; using the stand-in";
            document = cleanedDocument(readFile(QStringLiteral(":/sim/standin.json")).value());
        }
        // A null string here is stored as SQL NULL, for which document() gives none.
        documents.append({select.value(0).toInt(), document.value_or(QString())});
    }
    for (const auto& [number, document] : documents) {
        QSqlQuery update(db());
        update.prepare(
            QStringLiteral("UPDATE questionnaire SET document = ? WHERE lfdfragebogen = ?"));
        update.addBindValue(document);
        update.addBindValue(number);
        if (!update.exec()) {
            return queryFailed(update);
        }
    }
    return Status::ok();
}

Status SimDatabase::addGeneratedPatients(int count) {
    // Needed because the recursive query below yields its first number unconditionally: a count of
    // 0 would still add one patient.
    if (count <= 0) {
        return Status::ok();
    }
    // The last number is included: a count of 3 gives 100001 to 100003.
    const int last = kFirstGeneratedPatient + count - 1;
    QSqlQuery patients(db());
    // Birth dates are derived from the number, so they are the same on every run. For 100001 the
    // remainders by 70, 12 and 28 are 41, 5 and 13, giving year 1981, month 6, day 14. Days stop
    // at 28, so each date is valid in any month.
    patients.prepare(QStringLiteral(
        "INSERT OR IGNORE INTO patient (patnr, patname, patvorname, gebdatum, ort) "
        "WITH RECURSIVE number (nr) AS (SELECT ? UNION ALL SELECT nr + 1 FROM number "
        "WHERE nr < ?) "
        "SELECT nr, 'Tagesgast', printf('Nr. %d', nr), "
        "printf('%04d%02d%02d', 1940 + nr % 70, 1 + nr % 12, 1 + nr % 28), 'Lindenau' "
        "FROM number"));
    patients.addBindValue(kFirstGeneratedPatient);
    patients.addBindValue(last);
    if (!patients.exec()) {
        return queryFailed(patients);
    }
    QSqlQuery prepared(db());
    prepared.prepare(
        QStringLiteral("INSERT OR IGNORE INTO assignment (patnr, lfdfragebogen) "
                       "SELECT patnr, 1 FROM patient WHERE patnr BETWEEN ? AND ?"));
    prepared.addBindValue(kFirstGeneratedPatient);
    prepared.addBindValue(last);
    if (!prepared.exec()) {
        return queryFailed(prepared);
    }
    return Status::ok();
}

// An unknown key and a failed query both give a null string.
QString SimDatabase::practiceSetting(const QString& key) {
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT value FROM practice_setting WHERE key = ?"));
    q.addBindValue(key);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

QList<TenantRow> SimDatabase::tenants() {
    QList<TenantRow> rows;
    QSqlQuery q(db());
    if (q.exec(QStringLiteral("SELECT ") + kTenantColumns +
               QStringLiteral(" FROM tenant ORDER BY mdid"))) {
        while (q.next()) {
            rows.append(tenantFrom(q));
        }
    }
    return rows;
}

std::optional<TenantRow> SimDatabase::tenant(int mdid) {
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT ") + kTenantColumns +
              QStringLiteral(" FROM tenant WHERE mdid = ?"));
    q.addBindValue(mdid);
    if (q.exec() && q.next()) {
        return tenantFrom(q);
    }
    return std::nullopt;
}

// None for an unknown user as well as for a failed query.
std::optional<QString> SimDatabase::passwordHash(const QString& username) {
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT password_hash FROM staff_user WHERE username = ?"));
    q.addBindValue(username);
    if (q.exec() && q.next()) {
        return q.value(0).toString();
    }
    return std::nullopt;
}

// A tenant that offers nothing has no entry at all, rather than an empty list.
QHash<int, QList<int>> SimDatabase::questionnairesByTenant() {
    QHash<int, QList<int>> offered;
    QSqlQuery q(db());
    if (q.exec(QStringLiteral("SELECT mdid, lfdfragebogen FROM tenant_questionnaire "
                              "ORDER BY mdid, lfdfragebogen"))) {
        while (q.next()) {
            offered[q.value(0).toInt()].append(q.value(1).toInt());
        }
    }
    return offered;
}

QList<PatientRow> SimDatabase::patients() {
    QList<PatientRow> rows;
    QSqlQuery q(db());
    if (q.exec(QStringLiteral("SELECT ") + kPatientColumns +
               QStringLiteral(" FROM patient ORDER BY patname, patvorname, patnr"))) {
        while (q.next()) {
            rows.append(patientFrom(q));
        }
    }
    return rows;
}

std::optional<PatientRow> SimDatabase::patient(int patnr) {
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT ") + kPatientColumns +
              QStringLiteral(" FROM patient WHERE patnr = ?"));
    q.addBindValue(patnr);
    if (q.exec() && q.next()) {
        return patientFrom(q);
    }
    return std::nullopt;
}

// The time of the latest answers comes from all submissions of the patient for that questionnaire,
// whichever tenant they were made under.
QList<QuestionnaireListRow> SimDatabase::questionnairesFor(int patnr, int mdid) {
    QList<QuestionnaireListRow> rows;
    QSqlQuery q(db());
    // Stored times have the form yyyy-MM-ddTHH:mm:ssZ, so max() on the text finds the latest. The
    // first 19 characters drop the Z, and the replacements take out '-', 'T' and ':', leaving 14
    // digits. Without a submission the value is NULL and reads as an empty string.
    q.prepare(QStringLiteral(
        "SELECT q.lfdfragebogen, q.bezeichnung, "
        "  (SELECT replace(replace(replace(substr(max(s.received_at), 1, 19), '-', ''), 'T', ''), "
        "          ':', '') FROM submission s "
        "   WHERE s.patnr = a.patnr AND s.lfdfragebogen = q.lfdfragebogen) "
        "FROM assignment a "
        "JOIN questionnaire q ON q.lfdfragebogen = a.lfdfragebogen "
        "JOIN tenant_questionnaire t ON t.lfdfragebogen = q.lfdfragebogen AND t.mdid = ? "
        "WHERE a.patnr = ? ORDER BY q.lfdfragebogen"));
    // The tenant is bound first because its placeholder, in the JOIN, comes before the patient's
    // in the WHERE.
    q.addBindValue(mdid);
    q.addBindValue(patnr);
    if (q.exec()) {
        while (q.next()) {
            rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
        }
    }
    return rows;
}

// Applies the same two conditions as questionnairesFor(), assigned to the patient and offered by
// the tenant, to a single questionnaire.
bool SimDatabase::isPrepared(int patnr, int mdid, int lfdfragebogen) {
    QSqlQuery q(db());
    q.prepare(
        QStringLiteral("SELECT 1 FROM assignment a JOIN tenant_questionnaire t "
                       "ON t.lfdfragebogen = a.lfdfragebogen "
                       "WHERE a.patnr = ? AND t.mdid = ? AND a.lfdfragebogen = ?"));
    q.addBindValue(patnr);
    q.addBindValue(mdid);
    q.addBindValue(lfdfragebogen);
    return q.exec() && q.next();
}

std::optional<QString> SimDatabase::document(int lfdfragebogen) {
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT document FROM questionnaire WHERE lfdfragebogen = ?"));
    q.addBindValue(lfdfragebogen);
    if (q.exec() && q.next() && !q.value(0).isNull()) {
        return q.value(0).toString();
    }
    return std::nullopt;
}

// Takes one submission only: an entry unanswered in the latest set is missing here even if an
// older set has it. An answer of '' is kept. Without a submission the inner SELECT is NULL,
// matches nothing, and the result is empty.
QHash<QString, QString> SimDatabase::latestAnswers(int patnr, int lfdfragebogen) {
    QHash<QString, QString> answers;
    QSqlQuery q(db());
    // Times are stored to the second, so the higher id decides between two sets of the same
    // second.
    q.prepare(QStringLiteral(
        "SELECT lfdfragebogenentry, antwort FROM answer WHERE antwort IS NOT NULL AND "
        "submission_id = (SELECT id FROM submission WHERE patnr = ? AND lfdfragebogen = ? "
        "                 ORDER BY received_at DESC, id DESC LIMIT 1) ORDER BY position"));
    q.addBindValue(patnr);
    q.addBindValue(lfdfragebogen);
    if (q.exec()) {
        while (q.next()) {
            // Rows come in order of position, so if an entry occurs twice, the later one replaces
            // the earlier.
            answers.insert(q.value(0).toString(), q.value(1).toString());
        }
    }
    return answers;
}

// Must not be called inside an open transaction, as SQLite does not nest them and the begin would
// fail.
Result<qint64> SimDatabase::storeSubmission(const ReceivedAnswers& received) {
    QSqlDatabase connection = db();
    if (!connection.transaction()) {
        return Result<qint64>::fail(QStringLiteral("database: cannot begin a transaction"));
    }
    // Each failed insert leaves through here, so that the submission row and the answers already
    // written go together.
    const auto fail = [&](const QSqlQuery& query) {
        connection.rollback();
        return Result<qint64>::fail(queryFailed(query).error());
    };
    QSqlQuery insert(connection);
    insert.prepare(QStringLiteral(
        "INSERT INTO submission (received_at, patnr, lfdfragebogen, mdid, username, signature, "
        "payload) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    insert.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    insert.addBindValue(received.patnr);
    insert.addBindValue(received.lfdfragebogen);
    insert.addBindValue(received.mdid);
    insert.addBindValue(received.username);
    insert.addBindValue(textOrNull(received.signature));
    insert.addBindValue(received.payload);
    if (!insert.exec()) {
        return fail(insert);
    }
    // Read before the answers are inserted: SQLite keeps the last row id per connection, so later
    // it would be that of an answer row.
    const qint64 id = insert.lastInsertId().toLongLong();
    int position = 0;
    for (const auto& [entry, antwort] : received.answers) {
        QSqlQuery row(connection);
        row.prepare(QStringLiteral(
            "INSERT INTO answer (submission_id, position, lfdfragebogenentry, antwort) "
            "VALUES (?, ?, ?, ?)"));
        row.addBindValue(id);
        // Counts from 0 in the order received, which latestAnswers() relies on when it sorts.
        row.addBindValue(position++);
        row.addBindValue(entry);
        row.addBindValue(textOrNull(antwort));
        if (!row.exec()) {
            return fail(row);
        }
    }
    if (!connection.commit()) {
        connection.rollback();
        return Result<qint64>::fail(QStringLiteral("database: cannot commit the answers"));
    }
    return Result<qint64>::ok(id);
}

Status SimDatabase::recordSendAttempt(const QString& fault, std::optional<int> error,
                                      std::optional<qint64> submission) {
    QSqlQuery insert(db());
    insert.prepare(QStringLiteral(
        "INSERT INTO send_attempt (received_at, fault, error, submission_id) VALUES (?, ?, ?, ?)"));
    insert.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    insert.addBindValue(fault);
    // A missing code or submission is stored as NULL, not 0, and sendAttempts() turns it back into
    // none.
    insert.addBindValue(error ? QVariant(*error) : QVariant(QMetaType::fromType<int>()));
    insert.addBindValue(submission ? QVariant(*submission)
                                   : QVariant(QMetaType::fromType<qint64>()));
    return insert.exec() ? Status::ok() : queryFailed(insert);
}

// Oldest first. A failed query is logged and gives an empty list.
QList<SendAttemptRow> SimDatabase::sendAttempts() {
    QList<SendAttemptRow> rows;
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral(
            "SELECT id, received_at, fault, error, submission_id FROM send_attempt ORDER BY id"))) {
        qCWarning(lcSim) << queryFailed(q).error();
        return rows;
    }
    while (q.next()) {
        SendAttemptRow row;
        row.id = q.value(0).toLongLong();
        row.receivedAt = q.value(1).toString();
        row.fault = q.value(2).toString();
        if (!q.value(3).isNull()) {
            row.error = q.value(3).toInt();
        }
        if (!q.value(4).isNull()) {
            row.submission = q.value(4).toLongLong();
        }
        rows.append(row);
    }
    return rows;
}

QList<SubmissionRow> SimDatabase::submissions() {
    QList<SubmissionRow> rows;
    QSqlQuery q(db());
    // The LEFT JOINs keep a submission whose patient, tenant or questionnaire is not in the
    // tables; its name is then empty. Answers are counted in a subselect, which keeps one row per
    // submission, and the count includes answers stored as NULL.
    if (!q.exec(QStringLiteral(
            "SELECT s.id, s.received_at, s.patnr, p.patname || ', ' || p.patvorname, s.mdid, "
            "t.name, s.lfdfragebogen, f.bezeichnung, s.username, s.signature, s.payload, "
            "(SELECT COUNT(*) FROM answer a WHERE a.submission_id = s.id) "
            "FROM submission s LEFT JOIN patient p ON p.patnr = s.patnr "
            "LEFT JOIN tenant t ON t.mdid = s.mdid "
            "LEFT JOIN questionnaire f ON f.lfdfragebogen = s.lfdfragebogen ORDER BY s.id"))) {
        qCWarning(lcSim) << queryFailed(q).error();
        return rows;
    }
    while (q.next()) {
        SubmissionRow row;
        row.id = q.value(0).toLongLong();
        row.receivedAt = q.value(1).toString();
        row.patnr = q.value(2).toInt();
        row.patient = q.value(3).toString();
        row.mdid = q.value(4).toInt();
        row.tenant = q.value(5).toString();
        row.lfdfragebogen = q.value(6).toInt();
        row.questionnaire = q.value(7).toString();
        row.username = q.value(8).toString();
        // Keeps a signature that was not sent apart from one sent empty, as textOrNull() stored
        // them.
        if (!q.value(9).isNull()) {
            row.signature = q.value(9).toString();
        }
        row.payload = q.value(10).toString();
        row.answers = q.value(11).toInt();
        rows.append(row);
    }
    return rows;
}
