/*
 * Checks the envelope that carries an encrypted command to the practice and its answer back. The
 * first tests compare the request body byte for byte and confirm that the recipient survives JSON
 * escaping. The round trip then plays both sides: the app agrees a session key and sends its
 * public key with the command, the practice derives the same key from it, decrypts and answers.
 * The remaining tests open answers under a fixed key and list the malformed ones that must give no
 * result.
 */
#include "link/commandenvelope.h"
#include "link/crypto.h"
#include "platform/crypto/base64.h"
#include "sim/practiceside.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

// 64 hex digits give the 32 bytes of an AES-256 key. Tests using it skip the key agreement, so
// encrypting and opening must both take this same key.
const QByteArray kSessionKey =
    QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");

QByteArray answerWithData(const QString& dataBase64) {
    return QByteArray::fromStdString(Json{{"data", dataBase64.toStdString()}}.dump());
}

// Takes raw bytes instead of text, so that a test can also encrypt a plaintext that is not valid
// UTF-8.
QString encryptedBase64(const QByteArray& plainBytes) {
    Crypto crypto;
    return QString::fromLatin1(base64Encode(crypto.EncryptBytes(plainBytes, kSessionKey).value()));
}

TEST(CommandEnvelope, BodyJoinsThePiecesCharacterForCharacter) {
    const QByteArray body = CommandEnvelope::commandBody(
        QStringLiteral("4711-0815"), QStringLiteral("MFkwEwYH+/A="), QByteArray("\x00\x01\xff", 3));
    // The data bytes 00 01 ff split into the 6-bit values 0, 0, 7 and 63, which Base64 writes as
    // AAH/. The comparison is on text, so the spaces after the commas count too.
    EXPECT_EQ(body, QByteArray(R"([ {"recipient":"4711-0815", "requestType":"REMOTE_COMMAND", )"
                               R"("publicKey":"MFkwEwYH+/A=", "publicKeyFormat":"X.509", )"
                               R"("data":"AAH/"}, 15000])"));
}

