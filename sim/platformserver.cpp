/*
 * Plays the platform over HTTPS in front of a simulated practice. handleRequest passes each
 * request to route, which leads to control for the fault switches or to the lookup, push and
 * authentication paths. A client looks up first, since a push must name participantId_ and be
 * encrypted for the practice's public key. push opens the command, has korvi_ carry it out and
 * encrypts the answer with the same session key. faults_ is shared with korvi_ and can replace an
 * answer by a challenge, a drop, a time-out or other content; send writes the result later from
 * the event loop.
 */
#include "sim/platformserver.h"

#include "platform/crypto/base64.h"
#include "platform/json.h"
#include "sim/commandparams.h"
#include "sim/logging.h"
#include "sim/practiceside.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <QUuid>

#include <utility>

namespace {

// nlohmann turns a list of pairs that start with a string into an object, so this gives {"error":
// {"type": "NotFound", "message": "no such path"}} and not nested arrays.
nlohmann::ordered_json platformError(const char* type, const std::string& message) {
    return {{"error", {{"type", type}, {"message", message}}}};
}

// Sent with status 200, like badRequest, so a client must look for the "error" member and not at
// the status.
HttpAnswer timeoutError() {
    return HttpAnswer::json(
        platformError("com.halvo.tandor.information.contract.PushNotificationException",
                      "java.util.concurrent.TimeoutException"));
}

HttpAnswer badRequest(const std::string& message) {
    return HttpAnswer::json(
        platformError("com.trelvo.common.exceptions.InvalidRequestException", message));
}

// A payload that no session key opens: its part after byte 20 is not a whole number of blocks.
QString corruptPayload() {
    // Of the 37 bytes, 17 come after byte 20, one more than a block of 16. The eight random words
    // fill bytes 4 to 35, and the last byte stays 0.
    QByteArray bytes(4 + 16 + 17, '\0');
    bytes[3] = 1;
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data() + 4), 8);
    return QString::fromLatin1(base64Encode(bytes));
}

bool fromLoopback(const QHttpServerRequest& request) {
    bool isV4 = false;
    const quint32 v4 = request.remoteAddress().toIPv4Address(&isV4);
    return isV4 && v4 == QHostAddress(QHostAddress::LocalHost).toIPv4Address();
}

// nullopt means the file could not be opened. An empty file gives empty bytes, which start then
// refuses as a null certificate or key.
std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

}  // namespace

// korvi_ refers to this object's own faults_, so switches set through control reach its session
// checks. participantId_ is new for each server, so an id from an earlier run is not found.
PlatformServer::PlatformServer(SimDatabase& database, QString clientNumber, FaultSwitches faults,
                               EcKey practiceKey, QObject* parent)
    : QAbstractHttpServer(parent),
      database_(database),
      clientNumber_(std::move(clientNumber)),
      faults_(faults),
      practiceKey_(std::move(practiceKey)),
      participantId_(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      korvi_(database_, clientNumber_, faults_) {
    // A constructor cannot return a Result, so a failure is only logged here. practicePublicKey_
    // then stays empty, and start refuses to listen.
    const Result<QString> key = PracticeSide::publicKeyText(practiceKey_);
    if (key) {
        practicePublicKey_ = key.value();
    } else {
        qCWarning(lcSim) << "practice key:" << key.error();
    }
}

Result<quint16> PlatformServer::start(const QString& certificateFile, const QString& keyFile,
                                      quint16 port) {
    const std::optional<QByteArray> certificateBytes = readFile(certificateFile);
    const std::optional<QByteArray> keyBytes = readFile(keyFile);
    if (!certificateBytes || !keyBytes) {
        return Result<quint16>::fail(
            QStringLiteral("cannot read %1 or %2").arg(certificateFile, keyFile));
    }
    const QSslCertificate certificate(*certificateBytes, QSsl::Pem);
    const QSslKey key(*keyBytes, QSsl::Ec, QSsl::Pem);
    if (certificate.isNull() || key.isNull()) {
        return Result<quint16>::fail(QStringLiteral("%1 or %2 is not a PEM certificate and EC key")
                                         .arg(certificateFile, keyFile));
    }
    if (practicePublicKey_.isEmpty()) {
        return Result<quint16>::fail(QStringLiteral("the practice key pair is not usable"));
    }
    // The certificate must be set before listen, which takes it up for the connections to come.
    // port_ is kept because challenge puts it in its address.
    sslSetup(certificate, key);
    port_ = listen(QHostAddress::LocalHost, port);
    if (port_ == 0) {
        return Result<quint16>::fail(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(port));
    }
    return Result<quint16>::ok(port_);
}

bool PlatformServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // route sets this by reference, so a request that throws after that is still delayed. Control
    // requests leave it false and do not call takeDelayMs.
    bool delayed = false;
    HttpAnswer answer;
    // Whatever a request body holds, it ends as a refused request, never as a crash.
    try {
        answer = route(request, delayed);
    } catch (const nlohmann::ordered_json::exception& e) {
        qCWarning(lcSim) << "request refused:" << e.what();
        answer = badRequest("the request could not be read");
    }
    send(socket, answer, delayed ? faults_.takeDelayMs() : 0);
    // True tells Qt that the request is dealt with; route has already made its own 404 for unknown
    // paths.
    return true;
}

