/*
 * Turns a password into a self-describing text record and checks candidates against such records.
 * create draws a random salt, derives a scrypt hash and writes algorithm, parameters, salt and
 * hash into one string separated by dollar signs. verify splits that string, derives a hash from
 * the candidate with the same settings and compares the two. New records use scrypt, while verify
 * also reads PBKDF2 ones; both algorithms hand an OpenSSL parameter list to derive. A record that
 * cannot be used is logged and counts as a mismatch.
 */
#include "platform/passwordhash.h"

#include "platform/logging.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// The stored hash decides how many bytes are derived and compared, so a very short one would match
// wrong passwords by chance.
constexpr int kMinHashBytes = 16;
constexpr int kMaxHashBytes = 64;
// Bounds for records read back from disk, so that an edited file cannot make a check take
// minutes or exhaust memory.
constexpr int kMaxLogN = 20;
constexpr int kMaxR = 32;
constexpr int kMaxP = 16;
constexpr long long kMinIterations = 1000;
constexpr long long kMaxIterations = 10'000'000;

struct KdfDeleter {
    void operator()(EVP_KDF* kdf) const { EVP_KDF_free(kdf); }
    void operator()(EVP_KDF_CTX* ctx) const { EVP_KDF_CTX_free(ctx); }
};

// Holds the UTF-8 bytes of a password and wipes them when done.
class SecretBytes {
public:
    explicit SecretBytes(const QString& text) : bytes_(text.toUtf8()) {}
    // OPENSSL_cleanse is used because a plain memset on a buffer about to be freed may be
    // optimised away.
    ~SecretBytes() { OPENSSL_cleanse(bytes_.data(), static_cast<size_t>(bytes_.size())); }
    // Copies of a QByteArray share one buffer, and data() detaches from it; with a copy around,
    // the wipe would clear only a fresh duplicate.
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    char* data() { return bytes_.data(); }
    size_t size() const { return static_cast<size_t>(bytes_.size()); }

private:
    QByteArray bytes_;
};

// `params` holds pointers to the caller's local variables, which must stay alive until this
// returns. The result is nullopt when the algorithm is unavailable or OpenSSL rejects the
// parameters.
std::optional<QByteArray> derive(const char* algorithm, OSSL_PARAM* params, int length) {
    std::unique_ptr<EVP_KDF, KdfDeleter> kdf(EVP_KDF_fetch(nullptr, algorithm, nullptr));
    if (!kdf) {
        return std::nullopt;
    }
    std::unique_ptr<EVP_KDF_CTX, KdfDeleter> ctx(EVP_KDF_CTX_new(kdf.get()));
    QByteArray out(length, '\0');
    if (!ctx || EVP_KDF_derive(ctx.get(), reinterpret_cast<unsigned char*>(out.data()),
                               static_cast<size_t>(out.size()), params) != 1) {
        return std::nullopt;
    }
    return out;
}

std::optional<QByteArray> scrypt(const QString& password, const QByteArray& salt, int logN, int r,
                                 int p, int length) {
    SecretBytes secret(password);
    // Callers have limited logN, so the shift cannot overflow. With logN = 17, n is 131072; for r
    // = 8 scrypt then needs 128 MiB, and the limit below comes to 256 + 64 = 320 MiB.
    uint64_t n = uint64_t{1} << logN;
    uint32_t r32 = static_cast<uint32_t>(r);
    uint32_t p32 = static_cast<uint32_t>(p);
    // scrypt needs 128 * N * r bytes; OpenSSL refuses more than 32 MiB unless told.
    uint64_t maxMem = 256 * n * static_cast<uint64_t>(r) + (uint64_t{64} << 20);
    // The parameter constructors take non-const pointers, hence the local copy.
    QByteArray saltCopy = salt;
    // Gives an empty password a valid address to go with its length of 0.
    char empty = '\0';
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD,
                                          secret.size() ? secret.data() : &empty, secret.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, saltCopy.data(),
                                          static_cast<size_t>(saltCopy.size())),
        OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_SCRYPT_N, &n),
        OSSL_PARAM_construct_uint32(OSSL_KDF_PARAM_SCRYPT_R, &r32),
        OSSL_PARAM_construct_uint32(OSSL_KDF_PARAM_SCRYPT_P, &p32),
        OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_SCRYPT_MAXMEM, &maxMem),
        OSSL_PARAM_construct_end(),
    };
    return derive("SCRYPT", params, length);
}

std::optional<QByteArray> pbkdf2(const QString& password, const QByteArray& salt,
                                 long long iterations, int length) {
    SecretBytes secret(password);
    uint64_t iter = static_cast<uint64_t>(iterations);
    QByteArray saltCopy = salt;
    // A writable array for the same reason as the salt copy; the length 0 passed with it below
    // makes OpenSSL measure the string itself.
    char digest[] = "SHA256";
    char empty = '\0';
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD,
                                          secret.size() ? secret.data() : &empty, secret.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, saltCopy.data(),
                                          static_cast<size_t>(saltCopy.size())),
        OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_ITER, &iter),
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end(),
    };
    return derive("PBKDF2", params, length);
}

// The Base64 alphabet has no dollar sign, so encoded bytes cannot disturb the splitting of a
// record.
QString encode(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64(QByteArray::OmitTrailingEquals));
}

