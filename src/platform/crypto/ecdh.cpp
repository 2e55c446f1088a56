/*
 * Turns a peer's encoded public key and an own private key into a shared secret. checkedPeerKey()
 * loads the peer's key, reads its parameters back out of OpenSSL, matches them to a built-in curve
 * and then builds a new key from that curve's name and the verified point. ecdhSharedX() does not
 * repeat those checks, so its peer has to have passed through checkedPeerKey() first;
 * agreeSharedX() chains the two. sessionKeyFromAgreement() hashes the shared x coordinate and
 * wipes it.
 */
#include "platform/crypto/ecdh.h"

#include "platform/crypto/osslptr.h"
#include "platform/crypto/sha256.h"

#include <openssl/asn1.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/objects.h>
#include <openssl/x509.h>

namespace {

// The key's domain parameters as an EC_GROUP, named or explicit as the key has them.
ossl::Group groupOf(const EcKey& key, ossl::Params& params) {
    OSSL_PARAM* raw = nullptr;
    if (key.isNull() || EVP_PKEY_todata(key.get(), EVP_PKEY_PUBLIC_KEY, &raw) != 1) {
        return nullptr;
    }
    // The caller's holder takes the array because checkedPeerKey() still reads the public point
    // from it after the group is built. On the early return above it stays empty.
    params.reset(raw);
    return ossl::Group(EC_GROUP_new_from_params(params.get(), nullptr, nullptr));
}

// The built-in named curve whose parameters are exactly those of `group`, or NID_undef.
int matchingNamedCurve(const EC_GROUP* group, BN_CTX* bnCtx) {
    // The 0 admits curves outside the NIST list too, such as the brainpool ones. The result is
    // zero or negative when nothing matches or the check fails.
    const int nid = EC_GROUP_check_named_curve(group, 0, bnCtx);
    if (nid <= 0) {
        return NID_undef;
    }
    // The number alone is not taken as proof: the built-in curve is built afresh and compared in
    // full. EC_GROUP_cmp gives 0 only for equal groups, so a difference and an error both end as
    // NID_undef.
    const ossl::Group named(EC_GROUP_new_by_curve_name(nid));
    if (!named || EC_GROUP_cmp(named.get(), group, bnCtx) != 0) {
        return NID_undef;
    }
    return nid;
}

// Multiplies the point by the group order n and expects infinity. As n is prime and infinity
// itself is refused first, the point's order is then exactly n. On a curve with cofactor 1 every
// point on the curve passes; the multiplication matters where the cofactor is larger.
bool isPointInPrimeSubgroup(const EC_GROUP* group, const EC_POINT* point, BN_CTX* bnCtx) {
    if (EC_POINT_is_at_infinity(group, point) || EC_POINT_is_on_curve(group, point, bnCtx) != 1) {
        return false;
    }
    ossl::Point product(EC_POINT_new(group));
    // The null generator scalar leaves just order times point.
    return product &&
           EC_POINT_mul(group, product.get(), nullptr, point, EC_GROUP_get0_order(group), bnCtx) ==
               1 &&
           EC_POINT_is_at_infinity(group, product.get()) == 1;
}

// Null for a missing element, for one that is not an INTEGER and for a failed conversion. The
// caller owns the number.
BIGNUM* integerToBn(const ASN1_TYPE* element) {
    return element != nullptr && element->type == V_ASN1_INTEGER
               ? ASN1_INTEGER_to_BN(element->value.integer, nullptr)
               : nullptr;
}

// OpenSSL replaces explicit parameters that match a built-in curve in p, a, b, base point and
// order by that curve, dropping a wrong or missing cofactor on the way. So order and cofactor
// are read from the DER ECParameters themselves: SEQUENCE { version, fieldID, curve, base,
// order, cofactor OPTIONAL, ... }. A named curve passes.
bool explicitOrderAndCofactorMatch(QByteArrayView spkiDer, const EC_GROUP* named) {
    // d2i moves the pointer it is given, so it works on a separate cursor.
    const auto* cursor = reinterpret_cast<const unsigned char*>(spkiDer.data());
    X509_PUBKEY* spki = d2i_X509_PUBKEY(nullptr, &cursor, long(spkiDer.size()));
    X509_ALGOR* algorithm = nullptr;
    if (spki == nullptr ||
        X509_PUBKEY_get0_param(nullptr, nullptr, nullptr, &algorithm, spki) != 1) {
        X509_PUBKEY_free(spki);
        return false;
    }
    int type = V_ASN1_UNDEF;
    const void* value = nullptr;
    X509_ALGOR_get0(nullptr, &type, &value, algorithm);
    // An object identifier means a named curve, which has no order or cofactor of its own to
    // compare. Any other form starts as a mismatch and only a SEQUENCE can still change that.
    bool matches = type == V_ASN1_OBJECT;
    if (type == V_ASN1_SEQUENCE) {
        const auto* sequence = static_cast<const ASN1_STRING*>(value);
        const unsigned char* data = ASN1_STRING_get0_data(sequence);
        ASN1_SEQUENCE_ANY* elements =
            d2i_ASN1_SEQUENCE_ANY(nullptr, &data, ASN1_STRING_length(sequence));
        // Counted from zero, order is element 4 and cofactor element 5, so six elements are the
        // minimum. A key that leaves out the cofactor has only five and is refused.
        if (elements != nullptr && sk_ASN1_TYPE_num(elements) >= 6) {
            ossl::Bignum order(integerToBn(sk_ASN1_TYPE_value(elements, 4)));
            ossl::Bignum cofactor(integerToBn(sk_ASN1_TYPE_value(elements, 5)));
            matches = order && cofactor && BN_cmp(order.get(), EC_GROUP_get0_order(named)) == 0 &&
                      BN_cmp(cofactor.get(), EC_GROUP_get0_cofactor(named)) == 0;
        }
        sk_ASN1_TYPE_pop_free(elements, ASN1_TYPE_free);
    }
    // The algorithm and the parameter value point into spki, so it is freed only after they have
    // been read.
    X509_PUBKEY_free(spki);
    return matches;
}

Result<EcKey> fail(const char* why) {
    return Result<EcKey>::fail(QString::fromLatin1(why));
}

}  // namespace

