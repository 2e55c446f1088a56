/*
 * Carries out one practice command at a time and answers it with JSON. handle picks a method by
 * the command word; apart from startSession, the methods find their session through useSession or
 * useLoggedInSession before they touch the database, and KorviAnswers builds the answer from the
 * rows. sessions_ ties the commands together: startSession adds an entry, login puts the user name
 * in it, and the patient and questionnaire commands need that name. Failures come back as
 * KorviError answers, and the switches in faults_ can end a session on purpose.
 */
#include "sim/korviserver.h"

#include "platform/json.h"
#include "platform/passwordhash.h"
#include "sim/commandparams.h"
#include "sim/logging.h"

#include <QRandomGenerator>

#include <optional>
#include <utility>

namespace {

// Spaces around the number are allowed, so the right-aligned " 7" reads as 7. Empty text, "3.5"
// and values too large for an int give nullopt, which callers report as missing input. "-3"
// passes, so a caller that needs a range must check it.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Four random words give 32 hex digits. Each word is padded to eight digits, so 255 becomes
// 000000ff; without that the length would vary.
QString newSessionId() {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString id;
    for (const quint32 word : words) {
        id += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    }
    return id;
}

// A member that is missing and one that is not a string both give nullopt, so the JSON number 12
// counts as absent where "12" is read.
std::optional<QString> jsonString(const Json::Value& object, const char* key) {
    const Json::Value* value = Json::member(object, key);
    if (!value || !value->is_string()) {
        return std::nullopt;
    }
    return Json::memberString(object, key);
}

}  // namespace

KorviServer::KorviServer(SimDatabase& database, QString clientNumber, FaultSwitches& faults,
                         int sessionIdleSeconds)
    : database_(database),
      clientNumber_(std::move(clientNumber)),
      faults_(faults),
      sessionIdleSeconds_(sessionIdleSeconds) {}

nlohmann::ordered_json KorviServer::handle(const QString& commandText) {
    const KorviCommand command = KorviCommand::parse(commandText);
    const QString& word = command.word();
    qCInfo(lcSim) << "command" << word;
    // Noted before the dispatch, so refused and unknown commands are noted as well.
    faults_.noteCommand(word);
    if (word == QLatin1String("startsession")) {
        return startSession(command);
    }
    if (word == QLatin1String("login")) {
        return login(command);
    }
    if (word == QLatin1String("searchfragebogen")) {
        return searchFragebogen(command);
    }
    if (word == QLatin1String("getfragebogendata")) {
        return getFragebogenData(command);
    }
    if (word == QLatin1String("setfragebogendata")) {
        return setFragebogenData(command.rawArguments());
    }
    if (word == QLatin1String("searchpat")) {
        return searchPat(command);
    }
    return KorviAnswers::error(KorviError::DatabaseError);
}

