#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// AES-256 with a 32-byte key. Every function gives none on a wrong key, block or IV size, and
// decryption gives none (never a partial plaintext) when the input does not decrypt cleanly.

inline constexpr qsizetype kAesBlockSize = 16;
inline constexpr qsizetype kAes256KeySize = 32;

enum class AesPadding { Pkcs7, None };

// Exactly one 16-byte block in ECB mode, no padding.
std::optional<QByteArray> aes256EcbEncryptBlock(QByteArrayView key, QByteArrayView block);
std::optional<QByteArray> aes256EcbDecryptBlock(QByteArrayView key, QByteArrayView block);

// CBC mode with a 16-byte IV. With PKCS#7 a text of m bytes gives 16 * (m / 16 + 1) bytes;
// without padding the text must be a whole number of blocks.
std::optional<QByteArray> aes256CbcEncrypt(QByteArrayView key, QByteArrayView iv,
                                           QByteArrayView plain,
                                           AesPadding padding = AesPadding::Pkcs7);
// The same encryption appended to `out`, saving a copy for large texts. False (and `out`
// unchanged) on a wrong key or IV size.
bool aes256CbcEncryptAppend(QByteArray& out, QByteArrayView key, QByteArrayView iv,
                            QByteArrayView plain);
std::optional<QByteArray> aes256CbcDecrypt(QByteArrayView key, QByteArrayView iv,
                                           QByteArrayView cipherText,
                                           AesPadding padding = AesPadding::Pkcs7);
