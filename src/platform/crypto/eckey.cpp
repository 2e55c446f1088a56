/*
 * Wraps OpenSSL's EVP_PKEY for elliptic-curve keys: reading, generating, building from raw parts
 * and encoding. The factories gather their input as OpenSSL parameters or DER and hand the
 * resulting pointer to an EcKey, which frees it. The builders from a scalar or a point both end in
 * keyFromParams(). Failures come back as a Result with a text, and OpenSSL buffers are copied into
 * Qt types before they are freed.
 */
#include "platform/crypto/eckey.h"

#include "platform/crypto/osslptr.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/objects.h>
#include <openssl/x509.h>

#include <utility>

namespace {

// Builds a key from a parameter array that stays the caller's. The selection tells OpenSSL which
// parts to expect: EVP_PKEY_KEYPAIR with the private scalar, EVP_PKEY_PUBLIC_KEY without it.
Result<EcKey> keyFromParams(const OSSL_PARAM* params, int selection) {
    ossl::PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    EVP_PKEY* pkey = nullptr;
    if (!ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
        EVP_PKEY_fromdata(ctx.get(), &pkey, selection, const_cast<OSSL_PARAM*>(params)) != 1) {
        return Result<EcKey>::fail(QStringLiteral("the key data does not form an EC key"));
    }
    return Result<EcKey>::ok(EcKey(pkey));
}

// Looks the name up as an OpenSSL short name first and as a NIST name second: "prime256v1" is
// found by the first lookup, "P-256" only by the second. An unknown name gives a null group.
ossl::Group namedGroup(const QString& curveName) {
    const QByteArray name = curveName.toUtf8();
    int nid = OBJ_sn2nid(name.constData());
    if (nid == NID_undef) {
        nid = EC_curve_nist2nid(name.constData());
    }
    return ossl::Group(nid == NID_undef ? nullptr : EC_GROUP_new_by_curve_name(nid));
}

}  // namespace

// The source is left empty, so just one of the two objects frees the key.
EcKey::EcKey(EcKey&& other) noexcept : pkey_(std::exchange(other.pkey_, nullptr)) {}

EcKey& EcKey::operator=(EcKey&& other) noexcept {
    // Without this test a self-assignment would free the key and then keep the dangling pointer.
    if (this != &other) {
        EVP_PKEY_free(pkey_);
        pkey_ = std::exchange(other.pkey_, nullptr);
    }
    return *this;
}

EcKey::~EcKey() {
    // EVP_PKEY_free accepts null, so empty and moved-from keys need no test.
    EVP_PKEY_free(pkey_);
}

Result<EcKey> EcKey::fromSpkiDer(QByteArrayView der) {
    const auto* cursor = reinterpret_cast<const unsigned char*>(der.data());
    EVP_PKEY* pkey = d2i_PUBKEY(nullptr, &cursor, long(der.size()));
    // Adopted at once, so each early return below frees the key.
    EcKey key(pkey);
    if (key.isNull()) {
        return Result<EcKey>::fail(QStringLiteral("not a readable SubjectPublicKeyInfo"));
    }
    // d2i_PUBKEY leaves the cursor behind the last byte it read. If a 91-byte structure is
    // followed by one more byte, the cursor stops at 91 while the input ends at 92, and the key is
    // refused.
    if (cursor != reinterpret_cast<const unsigned char*>(der.data()) + der.size()) {
        return Result<EcKey>::fail(QStringLiteral("bytes after the SubjectPublicKeyInfo"));
    }
    // d2i_PUBKEY reads other algorithms as well, so an RSA key would get this far.
    if (!EVP_PKEY_is_a(pkey, "EC")) {
        return Result<EcKey>::fail(QStringLiteral("not an elliptic-curve key"));
    }
    return Result<EcKey>::ok(std::move(key));
}

Result<EcKey> EcKey::generate(const QString& curveName) {
    const QByteArray name = curveName.toUtf8();
    // The curve name goes through variable arguments as a plain C string, so name has to stay
    // alive during the call.
    EVP_PKEY* pkey = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", name.constData());
    if (pkey == nullptr) {
        return Result<EcKey>::fail(QStringLiteral("unknown curve %1").arg(curveName));
    }
    return Result<EcKey>::ok(EcKey(pkey));
}

Result<EcKey> EcKey::generateLike(const EcKey& parameters) {
    if (parameters.isNull()) {
        return Result<EcKey>::fail(QStringLiteral("no key to take the curve from"));
    }
    // A context made from an existing key generates on that key's own parameters, so this also
    // works for explicit parameters that have no name.
    ossl::PkeyCtx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, parameters.get(), nullptr));
    EVP_PKEY* pkey = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &pkey) != 1) {
        return Result<EcKey>::fail(QStringLiteral("no key pair on these domain parameters"));
    }
    return Result<EcKey>::ok(EcKey(pkey));
}

