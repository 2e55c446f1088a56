#include "platform/crypto/aes256.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

namespace {

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

enum class Mode { Ecb, Cbc };
enum class Direction { Decrypt = 0, Encrypt = 1 };

// Fetched once: an implicit fetch on every call would cost a provider lookup per payload.
const EVP_CIPHER* cipherFor(Mode mode) {
    static EVP_CIPHER* const ecb = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
    static EVP_CIPHER* const cbc = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    return mode == Mode::Ecb ? ecb : cbc;
}

const unsigned char* bytesOf(QByteArrayView view) {
    return reinterpret_cast<const unsigned char*>(view.data());
}

std::optional<QByteArray> run(Mode mode, Direction direction, QByteArrayView key, QByteArrayView iv,
                              QByteArrayView input, AesPadding padding) {
    const EVP_CIPHER* cipher = cipherFor(mode);
    if (cipher == nullptr || key.size() != kAes256KeySize ||
        (mode == Mode::Cbc && iv.size() != kAesBlockSize)) {
        return std::nullopt;
    }
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx ||
        EVP_CipherInit_ex2(ctx.get(), cipher, bytesOf(key),
                           mode == Mode::Cbc ? bytesOf(iv) : nullptr, int(direction),
                           nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), padding == AesPadding::Pkcs7 ? 1 : 0) != 1) {
        return std::nullopt;
    }
    QByteArray output(input.size() + kAesBlockSize, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int updated = 0;
    int finished = 0;
    const bool ok =
        EVP_CipherUpdate(ctx.get(), out, &updated, bytesOf(input), int(input.size())) == 1 &&
        EVP_CipherFinal_ex(ctx.get(), out + updated, &finished) == 1;
    if (!ok) {
        OPENSSL_cleanse(output.data(), size_t(output.size()));
        return std::nullopt;
    }
    output.truncate(updated + finished);
    return output;
}

}  // namespace

std::optional<QByteArray> aes256EcbEncryptBlock(QByteArrayView key, QByteArrayView block) {
    if (block.size() != kAesBlockSize) {
        return std::nullopt;
    }
    return run(Mode::Ecb, Direction::Encrypt, key, {}, block, AesPadding::None);
}

std::optional<QByteArray> aes256EcbDecryptBlock(QByteArrayView key, QByteArrayView block) {
    if (block.size() != kAesBlockSize) {
        return std::nullopt;
    }
    return run(Mode::Ecb, Direction::Decrypt, key, {}, block, AesPadding::None);
}

std::optional<QByteArray> aes256CbcEncrypt(QByteArrayView key, QByteArrayView iv,
                                           QByteArrayView plain, AesPadding padding) {
    return run(Mode::Cbc, Direction::Encrypt, key, iv, plain, padding);
}

std::optional<QByteArray> aes256CbcDecrypt(QByteArrayView key, QByteArrayView iv,
                                           QByteArrayView cipherText, AesPadding padding) {
    return run(Mode::Cbc, Direction::Decrypt, key, iv, cipherText, padding);
}
