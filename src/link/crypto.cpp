/*
 * Agrees a session key with the practice and encrypts or decrypts payloads under it. The class
 * does not store the key: the caller keeps what CalcSessionKey returns and passes it to each later
 * call. The text methods only convert between text and bytes and leave the cipher work to the byte
 * methods. The temporary plaintext bytes and IVs are overwritten after use, on the failing paths
 * as well.
 */
#include "link/crypto.h"

#include "platform/crypto/aes256.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/ecdh.h"

#include <QStringDecoder>

#include <openssl/crypto.h>

#include <utility>

namespace {

constexpr qsizetype kVersionSize = 4;
constexpr qsizetype kHeaderSize = kVersionSize + kAesBlockSize;
// The length is given because the literal starts with a zero byte; read as a C string it would be
// empty.
const QByteArray kVersion("\x00\x00\x00\x01", kVersionSize);

void cleanse(QByteArray& bytes) {
    if (!bytes.isEmpty()) {
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    }
}

// Stateless makes a sequence cut off at the end an error instead of keeping it for a next call.
// ConvertInitialBom keeps a leading byte order mark as a character, so the text matches the bytes.
std::optional<QString> strictUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    // The decoding happens in this conversion to QString, so hasError can be asked only
    // afterwards.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        // Bad bytes become replacement characters, but the rest of the text is still readable
        // plaintext and is wiped as well.
        if (!text.isEmpty()) {
            OPENSSL_cleanse(text.data(), size_t(text.size()) * sizeof(QChar));
        }
        return std::nullopt;
    }
    return text;
}

}  // namespace

Result<QByteArray> Crypto::CalcSessionKey(const QString& publicKeyFromServer, EcKey& keyTemp) {
    const std::optional<QByteArray> der = base64Decode(publicKeyFromServer.toLatin1());
    if (!der) {
        return Result<QByteArray>::fail(QStringLiteral("the practice key is not Base64"));
    }
    Result<EcKey> peer = checkedPeerKey(*der);
    if (!peer) {
        return Result<QByteArray>::fail(peer.error());
    }
    // Both sides of the agreement need keys on the same curve, so the curve is taken from the
    // practice's key.
    Result<EcKey> own = EcKey::generateLike(peer.value());
    if (!own) {
        return Result<QByteArray>::fail(own.error());
    }
    Result<QByteArray> sessionKey = sessionKeyFromAgreement(own.value(), peer.value());
    // The session key belongs to exactly this key pair. Replacing keyTemp before the agreement has
    // succeeded would leave the caller with a new public key beside an old session key.
    if (sessionKey) {
        keyTemp = std::move(own).value();
    }
    return sessionKey;
}

// Returns the raw payload, while DecryptWithAES expects Base64; the caller has to encode in
// between.
Result<QByteArray> Crypto::EncryptWithAES(const QString& plain, const QByteArray& sessionKey) {
    QByteArray utf8 = plain.toUtf8();
    Result<QByteArray> payload = EncryptBytes(utf8, sessionKey);
    cleanse(utf8);
    return payload;
}

Result<QByteArray> Crypto::EncryptBytes(QByteArrayView utf8, const QByteArray& sessionKey) {
    std::optional<QByteArray> iv = sr.bytes(kAesBlockSize);
    if (!iv) {
        return Result<QByteArray>::fail(QStringLiteral("no secure random bytes"));
    }
    const std::optional<QByteArray> encryptedIv = aes256EcbEncryptBlock(sessionKey, *iv);
    QByteArray payload;
    // An upper bound, since the padding adds 1 to 16 bytes: 5 bytes of text reserve 41 and use 36,
    // and 16 bytes reserve and use 52.
    payload.reserve(kHeaderSize + utf8.size() + kAesBlockSize);
    payload.append(kVersion);
    // append returns the payload itself, so the ciphertext lands right behind the encrypted IV.
    // The && keeps encryptedIv from being dereferenced when it is empty.
    const bool encrypted =
        encryptedIv && aes256CbcEncryptAppend(payload.append(*encryptedIv), sessionKey, *iv, utf8);
    cleanse(*iv);
    if (!encrypted) {
        return Result<QByteArray>::fail(QStringLiteral("the session key is not an AES-256 key"));
    }
    return Result<QByteArray>::ok(payload);
}

Result<QString> Crypto::DecryptWithAES(const QString& sEncrypted, const QByteArray& sessionKey) {
    const std::optional<QByteArray> payload = base64Decode(sEncrypted.toLatin1());
    if (!payload) {
        return Result<QString>::fail(QStringLiteral("the payload is not Base64"));
    }
    Result<QByteArray> plain = DecryptBytes(*payload, sessionKey);
    if (!plain) {
        return Result<QString>::fail(plain.error());
    }
    QByteArray bytes = std::move(plain).value();
    std::optional<QString> text = strictUtf8(bytes);
    cleanse(bytes);
    if (!text) {
        return Result<QString>::fail(QStringLiteral("the payload's text is not UTF-8"));
    }
    return Result<QString>::ok(*std::move(text));
}

Result<QByteArray> Crypto::DecryptBytes(QByteArrayView payload, const QByteArray& sessionKey) {
    // Padding always adds something, so even an empty text fills one block and 36 bytes is the
    // minimum. 52 bytes pass (32 after the header), 40 do not (20 after it). The check also keeps
    // the slices below within range.
    if (payload.size() < kHeaderSize + kAesBlockSize ||
        (payload.size() - kHeaderSize) % kAesBlockSize != 0) {
        return Result<QByteArray>::fail(QStringLiteral("the payload has the wrong length"));
    }
    std::optional<QByteArray> iv =
        aes256EcbDecryptBlock(sessionKey, payload.sliced(kVersionSize, kAesBlockSize));
    if (!iv) {
        return Result<QByteArray>::fail(QStringLiteral("the session key is not an AES-256 key"));
    }
    std::optional<QByteArray> plain =
        aes256CbcDecrypt(sessionKey, *iv, payload.sliced(kHeaderSize));
    cleanse(*iv);
    if (!plain) {
        return Result<QByteArray>::fail(QStringLiteral("the payload does not decrypt"));
    }
    return Result<QByteArray>::ok(*std::move(plain));
}
