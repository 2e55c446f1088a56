/*
 * Checks a strict Base64 codec in both directions; decoding returns an empty optional for anything
 * irregular.
 */
#include "platform/crypto/base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, EncodesAndDecodesTheStandardExamples) {
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "+/+/"},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(base64Encode(bytes), text);
        const std::optional<QByteArray> decoded = base64Decode(text);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, bytes);
    }
}

TEST(Base64, RoundTripsEveryByteValueWithoutLineBreaks) {
    QByteArray all;
    // 256 leaves a remainder of 1 when divided by 3, so over three rounds each byte value falls on
    // each position of a three-byte group.
    for (int i = 0; i < 256 * 3; ++i) {
        all.append(char(i % 256));
    }
    const QByteArray text = base64Encode(all);
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_EQ(base64Decode(text), all);
}

TEST(Base64, RejectsEverythingButStrictStandardBase64) {
    // Covers missing, surplus and misplaced padding, joined texts, whitespace, the URL alphabet
    // and bytes outside ASCII. None of it is skipped or repaired.
    for (const char* bad :
         {"Zg", "Zg=", "Zm9", "Z===", "====", "=Zg=", "Zg==Zg==", "Zm9v====", "Zm9v\n", " Zm9v",
          "Zm9v ", "Zm 9v", "Zm-_", "Zm9v\r\n", "Zm9\x01", "Zm9\xc3\xa4", "Zg=a"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(base64Decode(QByteArray(bad)));
    }
}

}  // namespace