Result<EcKey> checkedPeerKey(QByteArrayView spkiDer) {
    Result<EcKey> loaded = EcKey::fromSpkiDer(spkiDer);
    if (!loaded) {
        return loaded;
    }
    ossl::Params params;
    const ossl::Group group = groupOf(loaded.value(), params);
    // pub points into params, which therefore has to outlive the decoding of the point below.
    const OSSL_PARAM* pub =
        params ? OSSL_PARAM_locate_const(params.get(), OSSL_PKEY_PARAM_PUB_KEY) : nullptr;
    ossl::BnCtx bnCtx(BN_CTX_new());
    if (!group || pub == nullptr || pub->data_type != OSSL_PARAM_OCTET_STRING || !bnCtx) {
        return fail("the key's curve cannot be read");
    }
    const int nid = matchingNamedCurve(group.get(), bnCtx.get());
    if (nid == NID_undef) {
        return fail("the key's curve is not a known named curve");
    }
    // From here on the built-in group is used, not the one read from the key, so the point is
    // judged against OpenSSL's own constants.
    const ossl::Group named(EC_GROUP_new_by_curve_name(nid));
    if (!named || !explicitOrderAndCofactorMatch(spkiDer, named.get())) {
        return fail("the key's curve is not a known named curve");
    }
    ossl::Point point(EC_POINT_new(named.get()));
    if (!point ||
        EC_POINT_oct2point(named.get(), point.get(), static_cast<const unsigned char*>(pub->data),
                           pub->data_size, bnCtx.get()) != 1 ||
        !isPointInPrimeSubgroup(named.get(), point.get(), bnCtx.get())) {
        return fail("the key's point is not a valid point of its curve");
    }
    unsigned char* encoded = nullptr;
    // The point is encoded again in uncompressed form, whatever form the peer sent. OpenSSL
    // allocates the buffer and returns 0 on failure.
    const size_t length = EC_POINT_point2buf(named.get(), point.get(),
                                             POINT_CONVERSION_UNCOMPRESSED, &encoded, bnCtx.get());
    if (length == 0) {
        return fail("the key's point is not a valid point of its curve");
    }
    Result<EcKey> rebuilt = EcKey::fromPublicPoint(
        QString::fromLatin1(OBJ_nid2sn(nid)),
        QByteArrayView(reinterpret_cast<const char*>(encoded), qsizetype(length)));
    // Freed only now because fromPublicPoint() reads the bytes in place.
    OPENSSL_free(encoded);
    return rebuilt;
}