void PlatformServer::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
    send(socket, HttpAnswer::json(platformError("NotFound", "no such path"), 404), 0);
}

HttpAnswer PlatformServer::route(const QHttpServerRequest& request, bool& delayed) {
    const QString path = request.url().path();
    if (path == QLatin1String(kControlPath)) {
        return control(request);
    }
    // Set before the checks, so the 405 and 404 refusals are delayed like real answers.
    delayed = true;
    if (request.method() != QHttpServerRequest::Method::Post) {
        return HttpAnswer::json(platformError("MethodNotAllowed", "POST only"), 405);
    }
    if (path == QLatin1String(kLookupPath)) {
        return platformRequest(Kind::Lookup, request.body());
    }
    if (path == QLatin1String(kPushPath)) {
        return platformRequest(Kind::Push, request.body());
    }
    if (path.startsWith(QLatin1String(kAuthPrefix))) {
        // sizeof counts the closing zero byte, hence the minus one: a prefix of 6 characters has
        // size 7. This needs kAuthPrefix to be an array, not a pointer.
        return authenticate(path.mid(qsizetype(sizeof(kAuthPrefix) - 1)), request.body());
    }
    return HttpAnswer::json(platformError("NotFound", "no such path"), 404);
}

HttpAnswer PlatformServer::platformRequest(Kind kind, const QByteArray& body) {
    // Asked before the answer faults, which therefore wait for the authenticated request.
    // authenticate goes straight to answerWithFaults, so the same request is not challenged twice.
    if (faults_.takeAuthChallenge()) {
        return challenge(kind, body);
    }
    return answerWithFaults(kind, body);
}

HttpAnswer PlatformServer::answerWithFaults(Kind kind, const QByteArray& body) {
    const FaultSwitches::Target target =
        kind == Kind::Lookup ? FaultSwitches::Target::Lookup : FaultSwitches::Target::Push;
    // Drop, PlatformTimeout and CorruptPayload return without reading the body, so a push that
    // meets one of them never reaches korvi_.
    switch (faults_.takeAnswerFault(target)) {
        case FaultSwitches::Answer::Drop:
            return HttpAnswer::dropped();
        case FaultSwitches::Answer::PlatformTimeout:
            return timeoutError();
        case FaultSwitches::Answer::CorruptPayload:
            if (kind == Kind::Lookup) {
                return HttpAnswer::json({{"id", participantId_.toStdString()},
                                         {"publicKey", corruptPayload().toStdString()}});
            }
            return HttpAnswer::json({{"data", corruptPayload().toStdString()}});
        case FaultSwitches::Answer::Replace:
            // A replaced lookup goes out as it is and need not be JSON. For a push the replacement
            // stands for the inner answer, and push still encrypts it, so the client can open it.
            if (kind == Kind::Lookup) {
                HttpAnswer answer;
                answer.body = QByteArray::fromStdString(faults_.replacement);
                return answer;
            }
            return push(body, QString::fromStdString(faults_.replacement));
        case FaultSwitches::Answer::None:
            break;
    }
    return kind == Kind::Lookup ? lookup(body) : push(body, std::nullopt);
}

HttpAnswer PlatformServer::lookup(const QByteArray& body) {
    const Result<Json::Value> parsed = Json::parseUtf8(body);
    // A body that does not parse becomes null, so the check below refuses it along with wrong
    // shapes: ["123"] passes, [123] and ["1", "2"] do not.
    const Json::Value request = parsed ? parsed.value() : Json::Value();
    if (!request.is_array() || request.size() != 1 || !request[0].is_string()) {
        return badRequest("the lookup body must be a JSON array holding the client number");
    }
    const std::string number = request[0].get<std::string>();
    if (QString::fromStdString(number) != clientNumber_) {
        return HttpAnswer::json(
            platformError("com.trelvo.security.exceptions.ParticipantNotFoundException",
                          "no participant with client number " + number));
    }
    return HttpAnswer::json(
        {{"id", participantId_.toStdString()}, {"publicKey", practicePublicKey_.toStdString()}});
}

