#include "link/commandenvelope.h"

#include "platform/crypto/base64.h"

#include <openssl/crypto.h>

#include <string>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

void cleanse(QByteArray& bytes) {
    if (!bytes.isEmpty()) {
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    }
}

// The text of a JSON string literal without its quotes.
QByteArray escapedJsonString(const QString& text) {
    const std::string literal =
        Json(text.toStdString()).dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray::fromStdString(literal.substr(1, literal.size() - 2));
}

Json parseJson(QByteArrayView text) {
    return Json::parse(text.begin(), text.end(), nullptr, false);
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
    body.append(R"([ {"recipient":")")
        .append(escapedJsonString(halvoUid))
        .append(R"(", "requestType":"REMOTE_COMMAND", "publicKey":")")
        .append(publicKeyBase64.toUtf8())
        .append(R"(", "publicKeyFormat":"X.509", "data":")")
        .append(base64Encode(encryptedPayload))
        .append(R"("}, 15000])");
    return body;
}

std::optional<Json> openResponse(QByteArrayView answerText, const QByteArray& sessionKey) {
    const Json answer = parseJson(answerText);
    if (!answer.is_object() || answer.contains("error")) {
        return std::nullopt;
    }
    const auto data = answer.find("data");
    if (data == answer.end() || !data->is_string()) {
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
    Json korviAnswer = parseJson(plainText);
    cleanse(plainText);
    if (!korviAnswer.is_object()) {
        return std::nullopt;
    }
    return korviAnswer;
}

}  // namespace CommandEnvelope