int fieldBytes(const EcKey& key) {
    ossl::Params params;
    const ossl::Group group = groupOf(key, params);
    // Rounds the field's bit length up to bytes: 256 bits give 32, and 521 bits give (521 + 7) / 8
    // = 66.
    return group ? int((EC_GROUP_get_degree(group.get()) + 7) / 8) : 0;
}

Result<QByteArray> ecdhSharedX(const EcKey& own, const EcKey& peer) {
    const auto failed = [] {
        return Result<QByteArray>::fail(QStringLiteral("the key agreement failed"));
    };
    // Computed before the null check below, which works because groupOf() answers an empty key
    // with no group and the size is then 0.
    const int n = fieldBytes(own);
    if (own.isNull() || peer.isNull() || n == 0 || !own.hasPrivateKey()) {
        return failed();
    }
    // The first derive call has no buffer and only asks for the length. Cofactor mode 0 overrides
    // whatever the key itself asks for, so the result is the plain product. A length other than
    // the field size is refused, since the x coordinate must fill exactly n bytes.
    ossl::PkeyCtx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, own.get(), nullptr));
    size_t length = 0;
    if (!ctx || EVP_PKEY_derive_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_ecdh_cofactor_mode(ctx.get(), 0) != 1 ||
        EVP_PKEY_derive_set_peer(ctx.get(), peer.get()) != 1 ||
        EVP_PKEY_derive(ctx.get(), nullptr, &length) != 1 || length != size_t(n)) {
        return failed();
    }
    QByteArray shared(n, Qt::Uninitialized);
    if (EVP_PKEY_derive(ctx.get(), reinterpret_cast<unsigned char*>(shared.data()), &length) != 1 ||
        length != size_t(n)) {
        // A failed call may have written part of the secret, so the buffer is wiped before it is
        // released.
        OPENSSL_cleanse(shared.data(), size_t(shared.size()));
        return failed();
    }
    return Result<QByteArray>::ok(shared);
}

Result<QByteArray> agreeSharedX(const EcKey& own, QByteArrayView peerSpkiDer) {
    Result<EcKey> peer = checkedPeerKey(peerSpkiDer);
    if (!peer) {
        return Result<QByteArray>::fail(peer.error());
    }
    return ecdhSharedX(own, peer.value());
}

Result<QByteArray> sessionKeyFromAgreement(const EcKey& own, const EcKey& checkedPeer) {
    Result<QByteArray> shared = ecdhSharedX(own, checkedPeer);
    if (!shared) {
        return shared;
    }
    // Moved, not copied: if another QByteArray shared these bytes, data() would detach and the
    // wipe below would clear only the new copy.
    QByteArray x = std::move(shared).value();
    const QByteArray key = sha256(x);
    OPENSSL_cleanse(x.data(), size_t(x.size()));
    // sha256() reports failure as an empty array, which must not pass as a key.
    if (key.size() != 32) {
        return Result<QByteArray>::fail(QStringLiteral("the key agreement failed"));
    }
    return Result<QByteArray>::ok(key);
}
