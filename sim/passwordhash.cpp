/*
 * Turns a password into one storable text and checks a password against such a text. create()
 * draws a fresh salt, verify() reads the salt and iteration count back from the stored text, and
 * both run derive(), so the same input gives the same bytes. The layout written by create() and
 * the four parts read by verify() must change together.
 */
#include "sim/passwordhash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <optional>

namespace {

constexpr int kSaltSize = 16;
constexpr int kHashSize = 32;
const char kScheme[] = "pbkdf2-sha256";

std::optional<QByteArray> derive(const QByteArray& password, QByteArray salt, int iterations) {
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "PBKDF2", nullptr);
    if (kdf == nullptr) {
        return std::nullopt;
    }
    EVP_KDF_CTX* context = EVP_KDF_CTX_new(kdf);
    // The context keeps its own reference to the algorithm, so this one can go at once.
    EVP_KDF_free(kdf);
    if (context == nullptr) {
        return std::nullopt;
    }
    QByteArray passwordBytes = password;
    char digest[] = "SHA256";
    unsigned int iter = static_cast<unsigned int>(iterations);
    // The array holds pointers, not copies, so these locals must live until EVP_KDF_derive
    // returns. Size 0 for the digest lets OpenSSL measure the text itself.
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, passwordBytes.data(),
                                          static_cast<size_t>(passwordBytes.size())),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, salt.data(),
                                          static_cast<size_t>(salt.size())),
        OSSL_PARAM_construct_uint(OSSL_KDF_PARAM_ITER, &iter),
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end(),
    };
    QByteArray out(kHashSize, '\0');
    const bool ok = EVP_KDF_derive(context, reinterpret_cast<unsigned char*>(out.data()),
                                   static_cast<size_t>(out.size()), params) == 1;
    EVP_KDF_CTX_free(context);
    OPENSSL_cleanse(passwordBytes.data(), static_cast<size_t>(passwordBytes.size()));
    if (!ok) {
        return std::nullopt;
    }
    return out;
}

}  // namespace

namespace PasswordHash {

QString create(const QString& password, int iterations) {
    QByteArray salt(kSaltSize, '\0');
    if (iterations < 1 ||
        RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltSize) != 1) {
        return {};
    }
    const std::optional<QByteArray> hash = derive(password.toUtf8(), salt, iterations);
    if (!hash) {
        return {};
    }
    // With 60000 iterations the text has 117 characters: 13 + 5 + 32 + 64 and three separators.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kScheme))
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(hash->toHex()));
}

bool verify(const QString& password, const QString& stored) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String(kScheme)) {
        return false;
    }
    bool numeric = false;
    const int iterations = parts[1].toInt(&numeric);
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    // The size must be checked before the comparison, which reads kHashSize bytes from both sides.
    // The iteration count is the stored one, so changing the default leaves older records usable.
    if (!numeric || iterations < 1 || salt.isEmpty() || expected.size() != kHashSize) {
        return false;
    }
    const std::optional<QByteArray> hash = derive(password.toUtf8(), salt, iterations);
    return hash && CRYPTO_memcmp(hash->constData(), expected.constData(), kHashSize) == 0;
}

}  // namespace PasswordHash