TEST(CommandEnvelope, RecipientIsWrittenAsAnEscapedJsonString) {
    struct Case {
        QString uid;
        QByteArray written;
    };
    const Case cases[] = {
        {QStringLiteral("1f0c9a2e-55aa-4d1b-9b7e-0c2d4e6f8a10"),
         "1f0c9a2e-55aa-4d1b-9b7e-0c2d4e6f8a10"},
        {QStringLiteral(R"(a"b\c)"), R"(a\"b\\c)"},
        {QStringLiteral("x\ny"), R"(x\ny)"},
        {QString::fromUtf8("Zahnärzte"), "Zahn\xc3\xa4rzte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid.toStdString());
        const QByteArray body = CommandEnvelope::commandBody(c.uid, QStringLiteral("K"), "d");
        // The closing quote and comma belong to the expected prefix, so nothing extra can follow
        // the escaped recipient unnoticed. Parsing afterwards shows that the escapes decode back
        // to the original text.
        EXPECT_TRUE(body.startsWith(QByteArray(R"([ {"recipient":")") + c.written + "\", "));
        const Json parsed = Json::parse(body.toStdString());
        EXPECT_EQ(QString::fromStdString(parsed[0]["recipient"].get<std::string>()), c.uid);
    }
}

TEST(CommandEnvelope, AppCommandReachesThePracticeAndItsAnswerComesBack) {
    Result<EcKey> practiceKey = PracticeSide::createKeyPair();
    ASSERT_TRUE(practiceKey);
    Crypto appCrypto;
    // Filled by CalcSessionKey with the app's key pair. Its public half must travel in the body,
    // because the practice can derive the matching session key only from that.
    EcKey keyTemp;
    const Result<QByteArray> sessionKey =
        appCrypto.CalcSessionKey(PracticeSide::publicKeyText(practiceKey.value()).value(), keyTemp);
    ASSERT_TRUE(sessionKey);

    const QString command = QString::fromUtf8("searchpat?sessionId=9&patname=Größe&patvorname=Zoë");
    const QByteArray body = CommandEnvelope::commandBody(
        QStringLiteral("praxis-1"), CommandEnvelope::publicKeyText(keyTemp).value(),
        appCrypto.EncryptWithAES(command, sessionKey.value()).value());

    const std::optional<PracticeSide::ReceivedCommand> received =
        PracticeSide::readCommandBody(body);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->recipient, QStringLiteral("praxis-1"));
    const Result<QByteArray> practiceSessionKey =
        PracticeSide::sessionKey(practiceKey.value(), received->publicKey);
    ASSERT_TRUE(practiceSessionKey) << practiceSessionKey.error().toStdString();
    const Result<QString> decrypted =
        PracticeSide::decryptCommand(received->data, practiceSessionKey.value());
    ASSERT_TRUE(decrypted);
    EXPECT_EQ(decrypted.value(), command);

    Crypto practiceCrypto;
    const Json korviAnswer = {{"error", 0}, {"name", "Größe"}, {"vorname", "Zoë"}};
    const Result<QString> data = PracticeSide::encryptAnswer(
        practiceCrypto, QString::fromStdString(korviAnswer.dump()), practiceSessionKey.value());
    ASSERT_TRUE(data);
    const std::optional<Json> opened =
        CommandEnvelope::openResponse(answerWithData(data.value()), sessionKey.value());
    ASSERT_TRUE(opened);
    EXPECT_EQ(*opened, korviAnswer);
    // ordered_json keeps keys in insertion order, so the first key shows that opening preserved
    // the order the practice sent.
    EXPECT_EQ(opened->begin().key(), "error");
}

TEST(CommandEnvelope, DataIsReadAsADecodedJsonString) {
    const QString data = encryptedBase64(R"({"error":0})");
    QByteArray answer = answerWithData(data);
    // JSON may escape "/" and any character as \u; the Base64 text is what the string holds.
    answer.replace("/", "\\/");
    // Neither replacement produces a character the other looks for, and the key name "data" has no
    // capital A, so only the Base64 text is respelled.
    answer.replace("A", "\\u0041");
    const std::optional<Json> opened = CommandEnvelope::openResponse(answer, kSessionKey);
    ASSERT_TRUE(opened);
    EXPECT_EQ((*opened)["error"], 0);
}

TEST(CommandEnvelope, AnswersThatCannotBeOpenedGiveNone) {
    const QString goodData = encryptedBase64(R"({"error":0})");
    // The 11 plaintext bytes pad to one block, so the payload is 4 + 16 + 16 = 36 bytes. Cutting
    // it to 35 falls just short of that, and adding 4 leaves 20 bytes after the header, which is
    // no multiple of 16.
    const QByteArray goodPayload = *base64Decode(goodData.toLatin1());
    struct Case {
        const char* what;
        QByteArray answer;
    };
    const Case cases[] = {
        {"platform error beside valid data",
         QByteArray::fromStdString(
             Json{{"data", goodData.toStdString()}, {"error", {{"type", "x"}, {"message", "y"}}}}
                 .dump())},
        {"platform error alone", R"({"error":{"type":"t","message":"m"}})"},
        {"no data", R"({"result":"ok"})"},
        {"data not a string", R"({"data":12})"},
        {"data an object", R"({"data":{"x":"y"}})"},
        {"answer not JSON", "<html>502</html>"},
        {"answer a JSON array", R"(["data"])"},
        {"data not Base64", answerWithData(QStringLiteral("###"))},
        {"payload shorter than 36 bytes",
         answerWithData(QString::fromLatin1(base64Encode(goodPayload.left(35))))},
        {"payload not whole blocks",
         answerWithData(QString::fromLatin1(base64Encode(goodPayload + QByteArray(4, 'x'))))},
        {"plaintext not JSON", answerWithData(encryptedBase64("error=0"))},
        {"plaintext JSON but no object", answerWithData(encryptedBase64("[0]"))},
        {"plaintext not UTF-8", answerWithData(encryptedBase64("{\"a\":\"\xff\"}"))},
        {"plaintext truncated JSON", answerWithData(encryptedBase64(R"({"error":0)"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(CommandEnvelope::openResponse(c.answer, kSessionKey));
    }
    // The unaltered data opens under the same key, so the refusals above do not come from a bad
    // key or a bad sample.
    EXPECT_TRUE(CommandEnvelope::openResponse(answerWithData(goodData), kSessionKey));
}

}  // namespace
