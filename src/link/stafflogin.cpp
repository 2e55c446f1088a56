/*
 * Keeps a login name with a salted SHA-256 digest of its password and checks later entries against
 * that digest. digestOf reads the salt member, so Keep has to store the salt before it computes
 * the digest.
 */
#include "link/stafflogin.h"

#include "platform/crypto/securerandom.h"
#include "platform/crypto/sha256.h"

#include <openssl/crypto.h>

bool StaffLogin::Keep(const QString& name, const QString& password) {
    // Runs first, so a failed Keep leaves no earlier login behind.
    Forget();
    if (password.isEmpty())
        return false;
    const std::optional<QByteArray> drawn = SecureRandom().bytes(16);
    if (!drawn)
        return false;
    salt = *drawn;
    loginName = name;
    digest = digestOf(password);
    return true;
}

void StaffLogin::Forget() {
    loginName.clear();
    salt.fill('\0');
    salt.clear();
    digest.fill('\0');
    digest.clear();
}

bool StaffLogin::Matches(const QString& candidate) const {
    if (!IsKept())
        return false;
    const QByteArray given = digestOf(candidate);
    // CRYPTO_memcmp reads the same length from both buffers, so the sizes must agree first.
    return given.size() == digest.size() &&
           CRYPTO_memcmp(given.constData(), digest.constData(), size_t(digest.size())) == 0;
}

QByteArray StaffLogin::digestOf(const QString& password) const {
    return sha256(salt + password.toUtf8());
}
