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