Result<EcKey> EcKey::fromPrivateScalar(const QString& curveName, QByteArrayView scalar) {
    const ossl::Group group = namedGroup(curveName);
    ossl::BnCtx bnCtx(BN_CTX_new());
    // Read as a big-endian number, so leading zero bytes do not change the scalar.
    ossl::Bignum priv(BN_bin2bn(reinterpret_cast<const unsigned char*>(scalar.data()),
                                int(scalar.size()), nullptr));
    if (!group || !bnCtx || !priv) {
        return Result<EcKey>::fail(QStringLiteral("unknown curve %1").arg(curveName));
    }
    // The public point is the scalar times the curve's base point. It is worked out here because
    // the key pair is built from both halves.
    ossl::Point pub(EC_POINT_new(group.get()));
    if (!pub ||
        EC_POINT_mul(group.get(), pub.get(), priv.get(), nullptr, nullptr, bnCtx.get()) != 1) {
        return Result<EcKey>::fail(QStringLiteral("invalid private scalar"));
    }
    unsigned char* encoded = nullptr;
    const size_t encodedLength = EC_POINT_point2buf(
        group.get(), pub.get(), POINT_CONVERSION_UNCOMPRESSED, &encoded, bnCtx.get());
    const QByteArray name = curveName.toUtf8();
    ossl::ParamBuilder builder(OSSL_PARAM_BLD_new());
    // The builder keeps pointers to the name, the scalar and the point and copies them only in
    // OSSL_PARAM_BLD_to_param(). All three must stay alive until then, which is why encoded is
    // freed after that call. The length 0 lets OpenSSL measure the string itself.
    const bool built =
        encodedLength > 0 && builder &&
        OSSL_PARAM_BLD_push_utf8_string(builder.get(), OSSL_PKEY_PARAM_GROUP_NAME, name.constData(),
                                        0) == 1 &&
        OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_PRIV_KEY, priv.get()) == 1 &&
        OSSL_PARAM_BLD_push_octet_string(builder.get(), OSSL_PKEY_PARAM_PUB_KEY, encoded,
                                         encodedLength) == 1;
    ossl::Params params(built ? OSSL_PARAM_BLD_to_param(builder.get()) : nullptr);
    OPENSSL_free(encoded);
    if (!params) {
        return Result<EcKey>::fail(QStringLiteral("invalid private scalar"));
    }
    return keyFromParams(params.get(), EVP_PKEY_KEYPAIR);
}

Result<EcKey> EcKey::fromPublicPoint(const QString& curveName, QByteArrayView point) {
    const QByteArray name = curveName.toUtf8();
    // The parameters point straight at the name and the caller's bytes without copying. The casts
    // only satisfy the signatures, as building a key just reads them. An unknown curve or a
    // malformed point shows up as a failure in keyFromParams().
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_PKEY_PARAM_GROUP_NAME,
                                         const_cast<char*>(name.constData()), 0),
        OSSL_PARAM_construct_octet_string(OSSL_PKEY_PARAM_PUB_KEY, const_cast<char*>(point.data()),
                                          size_t(point.size())),
        OSSL_PARAM_construct_end()};
    return keyFromParams(params, EVP_PKEY_PUBLIC_KEY);
}

Result<QByteArray> EcKey::toSpkiDer(SpkiParameters parameters) const {
    if (isNull()) {
        return Result<QByteArray>::fail(QStringLiteral("no key"));
    }
    // The encoding choice is a property of the key's group, so set it on a copy.
    ossl::Pkey copy(EVP_PKEY_dup(pkey_));
    const char* encoding = parameters == SpkiParameters::Explicit ? OSSL_PKEY_EC_ENCODING_EXPLICIT
                                                                  : OSSL_PKEY_EC_ENCODING_GROUP;
    if (!copy ||
        EVP_PKEY_set_utf8_string_param(copy.get(), OSSL_PKEY_PARAM_EC_ENCODING, encoding) != 1 ||
        EVP_PKEY_set_utf8_string_param(copy.get(), OSSL_PKEY_PARAM_EC_POINT_CONVERSION_FORMAT,
                                       OSSL_PKEY_EC_POINT_CONVERSION_FORMAT_UNCOMPRESSED) != 1) {
        return Result<QByteArray>::fail(QStringLiteral("the key cannot be encoded this way"));
    }
    // With a null output pointer i2d_PUBKEY allocates the buffer, which has to go back through
    // OPENSSL_free once its bytes are copied.
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(copy.get(), &der);
    if (length <= 0) {
        return Result<QByteArray>::fail(QStringLiteral("the key cannot be encoded this way"));
    }
    QByteArray out(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return Result<QByteArray>::ok(out);
}

QString EcKey::curveName() const {
    // A key without a group name makes the query fail, as would a name too long for this buffer,
    // and both give an empty string.
    char name[80] = {};
    size_t length = 0;
    if (isNull() || EVP_PKEY_get_utf8_string_param(pkey_, OSSL_PKEY_PARAM_GROUP_NAME, name,
                                                   sizeof(name), &length) != 1) {
        return {};
    }
    return QString::fromUtf8(name, qsizetype(length));
}

bool EcKey::hasPrivateKey() const {
    // The check fetches the private scalar itself. OpenSSL allocates a copy for it, so the copy is
    // wiped as it is freed; when nothing was fetched, priv is still null and freeing it does
    // nothing.
    BIGNUM* priv = nullptr;
    const bool has =
        !isNull() && EVP_PKEY_get_bn_param(pkey_, OSSL_PKEY_PARAM_PRIV_KEY, &priv) == 1;
    BN_clear_free(priv);
    return has;
}
