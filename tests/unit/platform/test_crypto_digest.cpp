/*
 * Checks SHA-256 against known digests, and that the random source returns the requested length
 * with differing content.
 */
#include "platform/crypto/securerandom.h"
#include "platform/crypto/sha256.h"

#include <gtest/gtest.h>

namespace {

TEST(Sha256, GivesTheStandardDigests) {
    EXPECT_EQ(sha256("").toHex(),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256("abc").toHex(),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A million bytes are exactly 15625 blocks of 64, so the hash's padding needs a block of its
    // own.
    EXPECT_EQ(sha256(QByteArray(1000000, 'a')).toHex(),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(SecureRandom, GivesTheAskedNumberOfFreshBytes) {
    SecureRandom random;
    const std::optional<QByteArray> first = random.bytes(16);
    const std::optional<QByteArray> second = random.bytes(16);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 16);
    EXPECT_NE(*first, *second);
    // Asking for nothing succeeds with an empty array; an empty optional would not compare equal.
    EXPECT_EQ(random.bytes(0), QByteArray());
}

}  // namespace
