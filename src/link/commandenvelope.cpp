/*
 * Wraps an encrypted payload in the JSON text of a command and unwraps the reply to one. On the
 * way out the key text and the payload are only encoded and joined into one fixed string. On the
 * way in the reply is parsed, its data decoded and decrypted, and the plaintext parsed again; the
 * first step that fails returns nullopt, so the caller cannot tell the failures apart. Nothing is
 * kept between calls.
 */
#include "link/commandenvelope.h"

#include "platform/crypto/base64.h"
#include "platform/json.h"

#include <openssl/crypto.h>

#include <string>
#include <utility>

namespace {

// OPENSSL_cleanse is used because a compiler may drop a plain fill of memory that is about to be
// freed. data() detaches, so the wipe reaches the real bytes only while this array is their sole
// owner.
void cleanse(QByteArray& bytes) {
    if (!bytes.isEmpty()) {
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    }
}

// The text of a JSON string literal without its quotes.
QByteArray escapedJsonString(const QString& text) {
    const std::string literal =
        Json::Value(text.toStdString()).dump(-1, ' ', false, Json::Value::error_handler_t::replace);
    // The literal has at least its two quotes, so the length cannot underflow: a"b is dumped as
    // "a\"b" and comes back as a\"b, and an empty text gives an empty result.
    return QByteArray::fromStdString(literal.substr(1, literal.size() - 2));
}

// Text from outside: depth-limited, and whatever the reader refuses counts as no answer.
std::optional<Json::Value> parseJson(const QByteArray& text) {
    Result<Json::Value> parsed = Json::parseUtf8(text);
    if (!parsed) {
        return std::nullopt;
    }
    return std::move(parsed).value();
}

Result<QString> spkiText(const EcKey& key, SpkiParameters parameters) {
    Result<QByteArray> der = key.toSpkiDer(parameters);
    if (!der) {
        return Result<QString>::fail(der.error());
    }
    return Result<QString>::ok(QString::fromLatin1(base64Encode(der.value())));
}

}  // namespace

namespace CommandEnvelope {

Result<QString> publicKeyText(const EcKey& keyTemp) {
    return spkiText(keyTemp, SpkiParameters::Explicit);
}

QByteArray commandBody(const QString& halvoUid, const QString& publicKeyBase64,
                       QByteArrayView encryptedPayload) {
    QByteArray body;
    // Only the recipient is escaped. Base64 has no character that JSON needs escaped, so
    // publicKeyBase64 must really be Base64.
    body.append(R"([ {"recipient":")")
        .append(escapedJsonString(halvoUid))
        .append(R"(", "requestType":"REMOTE_COMMAND", "publicKey":")")
        .append(publicKeyBase64.toUtf8())
        .append(R"(", "publicKeyFormat":"X.509", "data":")")
        .append(base64Encode(encryptedPayload))
        .append(R"("}, 15000])");
    return body;
}

std::optional<Json::Value> openResponse(QByteArrayView answerText, const QByteArray& sessionKey) {
    const std::optional<Json::Value> answer = parseJson(answerText.toByteArray());
    if (!answer || !answer->is_object() || Json::member(*answer, "error")) {
        return std::nullopt;
    }
    const Json::Value* data = Json::member(*answer, "data");
    if (!data || !data->is_string()) {
        return std::nullopt;
    }
    const std::string& dataText = data->get_ref<const std::string&>();
    const std::optional<QByteArray> payload = base64Decode(dataText);
    if (!payload) {
        return std::nullopt;
    }
    Result<QByteArray> plain = Crypto::DecryptBytes(*payload, sessionKey);
    if (!plain) {
        return std::nullopt;
    }
    QByteArray plainText = std::move(plain).value();
    // The JSON reader rejects bytes that are not UTF-8, so this also checks the encoding.
    std::optional<Json::Value> korviAnswer = parseJson(plainText);
    // Wiped before the result is looked at, so that both outcomes pass here; the parsed answer has
    // its own copy of the values.
    cleanse(plainText);
    if (!korviAnswer || !korviAnswer->is_object()) {
        return std::nullopt;
    }
    // An "error" inside the decrypted object is not examined here and reaches the caller as part
    // of the answer.
    return korviAnswer;
}

}  // namespace CommandEnvelope
