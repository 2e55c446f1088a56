/*
 * Fills a new array from RAND_bytes; a count of 0 gives an empty array without asking the
 * generator.
 */
#include "platform/crypto/securerandom.h"

#include <openssl/rand.h>

std::optional<QByteArray> SecureRandom::bytes(qsizetype count) {
    QByteArray out(count, Qt::Uninitialized);
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), int(count)) != 1) {
        return std::nullopt;
    }
    return out;
}
