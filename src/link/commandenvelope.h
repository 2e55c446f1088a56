#pragma once

#include "link/crypto.h"
#include "platform/crypto/eckey.h"
#include "platform/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// The command envelope: the JSON text that carries an encrypted command through the
// messaging platform, and the opening of the platform's answer. Pure functions.
namespace CommandEnvelope {

// The app's public key as every envelope carries it: Base64 of the DER SubjectPublicKeyInfo
// of keyTemp's public half, with the curve spelled out (explicit X9.62 parameters).
Result<QString> publicKeyText(const EcKey& keyTemp);

// The body of a command request, as UTF-8 bytes:
//   [ {"recipient":"<halvoUid>", "requestType":"REMOTE_COMMAND", "publicKey":"<publicKey>",
//   "publicKeyFormat":"X.509", "data":"<Base64 of payload>"}, 15000]
// (on one line, spaces exactly so). The recipient is escaped as a JSON string, so an ordinary
// participant id appears byte for byte.
QByteArray commandBody(const QString& halvoUid, const QString& publicKeyBase64,
                       QByteArrayView encryptedPayload);

// Korvi's answer from the platform's answer text, or none when the platform reports an
// "error", when "data" is missing or not a string, when the payload does not decrypt under
// `sessionKey` (see Crypto::DecryptBytes), or when the plaintext is not a UTF-8 JSON object.
// No part of a failed plaintext is kept anywhere.
std::optional<nlohmann::ordered_json> openResponse(QByteArrayView answerText,
                                                   const QByteArray& sessionKey);

}  // namespace CommandEnvelope

// The practice's end of the same envelope, for the practice simulator. It uses the same
// primitives as the app, so both ends agree by construction.
namespace PracticeSide {

// The members of a command envelope as the practice receives them.
struct ReceivedCommand {
    QString recipient;
    QString publicKey;  // the app's key, Base64 SubjectPublicKeyInfo with explicit parameters
    QString data;       // Base64 of the encrypted command payload
};

// A fresh practice key pair on a named curve ("prime256v1", "brainpoolP256r1", ...).
Result<EcKey> createKeyPair(const QString& curveName = QStringLiteral("prime256v1"));

// The practice's public key as the participant lookup hands it out: Base64 of its DER
// SubjectPublicKeyInfo naming the curve.
Result<QString> publicKeyText(const EcKey& practiceKey);

// Reads an envelope body; none unless it is [ {object with string members "recipient",
// "publicKey", "data", "requestType" "REMOTE_COMMAND", "publicKeyFormat" "X.509"}, number ].
std::optional<ReceivedCommand> readCommandBody(QByteArrayView body);

// The session key the app derived: ECDH of the practice's private key with the app's public
// key from the envelope (checked like the app checks the practice's), then SHA-256.
Result<QByteArray> sessionKey(const EcKey& practiceKey, const QString& appPublicKeyBase64);

// The command text of an envelope's "data".
Result<QString> decryptCommand(const QString& dataBase64, const QByteArray& sessionKey);

// Base64 of the encrypted payload of an answer text, for the "data" member of the answer.
Result<QString> encryptAnswer(Crypto& crypto, const QString& answerText,
                              const QByteArray& sessionKey);

}  // namespace PracticeSide
