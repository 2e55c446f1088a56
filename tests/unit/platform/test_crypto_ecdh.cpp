/*
 * Checks elliptic-curve key agreement and the session key hashed from it. A peer's public key
 * arrives as DER bytes, passes checkedPeerKey, and is combined with an own private key to give the
 * x coordinate of the shared point; sessionKeyFromAgreement turns that into a key. Published
 * vectors cover eight curve files, and direct OpenSSL arithmetic supplies independent values for
 * the special cases. Refusals come back as failed results.
 */
#include "platform/crypto/ecdh.h"
#include "platform/crypto/eckey.h"
#include "platform/crypto/sha256.h"
#include "test_crypto_vectors.h"

#include <gtest/gtest.h>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/x509.h>

#include <map>

namespace {

// Wycheproof names P-256 by its SEC name; OpenSSL's short name is the X9.62 one.
QString openSslCurveName(const std::string& wycheproofName) {
    return wycheproofName == "secp256r1" ? QStringLiteral("prime256v1")
                                         : QString::fromStdString(wycheproofName);
}

// The parameter is the name of a vector file, so each curve is reported as its own test.
class WycheproofEcdh : public testing::TestWithParam<const char*> {};

TEST_P(WycheproofEcdh, ValidCasesGiveTheSharedSecretAndInvalidOnesNone) {
    const std::string file = std::string("wycheproof/") + GetParam();
    const std::optional<nlohmann::json> vectors = readVectorFile(file);
    if (!vectors) {
        GTEST_SKIP() << missingVectors(file);
    }
    ASSERT_FALSE(vectors->is_discarded());
    std::map<std::string, int> outcomes;
    for (const nlohmann::json& group : (*vectors)["testGroups"]) {
        const QString curve = openSslCurveName(group["curve"].get<std::string>());
        for (const nlohmann::json& t : group["tests"]) {
            const std::string result = t["result"].get<std::string>();
            SCOPED_TRACE("tcId " + std::to_string(t["tcId"].get<int>()) + " (" + result +
                         "): " + t["comment"].get<std::string>());
            const Result<EcKey> own = EcKey::fromPrivateScalar(curve, hexBytes(t["private"]));
            ASSERT_TRUE(own) << own.error().toStdString();
            const Result<QByteArray> shared = agreeSharedX(own.value(), hexBytes(t["public"]));
            // Three verdicts: "valid" must agree on the listed secret and "invalid" must be
            // refused. Any other verdict may be refused, but if agreement succeeds the secret has
            // to be right.
            if (result == "valid") {
                ASSERT_TRUE(shared) << shared.error().toStdString();
                EXPECT_EQ(shared.value().toHex(), hexBytes(t["shared"]).toHex());
            } else if (result == "invalid") {
                EXPECT_FALSE(shared);
            } else if (shared) {
                EXPECT_EQ(shared.value().toHex(), hexBytes(t["shared"]).toHex());
            }
            // Counts under keys such as "valid agreed"; a new map entry starts at 0.
            ++outcomes[result + (shared ? " agreed" : " refused")];
        }
    }
    // A file that failed to load into cases must not pass quietly.
    EXPECT_GE(outcomes["valid agreed"], 300);
    // A key that was never counted reads as 0 here, which is the wanted result.
    EXPECT_EQ(outcomes["invalid agreed"], 0);
}

INSTANTIATE_TEST_SUITE_P(
    AllCurves, WycheproofEcdh,
    testing::Values("ecdh_secp256r1_test.json", "ecdh_secp384r1_test.json",
                    "ecdh_secp521r1_test.json", "ecdh_brainpoolP224r1_test.json",
                    "ecdh_brainpoolP256r1_test.json", "ecdh_brainpoolP320r1_test.json",
                    "ecdh_brainpoolP384r1_test.json", "ecdh_brainpoolP512r1_test.json"),
    [](const testing::TestParamInfo<const char*>& info) {
        std::string name = info.param;
        // Cuts the curve out of the file name: in "ecdh_secp256r1_test.json" the prefix takes 5
        // characters and "_test" starts at 14, which leaves 9 characters, "secp256r1". Test names
        // may not contain the dot of the extension.
        return name.substr(5, name.find("_test") - 5);
    });

// The session-key rule written out independently: the x coordinate as a minimal
// two's-complement integer, cut to its last n bytes or zero-padded in front to n bytes.
QByteArray sessionKeyByTheRule(const BIGNUM* x, int n) {
    QByteArray minimal(BN_num_bytes(x), '\0');
    BN_bn2bin(x, reinterpret_cast<unsigned char*>(minimal.data()));
    // A first byte of 0x80 or more would read as negative, so a zero goes in front and 32 bytes
    // become 33. The value zero has no bytes at all and becomes a single zero byte.
    if (minimal.isEmpty() || (uchar(minimal[0]) & 0x80) != 0) {
        minimal.prepend('\0');
    }
    // With n = 32, the 33 bytes lose their sign byte again and 31 bytes gain a zero in front, so
    // exactly n bytes are hashed.
    const QByteArray fixed =
        minimal.size() > n ? minimal.right(n) : QByteArray(n - minimal.size(), '\0') + minimal;
    return sha256(fixed);
}

// Big-endian without leading zeros: 0x5eed becomes the two bytes 5e and ed.
QByteArray scalarBytes(BN_ULONG k) {
    BIGNUM* bn = BN_new();
    BN_set_word(bn, k);
    QByteArray bytes(BN_num_bytes(bn), '\0');
    BN_bn2bin(bn, reinterpret_cast<unsigned char*>(bytes.data()));
    BN_free(bn);
    return bytes;
}

TEST(Ecdh, SharedXWithTopBitSetOrLeadingZerosStillHashesExactlyFieldSizeBytes) {
    // practice scalar d, app scalar k: the shared point is (k * d) * G, searched
    // deterministically for an x with its top bit set and one with a leading zero byte.
    const BN_ULONG d = 0x5eed;
    EC_GROUP* group = EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1);
    BN_CTX* ctx = BN_CTX_new();
    EC_POINT* point = EC_POINT_new(group);
    BIGNUM* product = BN_new();
    BIGNUM* x = BN_new();
    std::optional<BN_ULONG> topBitScalar;
    std::optional<BN_ULONG> leadingZeroScalar;
    // About every second x has its top bit set and about one in 256 starts with a zero byte, so
    // the search ends long before the bound. The largest product, 19999 * 24301, also fits in 32
    // bits.
    for (BN_ULONG k = 1; k < 20000 && !(topBitScalar && leadingZeroScalar); ++k) {
        BN_set_word(product, k * d);
        EC_POINT_mul(group, point, product, nullptr, nullptr, ctx);
        EC_POINT_get_affine_coordinates(group, point, x, nullptr, ctx);
        if (!topBitScalar && BN_num_bits(x) == 256) {
            topBitScalar = k;
        }
        // At most 248 bits fill at most 31 bytes, which leaves the first of the 32 bytes zero.
        if (!leadingZeroScalar && BN_num_bits(x) <= 248) {
            leadingZeroScalar = k;
        }
    }
    ASSERT_TRUE(topBitScalar && leadingZeroScalar);

