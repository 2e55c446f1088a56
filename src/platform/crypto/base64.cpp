/*
 * Converts between bytes and Base64 with OpenSSL's block functions. Decoding checks the form of
 * the text first, because EVP_DecodeBlock tolerates surrounding white space and counts padding as
 * data.
 */
#include "platform/crypto/base64.h"

#include <openssl/evp.h>

namespace {

bool isAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// Number of "=" at the end, or -1 when the text is not well-formed Base64.
int paddingOf(QByteArrayView text) {
    if (text.size() % 4 != 0) {
        return -1;
    }
    qsizetype padding = 0;
    // Stops at two, so a third "=" is left for the alphabet check to refuse.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (qsizetype i = 0; i < text.size() - padding; ++i) {
        if (!isAlphabet(text[i])) {
            return -1;
        }
    }
    return static_cast<int>(padding);
}

}  // namespace

// For 4 bytes, 4 * (6 / 3) + 1 = 9 bytes are reserved: 8 of text and the NUL, which truncate()
// then drops.
QByteArray base64Encode(QByteArrayView bytes) {
    // EVP_EncodeBlock writes a terminating NUL after the text.
    QByteArray text(4 * ((bytes.size() + 2) / 3) + 1, Qt::Uninitialized);
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    text.truncate(written);
    return text;
}

std::optional<QByteArray> base64Decode(QByteArrayView text) {
    const int padding = paddingOf(text);
    if (padding < 0) {
        return std::nullopt;
    }
    if (text.isEmpty()) {
        return QByteArray();
    }
    QByteArray bytes(3 * (text.size() / 4), Qt::Uninitialized);
    const int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (written < 0 || written != bytes.size()) {
        return std::nullopt;
    }
    // The decoder gives zero bytes for padding: "QQ==" yields 3 bytes, and dropping 2 leaves "A".
    bytes.chop(padding);
    return bytes;
}
