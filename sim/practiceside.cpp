/*
 * Turns a received request body into a command text and an answer text into reply data.
 * readCommandBody yields the sender's public key and the encrypted data; sessionKey combines that
 * public key with the practice's private key, and the resulting key serves both decryptCommand and
 * encryptAnswer. The functions share no state, and bad input comes back as nullopt or a failed
 * Result.
 */
#include "sim/practiceside.h"

#include "platform/crypto/base64.h"
#include "platform/crypto/ecdh.h"
#include "platform/json.h"

namespace PracticeSide {

Result<EcKey> createKeyPair(const QString& curveName) {
    return EcKey::generate(curveName);
}

Result<QString> publicKeyText(const EcKey& practiceKey) {
    Result<QByteArray> der = practiceKey.toSpkiDer(SpkiParameters::Named);
    if (!der) {
        return Result<QString>::fail(der.error());
    }
    return Result<QString>::ok(QString::fromLatin1(base64Encode(der.value())));
}

std::optional<ReceivedCommand> readCommandBody(QByteArrayView body) {
    const Result<Json::Value> parsed = Json::parseUtf8(body.toByteArray());
    if (!parsed) {
        return std::nullopt;
    }
    const Json::Value& envelope = parsed.value();
    // The order matters: the array type and the size of two are settled before envelope[0] and
    // envelope[1] are touched, since indexing a shorter constant array is undefined.
    if (!envelope.is_array() || envelope.size() != 2 || !envelope[0].is_object() ||
        !envelope[1].is_number()) {
        return std::nullopt;
    }
    const Json::Value& members = envelope[0];
    const auto isString = [&members](std::string_view name) {
        const Json::Value* value = Json::member(members, name);
        return value && value->is_string();
    };
    if (!isString("recipient") || !isString("publicKey") || !isString("data") ||
        !isString("requestType") || !isString("publicKeyFormat") ||
        Json::memberString(members, "requestType") != QLatin1String("REMOTE_COMMAND") ||
        Json::memberString(members, "publicKeyFormat") != QLatin1String("X.509")) {
        return std::nullopt;
    }
    return ReceivedCommand{Json::memberString(members, "recipient"),
                           Json::memberString(members, "publicKey"),
                           Json::memberString(members, "data")};
}

Result<QByteArray> sessionKey(const EcKey& practiceKey, const QString& appPublicKeyBase64) {
    const std::optional<QByteArray> der = base64Decode(appPublicKeyBase64.toLatin1());
    if (!der) {
        return Result<QByteArray>::fail(QStringLiteral("the app's key is not Base64"));
    }
    // The key bytes come from the request, so they pass checkedPeerKey before the private key is
    // used with them.
    Result<EcKey> appKey = checkedPeerKey(*der);
    if (!appKey) {
        return Result<QByteArray>::fail(appKey.error());
    }
    return sessionKeyFromAgreement(practiceKey, appKey.value());
}

Result<QString> decryptCommand(const QString& dataBase64, const QByteArray& sessionKey) {
    return Crypto::DecryptWithAES(dataBase64, sessionKey);
}

Result<QString> encryptAnswer(Crypto& crypto, const QString& answerText,
                              const QByteArray& sessionKey) {
    // EncryptWithAES gives raw bytes, so the Base64 step happens here, whereas DecryptWithAES
    // takes the Base64 text directly.
    Result<QByteArray> payload = crypto.EncryptWithAES(answerText, sessionKey);
    if (!payload) {
        return Result<QString>::fail(payload.error());
    }
    return Result<QString>::ok(QString::fromLatin1(base64Encode(payload.value())));
}

}  // namespace PracticeSide
