#pragma once

#include "platform/crypto/eckey.h"
#include "platform/crypto/securerandom.h"
#include "platform/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The link's end-to-end encryption: key agreement with the practice and the encrypted payload
//   offset 0:  00 00 00 01 (version)
//   offset 4:  the IV, encrypted as one AES-256-ECB block under the session key
//   offset 20: the UTF-8 text, AES-256-CBC with PKCS#7 under the session key and the plain IV
// The practice side (PracticeSide of the practice simulator) uses these same functions.
class Crypto {
public:
    // Supplies a fresh IV for every payload.
    SecureRandom sr;

    // Agrees a session key with the practice's key (Base64 of a DER SubjectPublicKeyInfo of an
    // EC key, named or explicit): makes a fresh key pair on the same curve, moves it into
    // `keyTemp`, and returns SHA-256 of the shared x coordinate in field-size bytes (32 bytes).
    // A key that cannot be read, is not on a built-in named curve or whose point is invalid
    // makes it fail; `keyTemp` is then left as it was.
    Result<QByteArray> CalcSessionKey(const QString& publicKeyFromServer, EcKey& keyTemp);

    // The payload of `plain` (encoded as UTF-8): 20 + 16 * (m / 16 + 1) bytes for m bytes of
    // UTF-8. Fails only on a session key that is not 32 bytes or without random bytes.
    Result<QByteArray> EncryptWithAES(const QString& plain, const QByteArray& sessionKey);
    Result<QByteArray> EncryptBytes(QByteArrayView utf8, const QByteArray& sessionKey);

    // The text of a Base64 payload. Fails on bad Base64, a payload shorter than 36 bytes or not
    // a whole number of blocks after byte 20, wrong padding, or text that is not UTF-8. The
    // version bytes are not examined.
    static Result<QString> DecryptWithAES(const QString& sEncrypted, const QByteArray& sessionKey);
    // The same on the raw payload, giving the plaintext bytes.
    static Result<QByteArray> DecryptBytes(QByteArrayView payload, const QByteArray& sessionKey);
};