std::optional<QByteArray> decode(const QString& text) {
    auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Empty input decodes without error but is refused here, so a record with an empty salt or
    // hash is unreadable.
    if (!decoded || decoded.decoded.isEmpty()) {
        return std::nullopt;
    }
    return decoded.decoded;
}

// "ln=17,r=8,p=1" -> value of `name`, or nullopt.
std::optional<long long> parameter(const QString& list, const QString& name) {
    // Items not of the form name=value are skipped, and the first match that parses as a number
    // wins. Looking up "r" in the example passes over "ln=17" and returns 8.
    for (const QString& item : list.split(',')) {
        const QStringList pair = item.split('=');
        if (pair.size() == 2 && pair[0] == name) {
            bool ok = false;
            const long long value = pair[1].toLongLong(&ok);
            if (ok) {
                return value;
            }
        }
    }
    return std::nullopt;
}

// A missing value counts as out of range, so callers may dereference the optional once this has
// returned true.
bool inRange(const std::optional<long long>& value, long long low, long long high) {
    return value && *value >= low && *value <= high;
}

// Expects the five parts that verify has already counted. An unknown algorithm, or a parameter
// that is missing or out of range, gives nullopt before any costly derivation starts.
std::optional<QByteArray> hashForRecord(const QStringList& parts, const QString& candidate,
                                        const QByteArray& salt, int length) {
    if (parts[1] == QLatin1String("scrypt")) {
        const auto logN = parameter(parts[2], QStringLiteral("ln"));
        const auto r = parameter(parts[2], QStringLiteral("r"));
        const auto p = parameter(parts[2], QStringLiteral("p"));
        if (!inRange(logN, 1, kMaxLogN) || !inRange(r, 1, kMaxR) || !inRange(p, 1, kMaxP)) {
            return std::nullopt;
        }
        // The range check above makes the narrowing from long long to int lossless.
        return scrypt(candidate, salt, static_cast<int>(*logN), static_cast<int>(*r),
                      static_cast<int>(*p), length);
    }
    if (parts[1] == QLatin1String("pbkdf2-sha256")) {
        const auto iterations = parameter(parts[2], QStringLiteral("i"));
        if (!inRange(iterations, kMinIterations, kMaxIterations)) {
            return std::nullopt;
        }
        return pbkdf2(candidate, salt, *iterations, length);
    }
    return std::nullopt;
}

}  // namespace

Result<QString> PasswordHash::create(const QString& password) {
    return create(password, ScryptParams());
}

Result<QString> PasswordHash::create(const QString& password, const ScryptParams& params) {
    // These are the limits applied when a record is read, so create does not write parameters that
    // verify would refuse.
    if (params.logN < 1 || params.logN > kMaxLogN || params.r < 1 || params.r > kMaxR ||
        params.p < 1 || params.p > kMaxP) {
        return Result<QString>::fail(QStringLiteral("invalid scrypt parameters"));
    }
    QByteArray salt(kSaltBytes, '\0');
    // The salt makes equal passwords give different records. Without random bytes creation fails
    // rather than going on with the zero-filled buffer.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1) {
        return Result<QString>::fail(QStringLiteral("no random salt available"));
    }
    const auto hash = scrypt(password, salt, params.logN, params.r, params.p, kHashBytes);
    if (!hash) {
        return Result<QString>::fail(QStringLiteral("password hashing failed"));
    }
    // With ln=17, r=8 and p=1 the record starts "$scrypt$ln=17,r=8,p=1$", followed by 22
    // characters for the 16-byte salt, a dollar sign and 43 characters for the 32-byte hash.
    return Result<QString>::ok(QStringLiteral("$scrypt$ln=%1,r=%2,p=%3$%4$%5")
                                   .arg(params.logN)
                                   .arg(params.r)
                                   .arg(params.p)
                                   .arg(encode(salt), encode(*hash)));
}

bool PasswordHash::verify(const QString& record, const QString& candidate) {
    // "$alg$params$salt$hash" splits into "", alg, params, salt, hash.
    const QStringList parts = record.split('$');
    if (parts.size() != 5 || !parts[0].isEmpty()) {
        qCWarning(lcPlatform) << "password record cannot be read";
        return false;
    }
    const auto salt = decode(parts[3]);
    const auto expected = decode(parts[4]);
    if (!salt || !expected || expected->size() < kMinHashBytes ||
        expected->size() > kMaxHashBytes) {
        qCWarning(lcPlatform) << "password record cannot be read";
        return false;
    }
    // Deriving as many bytes as the record holds lets hashes of other lengths than kHashBytes be
    // checked.
    const auto actual = hashForRecord(parts, candidate, *salt, static_cast<int>(expected->size()));
    if (!actual) {
        qCWarning(lcPlatform) << "password record uses unknown or out-of-range parameters";
        return false;
    }
    // Sizes are compared first because CRYPTO_memcmp reads the same count from both buffers. Its
    // running time does not depend on where the bytes differ.
    return actual->size() == expected->size() &&
           CRYPTO_memcmp(actual->constData(), expected->constData(),
                         static_cast<size_t>(actual->size())) == 0;
}
