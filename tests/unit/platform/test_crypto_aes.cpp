/*
 * Compares AES-256 in ECB and CBC mode with vectors read from JSON files, then checks that wrong
 * sizes are refused. The cipher functions return an optional that is empty on refusal, so each
 * result is tested before its bytes are compared. A missing vector file skips its test, while one
 * that is not valid JSON fails it.
 */
#include "platform/crypto/aes256.h"
#include "test_crypto_vectors.h"

#include <gtest/gtest.h>

namespace {

TEST(Aes256, NistExamplesEncryptAndDecryptInEcbAndCbc) {
    const std::string file = "nist-sp800-38a-aes256.json";
    const std::optional<nlohmann::json> nist = readVectorFile(file);
    if (!nist) {
        GTEST_SKIP() << missingVectors(file);
    }
    ASSERT_FALSE(nist->is_discarded());
    const nlohmann::json& vectors = (*nist)["vectors"];
    // Fixes the number of cases, since an empty list would otherwise pass without testing
    // anything.
    ASSERT_EQ(vectors.size(), 4u);
    for (const nlohmann::json& v : vectors) {
        SCOPED_TRACE(v["name"].get<std::string>());
        const QByteArray key = hexBytes(v["key"]);
        const QByteArray plain = hexBytes(v["plaintext"]);
        const QByteArray cipher = hexBytes(v["ciphertext"]);
        // 64 bytes are four blocks, so the ECB loop below runs at offsets 0, 16, 32 and 48.
        ASSERT_EQ(plain.size(), 64);
        // Decides the direction: input and expected output swap roles between plaintext and
        // ciphertext.
        const bool encrypt = v["operation"] == "encrypt";
        if (v["mode"] == "ECB") {
            for (qsizetype at = 0; at < plain.size(); at += kAesBlockSize) {
                const QByteArray in = (encrypt ? plain : cipher).mid(at, kAesBlockSize);
                const std::optional<QByteArray> out =
                    encrypt ? aes256EcbEncryptBlock(key, in) : aes256EcbDecryptBlock(key, in);
                ASSERT_TRUE(out);
                EXPECT_EQ(out->toHex(), (encrypt ? cipher : plain).mid(at, kAesBlockSize).toHex());
            }
        } else {
            const QByteArray iv = hexBytes(v["iv"]);
            const std::optional<QByteArray> out =
                encrypt ? aes256CbcEncrypt(key, iv, plain, AesPadding::None)
                        : aes256CbcDecrypt(key, iv, cipher, AesPadding::None);
            ASSERT_TRUE(out);
            EXPECT_EQ(out->toHex(), (encrypt ? cipher : plain).toHex());
            // With PKCS#7 the same blocks come first, followed by one block of padding.
            const std::optional<QByteArray> padded = aes256CbcEncrypt(key, iv, plain);
            ASSERT_TRUE(padded);
            // Padding is added even to a full last block: 64 + 16 = 80.
            EXPECT_EQ(padded->size(), 80);
            EXPECT_EQ(padded->left(64).toHex(), cipher.toHex());
        }
    }
}

TEST(Aes256, WycheproofCbcPkcs5VectorsOfTheAes256Group) {
    const std::string file = "wycheproof/aes_cbc_pkcs5_test.json";
    const std::optional<nlohmann::json> wycheproof = readVectorFile(file);
    if (!wycheproof) {
        GTEST_SKIP() << missingVectors(file);
    }
    ASSERT_FALSE(wycheproof->is_discarded());
    int checked = 0;
    // Only AES-256 is part of the product; the 128- and 192-bit groups do not apply.
    for (const nlohmann::json& group : (*wycheproof)["testGroups"]) {
        if (group["keySize"] != 256) {
            continue;
        }
        for (const nlohmann::json& t : group["tests"]) {
            SCOPED_TRACE("tcId " + std::to_string(t["tcId"].get<int>()));
            const QByteArray key = hexBytes(t["key"]);
            const QByteArray iv = hexBytes(t["iv"]);
            const QByteArray msg = hexBytes(t["msg"]);
            const QByteArray ct = hexBytes(t["ct"]);
            // Decrypted before the verdict is looked at, because both branches below need the
            // outcome.
            const std::optional<QByteArray> decrypted = aes256CbcDecrypt(key, iv, ct);
            if (t["result"] == "valid") {
                const std::optional<QByteArray> encrypted = aes256CbcEncrypt(key, iv, msg);
                ASSERT_TRUE(encrypted);
                EXPECT_EQ(encrypted->toHex(), ct.toHex());
                ASSERT_TRUE(decrypted);
                EXPECT_EQ(decrypted->toHex(), msg.toHex());
            } else {
                // Covers every verdict other than "valid"; such a ciphertext must give no
                // plaintext at all, not a wrong one.
                EXPECT_FALSE(decrypted);
            }
            ++checked;
        }
    }
    // An exact count, so a key size filter that matches too little, or a changed vector file, does
    // not pass unnoticed.
    EXPECT_EQ(checked, 72);
}

// A key of 16 or 24 bytes is valid for AES in general, but here it must be refused and not switch
// to a shorter variant.
TEST(Aes256, RefusesWrongSizesOfKeyBlockAndIv) {
    const QByteArray key(32, '\x07');
    const QByteArray block(16, '\x01');
    EXPECT_FALSE(aes256EcbEncryptBlock(key.left(16), block));
    EXPECT_FALSE(aes256EcbEncryptBlock(key + key, block));
    EXPECT_FALSE(aes256EcbEncryptBlock(key, block.left(15)));
    EXPECT_FALSE(aes256EcbDecryptBlock(key, block + block));
    EXPECT_FALSE(aes256CbcEncrypt(key, block.left(8), "text"));
    EXPECT_FALSE(aes256CbcDecrypt(key.left(24), block, block));
    // The text has 17 bytes, one more than a block, and without padding nothing can fill the rest.
    EXPECT_FALSE(aes256CbcEncrypt(key, block, "not a whole block", AesPadding::None));
    // Padded ciphertext has at least one block, so empty input cannot be genuine.
    EXPECT_FALSE(aes256CbcDecrypt(key, block, QByteArray()));
    // The same key and block pass at their full sizes, so the refusals above are due to size.
    EXPECT_TRUE(aes256EcbEncryptBlock(key, block));
}

}  // namespace
