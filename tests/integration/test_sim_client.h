#pragma once

#include "link/crypto.h"
#include "platform/crypto/eckey.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// The app's end of the sim's protocol, reduced to what the sim's own tests need: HTTPS that
// trusts only one CA, the participant lookup and encrypted commands.
class SimTestClient {
public:
    struct Reply {
        bool transferred = false;  // an HTTP answer arrived
        QString networkError;
        int status = 0;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray header(const QByteArray& name) const;
    };

    SimTestClient(QString baseUrl, const QString& caFile);

    Reply post(const QString& pathOrUrl, const QByteArray& body,
               const QByteArray& contentType = "text/plain");
    // Looks the practice up and agrees the session key; false when no participant came back.
    bool lookup(const QString& clientNumber);
    // The envelope of a command under the current session key.
    QByteArray envelope(const QString& command);
    // Korvi's answer to a command, none when the platform's answer does not open.
    std::optional<nlohmann::ordered_json> command(const QString& command);
    // startsession + login; gives the session id (empty on failure).
    QString startLoggedInSession(const QString& clientNumber, const QString& user,
                                 const QString& password);

    const QString& participantId() const { return participantId_; }
    const QByteArray& sessionKey() const { return sessionKey_; }

private:
    QString baseUrl_;
    QNetworkAccessManager manager_;
    QByteArray caPem_;
    Crypto crypto_;
    EcKey keyTemp_;
    QByteArray sessionKey_;
    QString participantId_;
};
