/*
 * Plays the app's side of the exchange with practice-sim without using the link, so tests can send
 * single commands. The lookup comes first: it derives the session key and stores the participant
 * id, and later commands are encrypted with that key and their answers opened with it. All traffic
 * goes through post, which blocks in a local event loop until the reply is finished.
 * startLoggedInSession runs the steps in their required order.
 */
#include "test_sim_client.h"

#include "link/commandenvelope.h"
#include "link/commandtexts.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>

// Header names are compared without regard to case, as HTTP requires. The first match wins, and a
// missing header gives an empty value.
QByteArray SimTestClient::Reply::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

SimTestClient::SimTestClient(QString baseUrl, const QString& caFile)
    : baseUrl_(std::move(baseUrl)) {
    QFile file(caFile);
    if (file.open(QIODevice::ReadOnly)) {
        caPem_ = file.readAll();
    }
}

// A full https address is used as it stands; other text is joined to the base address with a
// slash.
SimTestClient::Reply SimTestClient::post(const QString& pathOrUrl, const QByteArray& body,
                                         const QByteArray& contentType) {
    const QString address = pathOrUrl.startsWith(QLatin1String("https://"))
                                ? pathOrUrl
                                : baseUrl_ + QLatin1Char('/') + pathOrUrl;
    QNetworkRequest request{QUrl(address)};
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Replaces the default CA list instead of adding to it, so only a certificate issued under the
    // given file is accepted.
    tls.setCaCertificates(QSslCertificate::fromData(caPem_, QSsl::Pem));
    request.setSslConfiguration(tls);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setRawHeader("Accept", "application/json");
    // Bounds the wait below: after 30 seconds without progress the request is aborted, which also
    // emits finished and ends the loop.
    request.setTransferTimeout(30000);
    QNetworkReply* reply = manager_.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Reply result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A status exists only if an HTTP answer arrived. A failed handshake gives transferred false
    // and status 0, while an answer of 500 gives true and 500, with networkError set as well.
    result.transferred = status.isValid();
    result.status = status.toInt();
    result.body = reply->readAll();
    for (const auto& pair : reply->rawHeaderPairs()) {
        result.headers.append(pair);
    }
    if (reply->error() != QNetworkReply::NoError) {
        result.networkError = reply->errorString();
    }
    reply->deleteLater();
    return result;
}

bool SimTestClient::lookup(const QString& clientNumber) {
    const Reply reply = post(QStringLiteral("Security/ParticipantService/getParticipant"),
                             CommandTexts::participantLookupBody(clientNumber));
    // Parsing without exceptions turns an empty or malformed body into a discarded value, which
    // fails the object check and ends the lookup with false.
    const nlohmann::ordered_json answer =
        nlohmann::ordered_json::parse(reply.body.toStdString(), nullptr, false);
    if (!answer.is_object() || !answer.contains("id") || !answer.contains("publicKey")) {
        return false;
    }
    // keyTemp_ also supplies the public key text in envelope, so it and sessionKey_ belong
    // together and must come from the same lookup.
    const Result<QByteArray> key = crypto_.CalcSessionKey(
        QString::fromStdString(answer["publicKey"].get<std::string>()), keyTemp_);
    if (!key) {
        return false;
    }
    sessionKey_ = key.value();
    participantId_ = QString::fromStdString(answer["id"].get<std::string>());
    return true;
}

// Gives an empty body if encryption or the key text fails; command still posts it.
QByteArray SimTestClient::envelope(const QString& command) {
    const Result<QByteArray> payload = crypto_.EncryptWithAES(command, sessionKey_);
    const Result<QString> publicKey = CommandEnvelope::publicKeyText(keyTemp_);
    if (!payload || !publicKey) {
        return {};
    }
    return CommandEnvelope::commandBody(participantId_, publicKey.value(), payload.value());
}

std::optional<nlohmann::ordered_json> SimTestClient::command(const QString& command) {
    const Reply reply =
        post(QStringLiteral("Messaging/DirectConnectionService/pushRequest"), envelope(command));
    return CommandEnvelope::openResponse(reply.body, sessionKey_);
}

QString SimTestClient::startLoggedInSession(const QString& clientNumber, const QString& user,
                                            const QString& password) {
    if (!lookup(clientNumber)) {
        return {};
    }
    const auto started = command(CommandTexts::startSession(clientNumber));
    if (!started || !started->contains("sessionid")) {
        return {};
    }
    const QString sessionId = QString::fromStdString((*started)["sessionid"].get<std::string>());
    const auto login = command(CommandTexts::login(sessionId, user, password));
    // An answer without an "error" field counts as -1 and so as a failed login; only an explicit 0
    // passes.
    if (!login || login->value("error", -1) != 0) {
        return {};
    }
    return sessionId;
}