// Finds the session for one command and renews its idle time. The pointer leads into sessions_, so
// it holds only until that hash next changes. On null, failure has the code to answer; on success
// it is left as it was.
KorviServer::Session* KorviServer::useSession(const QString& sessionId, KorviError& failure) {
    auto found = sessions_.find(sessionId);
    if (sessionId.isEmpty() || found == sessions_.end()) {
        failure = KorviError::SessionUnknown;
        return nullptr;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    FaultSwitches::Session injected = FaultSwitches::Session::None;
    // Asked only once the session is known to exist, so a command with a wrong id does not use the
    // fault up. The session is really erased, and the same id then gives SessionUnknown.
    if (faults_.takeSessionFault(injected)) {
        sessions_.erase(found);
        failure = injected == FaultSwitches::Session::Expired ? KorviError::SessionTimeout
                                                              : KorviError::SessionUnknown;
        return nullptr;
    }
    // Idle time runs from the last accepted use: with a limit of 1800 seconds, a gap of 1800 still
    // passes and 1801 does not. Sessions expire only when a command names them, so openSessions
    // also counts those that ran out unnoticed.
    if (found->lastUse.secsTo(now) > sessionIdleSeconds_) {
        sessions_.erase(found);
        failure = KorviError::SessionTimeout;
        return nullptr;
    }
    found->lastUse = now;
    return &*found;
}

KorviServer::Session* KorviServer::useLoggedInSession(const QString& sessionId,
                                                      KorviError& failure) {
    Session* session = useSession(sessionId, failure);
    // A session without a user is known but not logged in, hence LoginWrong. Its idle time has
    // been renewed by then, although the command is refused.
    if (session != nullptr && session->user.isEmpty()) {
        failure = KorviError::LoginWrong;
        return nullptr;
    }
    return session;
}

nlohmann::ordered_json KorviServer::startSession(const KorviCommand& command) {
    const QString number = command.value(QStringLiteral("tdnumber")).trimmed();
    if (number.isEmpty()) {
        return KorviAnswers::error(KorviError::InputMissing);
    }
    if (number != clientNumber_) {
        return KorviAnswers::error(KorviError::TDNumberUnknown);
    }
    const QString id = newSessionId();
    // The empty user marks the session as not logged in, so for now it serves only login.
    sessions_.insert(id, Session{QDateTime::currentDateTimeUtc(), QString()});
    return KorviAnswers::sessionStarted(database_.tenants(), database_.questionnairesByTenant(), id,
                                        database_.practiceSetting(QStringLiteral("color")));
}

nlohmann::ordered_json KorviServer::login(const KorviCommand& command) {
    KorviError failure = KorviError::Ok;
    Session* session = useSession(command.value(QStringLiteral("sessionid")), failure);
    if (session == nullptr) {
        return KorviAnswers::error(failure);
    }
    const QString user = command.value(QStringLiteral("user"));
    const QString password = command.value(QStringLiteral("password"));
    // Returns before the user is touched, so an earlier login on this session stays in force.
    if (user.isEmpty() || password.isEmpty()) {
        return KorviAnswers::error(KorviError::InputMissing);
    }
    const std::optional<QString> stored = database_.passwordHash(user);
    // An unknown user costs as much as a wrong password: a record of the seed's strength.
    static const QString unknownUserHash = QStringLiteral(
        "$pbkdf2-sha256$i=60000$zBo73s6vGTTQfH6VfloGzQ$ugzWlVJbgpTDErEFW04z8t3s0L/3ArzUxUCp/"
        "CO8rUo");
    const bool accepted = PasswordHash::verify(stored.value_or(unknownUserHash), password);
    if (!stored || !accepted) {
        // A refused login also ends the login the session had before.
        session->user.clear();
        return KorviAnswers::error(KorviError::LoginWrong);
    }
    session->user = user;
    return KorviAnswers::error(KorviError::Ok);
}

nlohmann::ordered_json KorviServer::searchFragebogen(const KorviCommand& command) {
    KorviError failure = KorviError::Ok;
    if (useLoggedInSession(command.value(QStringLiteral("sessionId")), failure) == nullptr) {
        return KorviAnswers::error(failure);
    }
    const std::optional<int> patnr = wholeNumber(command.value(QStringLiteral("patnr")));
    const std::optional<int> mdid = wholeNumber(command.value(QStringLiteral("mdid")));
    if (!patnr || !mdid) {
        return KorviAnswers::error(KorviError::InputMissing);
    }
    // Two cases are kept apart: an unknown patient or tenant is a DatabaseError, while a known
    // pair without questionnaires gives QueryEmpty below.
    if (!database_.patient(*patnr) || !database_.tenant(*mdid)) {
        return KorviAnswers::error(KorviError::DatabaseError);
    }
    const QList<QuestionnaireListRow> rows = database_.questionnairesFor(*patnr, *mdid);
    if (rows.isEmpty()) {
        return KorviAnswers::error(KorviError::QueryEmpty);
    }
    return KorviAnswers::questionnaireList(rows);
}

nlohmann::ordered_json KorviServer::getFragebogenData(const KorviCommand& command) {
    KorviError failure = KorviError::Ok;
    if (useLoggedInSession(command.value(QStringLiteral("sessionId")), failure) == nullptr) {
        return KorviAnswers::error(failure);
    }
    const std::optional<int> patnr = wholeNumber(command.value(QStringLiteral("patnr")));
    const std::optional<int> number = wholeNumber(command.value(QStringLiteral("lfdfragebogen")));
    const std::optional<int> mdid = wholeNumber(command.value(QStringLiteral("mdid")));
    if (!patnr || !number || !mdid) {
        return KorviAnswers::error(KorviError::InputMissing);
    }
    const std::optional<PatientRow> patient = database_.patient(*patnr);
    const std::optional<TenantRow> tenant = database_.tenant(*mdid);
    const std::optional<QString> stored = database_.document(*number);
    if (!patient || !tenant || !stored || !database_.isPrepared(*patnr, *mdid, *number)) {
        return KorviAnswers::error(KorviError::DatabaseError);
    }
    // The document is stored as text. If it is not a JSON object, the stored data is at fault and
    // not the request, hence DatabaseError instead of InputMissing.
    const Result<Json::Value> parsed = Json::parse(*stored);
    if (!parsed || !parsed.value().is_object()) {
        return KorviAnswers::error(KorviError::DatabaseError);
    }
    return KorviAnswers::questionnaireDocument(parsed.value(), *tenant, *patient,
                                               database_.latestAnswers(*patnr, *number));
}

// The arguments are one JSON text, and the session id is inside it. It must be parsed first, so an
// unreadable payload is refused without touching the session.
nlohmann::ordered_json KorviServer::setFragebogenData(const QString& payloadText) {
    const Result<Json::Value> parsed = Json::parse(payloadText);
    if (!parsed || !parsed.value().is_object()) {
        return KorviAnswers::error(KorviError::InputMissing);
    }
    const Json::Value& payload = parsed.value();
    KorviError failure = KorviError::Ok;
    const Session* session =
        useLoggedInSession(jsonString(payload, "sessionid").value_or(QString()), failure);
    if (session == nullptr) {
        return KorviAnswers::error(failure);
    }
    const std::optional<QString> patnrText = jsonString(payload, "patnr");
    const std::optional<QString> numberText = jsonString(payload, "lfdfragebogen");
    const std::optional<QString> mdidText = jsonString(payload, "mdid");
    const std::optional<int> patnr = wholeNumber(patnrText.value_or(QString()));
    const std::optional<int> number = wholeNumber(numberText.value_or(QString()));
    const std::optional<int> mdid = wholeNumber(mdidText.value_or(QString()));
    const Json::Value* data = Json::member(payload, "data");
    if (!patnr || !number || !mdid || !data || !data->is_array()) {
        return KorviAnswers::error(KorviError::InputMissing);
    }
    if (!database_.isPrepared(*patnr, *mdid, *number)) {
        return KorviAnswers::error(KorviError::DatabaseError);
    }
    // Filled by position, with the questionnaire number before the tenant, while isPrepared above
    // takes the tenant first. All three come from ints, so a swap would still compile.
    ReceivedAnswers received{
        *patnr,      *number, *mdid, session->user, jsonString(payload, "unterschrift"),
        payloadText, {}};
    // The entries are gathered before anything is stored, so one bad entry refuses the whole
    // submission. Only the entry id is required; an antwort that is missing or not a string is
    // kept as nullopt.
    for (const Json::Value& item : *data) {
        const std::optional<QString> entry =
            item.is_object() ? jsonString(item, "lfdfragebogenentry") : std::nullopt;
        if (!entry) {
            return KorviAnswers::error(KorviError::InputMissing);
        }
        received.answers.append({*entry, jsonString(item, "antwort")});
    }
    const Result<qint64> stored = database_.storeSubmission(received);
    if (!stored) {
        qCWarning(lcSim) << stored.error();
        return KorviAnswers::error(KorviError::DatabaseError);
    }
    // Kept until takeStoredSubmission fetches it for the record of the send attempt.
    stored_ = stored.value();
    qCInfo(lcSim) << "stored answers" << stored.value() << "with" << received.answers.size()
                  << "entries";
    return KorviAnswers::error(KorviError::Ok);
}

nlohmann::ordered_json KorviServer::searchPat(const KorviCommand& command) {
    KorviError failure = KorviError::Ok;
    if (useLoggedInSession(command.value(QStringLiteral("sessionId")), failure) == nullptr) {
        return KorviAnswers::error(failure);
    }
    const QString surname = command.value(QStringLiteral("patname"));
    const QString firstName = command.value(QStringLiteral("patvorname"));
    // The default applies only when the parameter is absent. One that is present but unreadable
    // becomes nullopt and is refused below.
    const std::optional<int> maxcount = command.has(QStringLiteral("maxcount"))
                                            ? wholeNumber(command.value(QStringLiteral("maxcount")))
                                            : std::optional<int>(50);
    const std::optional<int> offset = command.has(QStringLiteral("offset"))
                                          ? wholeNumber(command.value(QStringLiteral("offset")))
                                          : std::optional<int>(0);
    if ((surname.trimmed().isEmpty() && firstName.trimmed().isEmpty()) || !maxcount ||
        *maxcount < 1 || !offset || *offset < 0) {
        return KorviAnswers::error(KorviError::InputMissing);
    }
    const QList<PatientRow> hits =
        KorviAnswers::matchPatients(database_.patients(), surname, firstName);
    // An offset past the end counts as no hits: with 120 hits and maxcount 50, offset 100 returns
    // the last 20 and offset 120 gives QueryEmpty.
    if (hits.isEmpty() || *offset >= hits.size()) {
        return KorviAnswers::error(KorviError::QueryEmpty);
    }
    return KorviAnswers::patientHits(hits.mid(*offset, *maxcount));
}
