#pragma once

#include <QString>

// Staff passwords of the sim's database, kept as salted PBKDF2-HMAC-SHA256:
//   "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>"
namespace PasswordHash {

inline constexpr int kDefaultIterations = 60000;

// An empty text when the random source or the key derivation fails.
QString create(const QString& password, int iterations = kDefaultIterations);
// False for any stored text that is not of the form above.
bool verify(const QString& password, const QString& stored);

}  // namespace PasswordHash
