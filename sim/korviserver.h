#pragma once

#include "sim/faultswitches.h"
#include "sim/korvianswers.h"
#include "sim/simdatabase.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

class KorviCommand;

// The practice server behind the platform: carries out one decrypted command and gives its
// JSON answer. Sessions live in memory; every command but "startsession" needs one, and the
// questionnaire and patient commands also need a logged-in user.
class KorviServer {
public:
    KorviServer(SimDatabase& database, QString clientNumber, FaultSwitches& faults,
                int sessionIdleSeconds = 30 * 60);

    nlohmann::ordered_json handle(const QString& commandText);

    int openSessions() const { return sessions_.size(); }
    // The submission the last command stored, used up by the call.
    std::optional<qint64> takeStoredSubmission() { return std::exchange(stored_, std::nullopt); }

private:
    struct Session {
        QDateTime lastUse;
        QString user;  // empty until a login succeeds
    };

    nlohmann::ordered_json startSession(const KorviCommand& command);
    nlohmann::ordered_json login(const KorviCommand& command);
    nlohmann::ordered_json searchFragebogen(const KorviCommand& command);
    nlohmann::ordered_json getFragebogenData(const KorviCommand& command);
    nlohmann::ordered_json setFragebogenData(const QString& payloadText);
    nlohmann::ordered_json searchPat(const KorviCommand& command);

    // Finds the session and checks its age and the session fault; sets `failure` otherwise.
    Session* useSession(const QString& sessionId, KorviError& failure);
    Session* useLoggedInSession(const QString& sessionId, KorviError& failure);

    SimDatabase& database_;
    QString clientNumber_;
    FaultSwitches& faults_;
    int sessionIdleSeconds_;
    QHash<QString, Session> sessions_;
    std::optional<qint64> stored_;
};