// Checks from the outside in: envelope, recipient, session key, command. The first two failures
// get an error that names the cause, the others a time-out.
HttpAnswer PlatformServer::push(const QByteArray& body,
                                const std::optional<QString>& replacedAnswer) {
    const std::optional<PracticeSide::ReceivedCommand> envelope =
        PracticeSide::readCommandBody(body);
    if (!envelope) {
        return badRequest("the body is not a command envelope");
    }
    if (envelope->recipient != participantId_) {
        return HttpAnswer::json(
            platformError("com.trelvo.security.exceptions.ParticipantNotFoundException",
                          "no participant " + envelope->recipient.toStdString()));
    }
    // A command the practice cannot open goes unanswered, so the platform times out.
    const Result<QByteArray> key = PracticeSide::sessionKey(practiceKey_, envelope->publicKey);
    if (!key) {
        qCWarning(lcSim) << "no session key from the envelope:" << key.error();
        return timeoutError();
    }
    const Result<QString> command = PracticeSide::decryptCommand(envelope->data, key.value());
    if (!command) {
        qCWarning(lcSim) << "command does not decrypt:" << command.error();
        return timeoutError();
    }
    // A replaced answer still lets the practice server carry the command out, so that a
    // session it opens can be named in the replacement as {{sessionid}}.
    const std::optional<Json::Value> carried = carryOut(command.value());
    // carryOut has three outcomes: nullopt drops the connection, a null value is a time-out,
    // anything else is an answer. The first two are handled before the replacement, so a send
    // fault wins over a replaced answer.
    if (!carried) {
        return HttpAnswer::dropped();
    }
    if (carried->is_null()) {
        return timeoutError();
    }
    const Json::Value& handled = *carried;
    const QString answer = replacedAnswer ? QString(*replacedAnswer)
                                                .replace(QLatin1String("{{sessionid}}"),
                                                         Json::memberString(handled, "sessionid"))
                                          : Json::dumpCompact(handled);
    const Result<QString> data = PracticeSide::encryptAnswer(crypto_, answer, key.value());
    if (!data) {
        qCWarning(lcSim) << "answer not encrypted:" << data.error();
        return timeoutError();
    }
    return HttpAnswer::json({{"data", data.value().toStdString()}});
}

std::optional<Json::Value> PlatformServer::carryOut(const QString& command) {
    // handle parses the command again; the word is needed here so that only setfragebogendata uses
    // up a send fault.
    if (KorviCommand::parse(command).word() == QLatin1String("setfragebogendata")) {
        return carryOutSend(command);
    }
    return korvi_.handle(command);
}

// A null value stands for the platform's time-out.
std::optional<Json::Value> PlatformServer::carryOutSend(const QString& command) {
    using Send = FaultSwitches::Send;
    const Send fault = faults_.takeSendFault();
    const QString faultName = QString::fromStdString(FaultSwitches::sendFaultName(fault));
    const auto record = [&](std::optional<int> error, std::optional<qint64> submission) {
        if (const Status recorded = database_.recordSendAttempt(faultName, error, submission);
            !recorded) {
            qCWarning(lcSim) << recorded.error();
        }
    };
    // DropBefore, Timeout and Error4 return without calling korvi_: nothing is stored, the session
    // is left alone and noteCommand is not called. The other cases go on to handle.
    switch (fault) {
        case Send::DropBefore:
            record(std::nullopt, std::nullopt);
            return std::nullopt;
        case Send::Timeout:
            record(std::nullopt, std::nullopt);
            return Json::Value();
        case Send::Error4:
            record(4, std::nullopt);
            return Json::Value{{"error", 4}};
        case Send::Error5:
        case Send::Error6:
            // The session really goes, as a practice server's would.
            faults_.session = fault == Send::Error5 ? FaultSwitches::Session::Unknown
                                                    : FaultSwitches::Session::Expired;
            // korvi_ shares faults_, so useSession can meet this fault during the handle call
            // below; it then erases the session and answers 5 for Unknown or 6 for Expired.
            faults_.sessionAfter = 0;
            break;
        case Send::None:
        case Send::DropAfter:
            break;
    }
    Json::Value handled = korvi_.handle(command);
    const Json::Value* error = Json::member(handled, "error");
    // Recorded before the drop below. To the client DropAfter looks like DropBefore, but here the
    // record names the submission that was stored. Taking the submission also empties it, so a
    // later attempt cannot record it again.
    record(
        error && error->is_number_integer() ? std::optional<int>(error->get<int>()) : std::nullopt,
        korvi_.takeStoredSubmission());
    if (fault == Send::DropAfter) {
        return std::nullopt;
    }
    return handled;
}

