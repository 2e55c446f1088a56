#pragma once

#include "link/crypto.h"
#include "platform/crypto/eckey.h"
#include "platform/json.h"
#include "platform/result.h"
#include "sim/faultswitches.h"
#include "sim/httpanswer.h"
#include "sim/korviserver.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QString>

#include <optional>

class QTcpSocket;

// The messaging platform as the app sees it, with the practice server behind it, on one
// HTTPS port of 127.0.0.1:
//   POST /Security/ParticipantService/getParticipant     participant lookup
//   POST /Messaging/DirectConnectionService/pushRequest  encrypted command
//   POST /Security/AppAuthentication/<token>             app authentication form
//   GET or POST /_control                                fault switches (loopback only)
// Answers are written by hand on the socket, so that a delayed or dropped answer needs no
// state of the HTTP server's own.
class PlatformServer : public QAbstractHttpServer {
    Q_OBJECT

public:
    static inline const char kLookupPath[] = "/Security/ParticipantService/getParticipant";
    static inline const char kPushPath[] = "/Messaging/DirectConnectionService/pushRequest";
    static inline const char kAuthPrefix[] = "/Security/AppAuthentication/";
    static inline const char kControlPath[] = "/_control";

    PlatformServer(SimDatabase& database, QString clientNumber, FaultSwitches faults,
                   EcKey practiceKey, QObject* parent = nullptr);

    // Listens on 127.0.0.1 with TLS; gives the port.
    Result<quint16> start(const QString& certificateFile, const QString& keyFile, quint16 port);

    const QString& participantId() const { return participantId_; }
    FaultSwitches& faults() { return faults_; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    enum class Kind { Lookup, Push };
    struct Pending {
        Kind kind;
        QByteArray body;
    };

    HttpAnswer route(const QHttpServerRequest& request, bool& delayed);
    HttpAnswer platformRequest(Kind kind, const QByteArray& body);
    HttpAnswer answerWithFaults(Kind kind, const QByteArray& body);
    HttpAnswer lookup(const QByteArray& body);
    // `replacedAnswer`: the practice server's answer of the "replace" fault.
    HttpAnswer push(const QByteArray& body, const std::optional<QString>& replacedAnswer);
    HttpAnswer authenticate(const QString& token, const QByteArray& form);
    HttpAnswer control(const QHttpServerRequest& request);
    HttpAnswer challenge(Kind kind, const QByteArray& body);
    // The practice server's answer to a command, with the send faults and the record of
    // each send; none when the connection is to drop.
    std::optional<Json::Value> carryOut(const QString& command);
    std::optional<Json::Value> carryOutSend(const QString& command);
    void send(QTcpSocket* socket, const HttpAnswer& answer, int delayMs);

    SimDatabase& database_;
    QString clientNumber_;
    FaultSwitches faults_;
    EcKey practiceKey_;
    QString participantId_;
    QString practicePublicKey_;
    Crypto crypto_;
    KorviServer korvi_;
    QHash<QString, Pending> pendingAuth_;
    quint16 port_ = 0;
};
