/*
 * Hashes in one call through OpenSSL's EVP interface and returns an empty array, not a partial
 * digest, on failure.
 */
#include "platform/crypto/sha256.h"

#include <openssl/evp.h>

QByteArray sha256(QByteArrayView bytes) {
    QByteArray digest(32, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), size_t(bytes.size()),
                   reinterpret_cast<unsigned char*>(digest.data()), &length, EVP_sha256(),
                   nullptr) != 1 ||
        length != 32) {
        return {};
    }
    return digest;
}
