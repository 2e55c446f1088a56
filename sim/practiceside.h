#pragma once

#include "link/crypto.h"
#include "platform/crypto/eckey.h"
#include "platform/result.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// The practice's end of the command envelope. It uses the same primitives as the app, so
// both ends agree by construction.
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
