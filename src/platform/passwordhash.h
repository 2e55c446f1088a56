#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

// Salted, slow password hashes in a self-describing text record, so that the parameters can
// be raised later without breaking stored records:
//   $scrypt$ln=17,r=8,p=1$<salt>$<hash>        (scrypt, N = 2^ln)
//   $pbkdf2-sha256$i=600000$<salt>$<hash>      (PBKDF2-HMAC-SHA256)
// Salt and hash are Base64 without padding. New records use scrypt.
class PasswordHash {
public:
    struct ScryptParams {
        int logN = 17;
        int r = 8;
        int p = 1;
    };

    static Result<QString> create(const QString& password);
    static Result<QString> create(const QString& password, const ScryptParams& params);
    // Constant-time comparison of the candidate's hash with the record's; false for a record
    // that cannot be read.
    static bool verify(const QString& record, const QString& candidate);
};
