/*
 * Tests the key agreement and the AES payload built on it. Both sides derive a session key from
 * their own key pair and the other's public key, and the results must match whichever way the
 * curve is described. The payload tests then use a fixed key and rely on one layout: 4 version
 * bytes, the 16-byte IV in encrypted form, then the padded CBC blocks. Length, variation between
 * calls, round trips and refusal of damaged payloads are checked against that layout.
 */
#include "link/commandenvelope.h"
#include "link/crypto.h"
#include "platform/crypto/aes256.h"
#include "platform/crypto/base64.h"
#include "sim/practiceside.h"

#include <gtest/gtest.h>

#include <openssl/x509.h>

namespace {

const QByteArray kSessionKey =
    QByteArray::fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");

// True when the SubjectPublicKeyInfo spells its curve out (a SEQUENCE) instead of naming it.
bool hasExplicitParameters(const QByteArray& spkiDer) {
    // d2i_X509_PUBKEY moves the pointer it is given past the bytes it read, so it gets a separate
    // cursor and not the array's own pointer.
    const auto* cursor = reinterpret_cast<const unsigned char*>(spkiDer.constData());
    X509_PUBKEY* spki = d2i_X509_PUBKEY(nullptr, &cursor, long(spkiDer.size()));
    if (spki == nullptr) {
        return false;
    }
    X509_ALGOR* algorithm = nullptr;
    // The algorithm pointer obtained here still belongs to spki and must not be freed on its own.
    // The parameter type therefore has to be read before spki is released.
    X509_PUBKEY_get0_param(nullptr, nullptr, nullptr, &algorithm, spki);
    int type = V_ASN1_UNDEF;
    X509_ALGOR_get0(nullptr, &type, nullptr, algorithm);
    X509_PUBKEY_free(spki);
    return type == V_ASN1_SEQUENCE;
}

// A failed encryption is recorded with EXPECT, because ASSERT cannot be used in a function that
// returns a value. The caller then gets an empty array and its own checks go on.
QByteArray payloadOf(Crypto& crypto, const QString& text) {
    Result<QByteArray> payload = crypto.EncryptWithAES(text, kSessionKey);
    EXPECT_TRUE(payload) << payload.error().toStdString();
    return payload ? payload.value() : QByteArray();
}

TEST(Crypto, AppAndPracticeAgreeTheSameSessionKeyOnEveryNamedCurve) {
    // The curves range from 256 to 521 bits, so the agreement is tried with shared secrets of
    // different lengths.
    for (const char* curve :
         {"prime256v1", "brainpoolP256r1", "secp384r1", "secp521r1", "brainpoolP512r1"}) {
        SCOPED_TRACE(curve);
        Result<EcKey> practice = PracticeSide::createKeyPair(QString::fromLatin1(curve));
        ASSERT_TRUE(practice);
        const Result<QString> practicePublic = PracticeSide::publicKeyText(practice.value());
        ASSERT_TRUE(practicePublic);
        // The two directions differ: the practice names its curve, while the app's key further
        // down must spell the parameters out.
        EXPECT_FALSE(hasExplicitParameters(*base64Decode(practicePublic.value().toLatin1())));

        Crypto crypto;
        EcKey keyTemp;
        const Result<QByteArray> appKey = crypto.CalcSessionKey(practicePublic.value(), keyTemp);
        ASSERT_TRUE(appKey) << appKey.error().toStdString();
        // The session key has 32 bytes whatever the size of the curve, as AES-256 requires.
        EXPECT_EQ(appKey.value().size(), 32);
        ASSERT_FALSE(keyTemp.isNull());

        const Result<QString> appPublic = CommandEnvelope::publicKeyText(keyTemp);
        ASSERT_TRUE(appPublic);
        EXPECT_TRUE(hasExplicitParameters(*base64Decode(appPublic.value().toLatin1())));
        const Result<QByteArray> practiceKey =
            PracticeSide::sessionKey(practice.value(), appPublic.value());
        ASSERT_TRUE(practiceKey) << practiceKey.error().toStdString();
        EXPECT_EQ(practiceKey.value(), appKey.value());
    }
}

TEST(Crypto, PracticeKeyWithExplicitParametersAgreesTheSameKey) {
    Result<EcKey> practice = PracticeSide::createKeyPair(QStringLiteral("brainpoolP256r1"));
    ASSERT_TRUE(practice);
    // The same practice key pair is merely written in the other form, so the agreement must not
    // depend on how the curve is described.
    const QByteArray explicitDer = practice.value().toSpkiDer(SpkiParameters::Explicit).value();
    ASSERT_TRUE(hasExplicitParameters(explicitDer));
    Crypto crypto;
    EcKey keyTemp;
    const Result<QByteArray> appKey =
        crypto.CalcSessionKey(QString::fromLatin1(base64Encode(explicitDer)), keyTemp);
    ASSERT_TRUE(appKey) << appKey.error().toStdString();
    const Result<QByteArray> practiceKey =
        PracticeSide::sessionKey(practice.value(), CommandEnvelope::publicKeyText(keyTemp).value());
    ASSERT_TRUE(practiceKey);
    EXPECT_EQ(practiceKey.value(), appKey.value());
}

TEST(Crypto, UnusablePracticeKeyFailsTheAgreementAndKeepsTheKeyPair) {
    const QByteArray good =
        PracticeSide::createKeyPair().value().toSpkiDer(SpkiParameters::Named).value();
    QByteArray offCurve = good;
    // The public point comes last in a SubjectPublicKeyInfo, so flipping one bit in the
    // second-last byte leaves the DER structure readable and spoils only the point.
    offCurve[offCurve.size() - 2] = char(offCurve[offCurve.size() - 2] ^ 0x10);
    const std::pair<const char*, QString> cases[] = {
        {"empty", QString()},
        {"not Base64", QStringLiteral("MFkw EwYH")},
        {"Base64 of no key", QStringLiteral("aGVsbG8gd29ybGQ=")},
        {"point off the curve", QString::fromLatin1(base64Encode(offCurve))},
        {"key cut short", QString::fromLatin1(base64Encode(good.left(40)))},
    };
    Crypto crypto;
    EcKey keyTemp;
    // One successful agreement must come first, so that keyTemp holds a pair that the failing
    // calls could overwrite.
    ASSERT_TRUE(crypto.CalcSessionKey(QString::fromLatin1(base64Encode(good)), keyTemp));
    const EVP_PKEY* before = keyTemp.get();
    for (const auto& [what, key] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(crypto.CalcSessionKey(key, keyTemp));
        // The same pointer shows that the failed call did not replace the pair, so a session
        // agreed earlier keeps its key.
        EXPECT_EQ(keyTemp.get(), before);
    }
}

TEST(Crypto, PayloadLengthFollowsTheTextLengthInWholeBlocks) {
    struct Case {
        QString text;
        qsizetype bytes;
        qsizetype base64Chars;
    };
    // The size is 4 + 16 plus the padded text, and padding always adds at least one byte. So 15
    // bytes fill one block and give 36, while 16 bytes need a second block and give 52. Base64
    // turns each 3 bytes into 4 characters, rounded up: 36 becomes 48 and 52 becomes 72.
    const Case cases[] = {
        {QString(), 36, 48},
        {QString(15, QLatin1Char('a')), 36, 48},
        {QString(16, QLatin1Char('a')), 52, 72},
        {QString(17, QLatin1Char('a')), 52, 72},
        // eight umlauts are 16 bytes of UTF-8
        {QString::fromUtf8("ääääääää"), 52, 72},
    };
    Crypto crypto;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QByteArray payload = payloadOf(crypto, c.text);
        EXPECT_EQ(payload.size(), c.bytes);
        EXPECT_EQ(base64Encode(payload).size(), c.base64Chars);
        EXPECT_EQ(payload.left(4), QByteArray("\x00\x00\x00\x01", 4));
    }
}