    const Result<EcKey> practice =
        EcKey::fromPrivateScalar(QStringLiteral("prime256v1"), scalarBytes(d));
    ASSERT_TRUE(practice);
    const Result<QByteArray> practiceSpki = practice.value().toSpkiDer(SpkiParameters::Named);
    ASSERT_TRUE(practiceSpki);
    // Sending the practice key through DER drops its private half, so the app side works with what
    // a peer would really receive.
    const Result<EcKey> practicePublic = checkedPeerKey(practiceSpki.value());
    ASSERT_TRUE(practicePublic);
    for (BN_ULONG k : {*topBitScalar, *leadingZeroScalar}) {
        SCOPED_TRACE(k);
        BN_set_word(product, k * d);
        // Computed again for this k, because x still holds the last point of the search.
        EC_POINT_mul(group, point, product, nullptr, nullptr, ctx);
        EC_POINT_get_affine_coordinates(group, point, x, nullptr, ctx);

        const Result<EcKey> app =
            EcKey::fromPrivateScalar(QStringLiteral("prime256v1"), scalarBytes(k));
        ASSERT_TRUE(app);
        const Result<QByteArray> shared = ecdhSharedX(app.value(), practicePublic.value());
        ASSERT_TRUE(shared);
        // The shared x keeps its full width even when it starts with a zero byte.
        EXPECT_EQ(shared.value().size(), 32);
        const Result<QByteArray> key = sessionKeyFromAgreement(app.value(), practicePublic.value());
        ASSERT_TRUE(key);
        EXPECT_EQ(key.value().toHex(), sessionKeyByTheRule(x, 32).toHex());
    }
    BN_free(x);
    BN_free(product);
    EC_POINT_free(point);
    BN_CTX_free(ctx);
    EC_GROUP_free(group);
}

