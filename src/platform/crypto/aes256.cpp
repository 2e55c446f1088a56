/*
 * Runs AES-256 in ECB or CBC mode through OpenSSL's EVP interface. The public functions choose
 * mode, direction and padding and end in runInto(), which checks the key and IV sizes, writes
 * behind an existing prefix and cuts the buffer to the true length. run() starts it on an empty
 * array and turns failure into none, while aes256CbcEncryptAppend() gives it the caller's array.
 * The single-block functions check the block size themselves, since runInto() would accept several
 * blocks.
 */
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
// The values are the ones EVP_CipherInit_ex2 expects for its direction argument.
enum class Direction { Decrypt = 0, Encrypt = 1 };

// Fetched once: an implicit fetch on every call would cost a provider lookup per payload.
const EVP_CIPHER* cipherFor(Mode mode) {
    // A failed fetch stays null for the rest of the process, and runInto then refuses each call in
    // that mode.
    static EVP_CIPHER* const ecb = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
    static EVP_CIPHER* const cbc = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    return mode == Mode::Ecb ? ecb : cbc;
}

const unsigned char* bytesOf(QByteArrayView view) {
    return reinterpret_cast<const unsigned char*>(view.data());
}

// Writes the result after the first `offset` bytes of `output`, which keeps them.
bool runInto(QByteArray& output, qsizetype offset, Mode mode, Direction direction,
             QByteArrayView key, QByteArrayView iv, QByteArrayView input, AesPadding padding) {
    const EVP_CIPHER* cipher = cipherFor(mode);
    if (cipher == nullptr || key.size() != kAes256KeySize ||
        (mode == Mode::Cbc && iv.size() != kAesBlockSize)) {
        return false;
    }
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx ||
        EVP_CipherInit_ex2(ctx.get(), cipher, bytesOf(key),
                           mode == Mode::Cbc ? bytesOf(iv) : nullptr, int(direction),
                           nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), padding == AesPadding::Pkcs7 ? 1 : 0) != 1) {
        return false;
    }
    // Reserves a spare block, as padding can add up to 16 bytes. With offset 5 and 20 bytes to
    // encrypt, the array grows to 41 and is cut to 5 + 32 = 37 at the end. The pointer is taken
    // afterwards because resize may move the data.
    output.resize(offset + input.size() + kAesBlockSize);
    auto* out = reinterpret_cast<unsigned char*>(output.data() + offset);
    int updated = 0;
    int finished = 0;
    // The final call is where bad padding or, without padding, an incomplete last block shows up.
    const bool ok =
        EVP_CipherUpdate(ctx.get(), out, &updated, bytesOf(input), int(input.size())) == 1 &&
        EVP_CipherFinal_ex(ctx.get(), out + updated, &finished) == 1;
    if (!ok) {
        // Wiped before truncating, which only shortens the array and could leave partly decrypted
        // text in memory.
        OPENSSL_cleanse(out, size_t(input.size() + kAesBlockSize));
        output.truncate(offset);
        return false;
    }
    output.truncate(offset + updated + finished);
    return true;
}

std::optional<QByteArray> run(Mode mode, Direction direction, QByteArrayView key, QByteArrayView iv,
                              QByteArrayView input, AesPadding padding) {
    QByteArray output;
    if (!runInto(output, 0, mode, direction, key, iv, input, padding)) {
        return std::nullopt;
    }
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

// The plain view must not point into out, because growing out may move its data.
bool aes256CbcEncryptAppend(QByteArray& out, QByteArrayView key, QByteArrayView iv,
                            QByteArrayView plain) {
    return runInto(out, out.size(), Mode::Cbc, Direction::Encrypt, key, iv, plain,
                   AesPadding::Pkcs7);
}

std::optional<QByteArray> aes256CbcDecrypt(QByteArrayView key, QByteArrayView iv,
                                           QByteArrayView cipherText, AesPadding padding) {
    return run(Mode::Cbc, Direction::Decrypt, key, iv, cipherText, padding);
}