TEST(Crypto, SameCommandTwiceGivesEqualLengthsThatDifferFromByteFourOn) {
    Crypto crypto;
    const QString command = QStringLiteral("startsession?tdnumber=20123");
    const QByteArray first = payloadOf(crypto, command);
    const QByteArray second = payloadOf(crypto, command);
    ASSERT_EQ(first.size(), second.size());
    // Only the version bytes may repeat. Bytes 4 to 19 hold the encrypted IV, and a new IV for
    // each call also changes the blocks from byte 20 on, although text and key are the same.
    EXPECT_EQ(first.left(4), second.left(4));
    EXPECT_NE(first.mid(4, 16), second.mid(4, 16));
    EXPECT_NE(first.mid(20), second.mid(20));
}

TEST(Crypto, DecryptsWhatItEncryptedWithUmlautsAndAnyVersionBytes) {
    Crypto crypto;
    const QString command =
        QString::fromUtf8("searchpat?sessionId=7&patname=Müller&patvorname=Jürgen ß €");
    QByteArray payload = payloadOf(crypto, command);
    for (const QByteArray& version :
         {QByteArray("\x00\x00\x00\x01", 4), QByteArray("\x00\x00\x00\x02", 4),
          QByteArray("\xff\xff\xff\xff", 4)}) {
        // Just the first four bytes are overwritten. Decryption has to ignore their value, even
        // when they are all ff.
        payload.replace(0, 4, version);
        const Result<QString> text =
            Crypto::DecryptWithAES(QString::fromLatin1(base64Encode(payload)), kSessionKey);
        ASSERT_TRUE(text) << text.error().toStdString();
        EXPECT_EQ(text.value(), command);
    }
}