HttpAnswer PlatformServer::challenge(Kind kind, const QByteArray& body) {
    const QString token = QUuid::createUuid().toString(QUuid::Id128);
    // The request is held back under a token of 32 hex digits until the form is posted to the
    // address in the header. authenticate then returns the answer to this stored request.
    pendingAuth_.insert(token, Pending{kind, body});
    HttpAnswer answer = HttpAnswer::json(
        platformError("com.trelvo.security.exceptions.AppAuthenticationRequiredException",
                      "app authentication required"),
        401);
    const QString address = QStringLiteral("https://127.0.0.1:%1%2%3")
                                .arg(port_)
                                .arg(QLatin1String(kAuthPrefix), token);
    answer.headers.append({QByteArrayLiteral("Halvo-Auth-Required"), address.toUtf8()});
    return answer;
}

HttpAnswer PlatformServer::authenticate(const QString& token, const QByteArray& form) {
    const auto pending = pendingAuth_.constFind(token);
    if (pending == pendingAuth_.constEnd()) {
        return HttpAnswer::json(
            platformError("com.trelvo.security.exceptions.AppAuthenticationException",
                          "unknown or used authentication address"),
            403);
    }
    const QUrlQuery fields(QString::fromUtf8(form));
    const QStringList names = {QStringLiteral("app_id"), QStringLiteral("app_version"),
                               QStringLiteral("app_platform"), QStringLiteral("locale"),
                               QStringLiteral("device_id")};
    // All five fields must be present, and only device_id may be empty. A bad form returns before
    // the token is removed, so the client can post to the same address again.
    for (const QString& name : names) {
        const bool mayBeEmpty = name == QLatin1String("device_id");
        if (!fields.hasQueryItem(name) || (!mayBeEmpty && fields.queryItemValue(name).isEmpty())) {
            return HttpAnswer::json(
                platformError("com.trelvo.security.exceptions.AppAuthenticationException",
                              "missing form field " + name.toStdString()),
                400);
        }
    }
    // Copied first, because the removal invalidates the iterator. With the token gone, a second
    // post to the address gets 403.
    const Pending original = *pending;
    pendingAuth_.remove(token);
    return answerWithFaults(original.kind, original.body);
}

HttpAnswer PlatformServer::control(const QHttpServerRequest& request) {
    if (!fromLoopback(request)) {
        return HttpAnswer::json(platformError("Forbidden", "control from loopback only"), 403);
    }
    if (request.method() == QHttpServerRequest::Method::Post) {
        const Result<Json::Value> body = Json::parseUtf8(request.body());
        if (!body) {
            return HttpAnswer::json(platformError("BadControl", body.error().toStdString()), 400);
        }
        if (const Status applied = faults_.apply(body.value()); !applied) {
            return HttpAnswer::json(platformError("BadControl", applied.error().toStdString()),
                                    400);
        }
    }
    // A successful POST gets the state as well, so the caller sees the switches after its change;
    // other methods only read.
    nlohmann::ordered_json state = faults_.toJson();
    state["sessions"] = korvi_.openSessions();
    state["participant"] = participantId_.toStdString();
    return HttpAnswer::json(state);
}

void PlatformServer::send(QTcpSocket* socket, const HttpAnswer& answer, int delayMs) {
    const QPointer<QTcpSocket> guarded(socket);
    // The answer is captured by value, since the caller's own is gone when the timer fires. The
    // socket may be gone too, which the guarded pointer shows.
    const auto deliver = [guarded, answer] {
        if (guarded.isNull()) {
            return;
        }
        if (answer.drop) {
            // abort closes at once with nothing written, so the client sees a broken connection
            // and not an HTTP error.
            guarded->abort();
            return;
        }
        // The connection is not closed here, so the client finds the end of the body by
        // Content-Length.
        guarded->write(answer.toWire());
    };
    // Even an immediate answer waits for the event loop: the HTTP server still reads from
    // the socket when this returns, and a dropped one must not vanish under it.
    QTimer::singleShot(delayMs, socket, deliver);
}