// Takes over the key and frees it. i2d_PUBKEY allocates the buffer because der starts as null; the
// bytes are copied before it is released.
QByteArray spkiOf(EVP_PKEY* pkey) {
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(pkey, &der);
    QByteArray out(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    EVP_PKEY_free(pkey);
    return out;
}

TEST(Ecdh, PeerKeysThatAreNotUsableEcPublicKeysAreRefused) {
    const QByteArray good = EcKey::generate(QStringLiteral("prime256v1"))
                                .value()
                                .toSpkiDer(SpkiParameters::Named)
                                .value();
    // The untouched key is accepted, so the refusals below come from the changes.
    ASSERT_TRUE(checkedPeerKey(good));
    QByteArray offCurve = good;
    // The last byte belongs to the point, so the DER structure stays intact and only a check of
    // the point against the curve can catch the change.
    offCurve[offCurve.size() - 1] = char(offCurve[offCurve.size() - 1] ^ 0x01);
    // The last three entries are well-formed public keys of other algorithms, so parsing alone
    // does not refuse them; the key type has to be checked.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"not DER", QByteArray("MFkwEwYHKoZIzj0CAQ")},
        {"truncated", good.left(good.size() - 1)},
        {"trailing bytes", good + QByteArray(1, '\0')},
        {"point off the curve", offCurve},
        {"Ed25519 key", spkiOf(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"))},
        {"X25519 key", spkiOf(EVP_PKEY_Q_keygen(nullptr, nullptr, "X25519"))},
        {"RSA key", spkiOf(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(1024)))},
    };
    for (const auto& [what, der] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(checkedPeerKey(der));
    }
}

TEST(Ecdh, ExplicitParametersOfANamedCurveAreReadAsThatCurve) {
    for (const char* curve :
         {"prime256v1", "secp384r1", "secp521r1", "brainpoolP256r1", "brainpoolP512r1"}) {
        SCOPED_TRACE(curve);
        const Result<EcKey> key = EcKey::generate(QString::fromLatin1(curve));
        ASSERT_TRUE(key);
        const Result<QByteArray> named = key.value().toSpkiDer(SpkiParameters::Named);
        const Result<QByteArray> explicitDer = key.value().toSpkiDer(SpkiParameters::Explicit);
        ASSERT_TRUE(named && explicitDer);
        // Explicit parameters spell out the curve's numbers instead of its identifier. The margin
        // of 100 bytes shows that the encoding really differs.
        EXPECT_GT(explicitDer.value().size(), named.value().size() + 100);
        const Result<EcKey> peer = checkedPeerKey(explicitDer.value());
        ASSERT_TRUE(peer) << peer.error().toStdString();
        EXPECT_EQ(peer.value().curveName(), QString::fromLatin1(curve));
        // Written out in named form again, the key gives identical bytes, so the way the peer
        // encoded its curve leaves no trace.
        EXPECT_EQ(peer.value().toSpkiDer(SpkiParameters::Named).value(), named.value());
        EXPECT_EQ(fieldBytes(peer.value()), fieldBytes(key.value()));
    }
}

// For secp521r1 the 521 bits give (521 + 7) / 8 = 66 bytes; plain division would give 65 and lose
// the top bit.
TEST(Ecdh, FieldBytesRoundUpTheFieldSize) {
    const std::pair<const char*, int> cases[] = {{"prime256v1", 32},
                                                 {"secp384r1", 48},
                                                 {"secp521r1", 66},
                                                 {"brainpoolP224r1", 28},
                                                 {"brainpoolP320r1", 40}};
    for (const auto& [curve, bytes] : cases) {
        SCOPED_TRACE(curve);
        EXPECT_EQ(fieldBytes(EcKey::generate(QString::fromLatin1(curve)).value()), bytes);
    }
    // A key object without a key reports 0 bytes.
    EXPECT_EQ(fieldBytes(EcKey()), 0);
}

TEST(Ecdh, AgreementNeedsAPrivateKeyAndOneCurve) {
    const Result<EcKey> p256 = EcKey::generate(QStringLiteral("prime256v1"));
    const Result<EcKey> brainpool = EcKey::generate(QStringLiteral("brainpoolP256r1"));
    ASSERT_TRUE(p256 && brainpool);
    const QByteArray p256Spki = p256.value().toSpkiDer(SpkiParameters::Named).value();
    const Result<EcKey> p256Public = checkedPeerKey(p256Spki);
    ASSERT_TRUE(p256Public);
    EXPECT_FALSE(p256Public.value().hasPrivateKey());
    EXPECT_TRUE(p256.value().hasPrivateKey());

    // Both curves have 256-bit fields, so comparing sizes would not tell them apart; the curves
    // themselves must match.
    EXPECT_FALSE(ecdhSharedX(brainpool.value(), p256Public.value()));
    // The own side needs a private half, and p256Public has none.
    EXPECT_FALSE(ecdhSharedX(p256Public.value(), p256Public.value()));
    EXPECT_FALSE(ecdhSharedX(EcKey(), p256Public.value()));
    // A public key is enough as the model, since only its curve is taken over.
    const Result<EcKey> other = EcKey::generateLike(p256Public.value());
    ASSERT_TRUE(other);
    EXPECT_EQ(other.value().curveName(), QStringLiteral("prime256v1"));
    const Result<QByteArray> shared = ecdhSharedX(other.value(), p256Public.value());
    // The same agreement from the other side, with the peer key in explicit form: k * (d * G) and
    // d * (k * G) are the same point, so both secrets must be equal.
    const Result<QByteArray> mirrored =
        agreeSharedX(p256.value(), other.value().toSpkiDer(SpkiParameters::Explicit).value());
    ASSERT_TRUE(shared && mirrored);
    EXPECT_EQ(shared.value(), mirrored.value());
}

}  // namespace