QString bytesPayload(Crypto& crypto, const QByteArray& bytes) {
    return QString::fromLatin1(base64Encode(crypto.EncryptBytes(bytes, kSessionKey).value()));
}

TEST(Crypto, DecryptedTextKeepsEveryCharacterIncludingALeadingByteOrderMark) {
    Crypto crypto;
    // The text starts with the three bytes of a byte order mark, which a decoder might drop, and
    // holds a four-byte character that takes two UTF-16 units in a QString. Comparing as UTF-8
    // reveals the loss of either.
    const QByteArray utf8 = "\xef\xbb\xbf{\"name\":\"M\xc3\xbcller \xf0\x9f\x98\x80\"}";
    const Result<QString> text = Crypto::DecryptWithAES(bytesPayload(crypto, utf8), kSessionKey);
    ASSERT_TRUE(text);
    EXPECT_EQ(text.value().toUtf8(), utf8);
}

// A payload built by hand: version, encrypted IV, then the given blocks encrypted without
// padding, so that the padding the decryption finds is exactly the one chosen here.
QByteArray payloadWithRawBlocks(const QByteArray& blocks) {
    // The blocks must be a multiple of 16 bytes long, since nothing pads them here. The fixed IV
    // makes the payload the same on each run.
    const QByteArray iv(16, '\x42');
    return QByteArray("\x00\x00\x00\x01", 4) + *aes256EcbEncryptBlock(kSessionKey, iv) +
           *aes256CbcEncrypt(kSessionKey, iv, blocks, AesPadding::None);
}

TEST(Crypto, DecryptionFailsWithoutAnyPlaintextOnBrokenPayloads) {
    Crypto crypto;
    // Five characters pad to one block, so this payload has the minimum of 36 bytes. Its first 35
    // bytes are too short, its first 20 hold only version and IV, and one more byte breaks the
    // block length.
    const QByteArray good = payloadOf(crypto, QStringLiteral("hello"));
    struct Case {
        const char* what;
        QString text;
        QByteArray key;
    };
    // A valid padding ends in a byte that gives its own length, from 1 to 16, repeated that many
    // times. A final 0 is out of range, and a final 2 preceded by 1 disagrees. The hand-made block
    // of ff fe fd and thirteen 0d bytes is padded correctly, so its three remaining bytes reach
    // the UTF-8 check.
    const Case cases[] = {
        {"not Base64", QStringLiteral("not base64!"), kSessionKey},
        {"Base64 with a line break", QString::fromLatin1(base64Encode(good).insert(8, '\n')),
         kSessionKey},
        {"shorter than 36 bytes", QString::fromLatin1(base64Encode(good.left(35))), kSessionKey},
        {"header only", QString::fromLatin1(base64Encode(good.left(20))), kSessionKey},
        {"not whole blocks after byte 20",
         QString::fromLatin1(base64Encode(good + QByteArray(1, 'x'))), kSessionKey},
        {"padding byte zero",
         QString::fromLatin1(base64Encode(payloadWithRawBlocks(QByteArray(16, '\0')))),
         kSessionKey},
        {"padding bytes that disagree",
         QString::fromLatin1(
             base64Encode(payloadWithRawBlocks(QByteArray(14, 'a') + QByteArray("\x01\x02", 2)))),
         kSessionKey},
        {"plaintext ending inside a character", bytesPayload(crypto, "Gr\xc3")},
        {"plaintext with an overlong encoding", bytesPayload(crypto, "a\xc0\xaf")},
        {"plaintext with a surrogate", bytesPayload(crypto, "\xed\xa0\x80")},
        {"plaintext not UTF-8",
         QString::fromLatin1(base64Encode(
             payloadWithRawBlocks(QByteArray("\xff\xfe\xfd", 3) + QByteArray(13, '\x0d')))),
         kSessionKey},
        {"session key of 16 bytes", QString::fromLatin1(base64Encode(good)), kSessionKey.left(16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sixteen bytes would be a valid key length for AES-128, yet the shortened key must be
        // refused too.
        EXPECT_FALSE(Crypto::DecryptWithAES(c.text, c.key));
    }
    // The same padding rule passes a well-padded hand-made payload, so the cases above fail
    // for the reason they name.
    const Result<QString> padded = Crypto::DecryptWithAES(
        QString::fromLatin1(
            base64Encode(payloadWithRawBlocks(QByteArray("abc") + QByteArray(13, '\x0d')))),
        kSessionKey);
    ASSERT_TRUE(padded);
    // The last byte, 0d, says 13, so thirteen bytes are removed from the 16 and "abc" remains.
    EXPECT_EQ(padded.value(), QStringLiteral("abc"));
}

}  // namespace
