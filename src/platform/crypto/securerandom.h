#pragma once

#include <QByteArray>

#include <optional>

// Cryptographically secure random bytes from OpenSSL's seeded generator.
class SecureRandom {
public:
    // None only when the generator cannot be seeded: callers must not fall back to
    // anything weaker.
    std::optional<QByteArray> bytes(qsizetype count);
};
