// Generations of the requests after the login, and the check of the staff password.
#include "link/esconnect.h"
#include "platform/crypto/sha256.h"
#include "platform/logging.h"

#include <openssl/crypto.h>

void ESConnect::NewGeneration() {
    ++generation;
    state.bAlreadyCallingEService = false;
}

void ESConnect::BackToAnamAuswahl() {
    NewGeneration();
}

// Reset clears the busy flag while a request may still be under way; its answer must not act
// on whatever the screens show by then.
Transport::CallReadResponse ESConnect::OfThisGeneration(const char* what,
                                                        Transport::CallReadResponse reader) {
    return [this, what, sentIn = generation, reader = std::move(reader)](const QByteArray& r) {
        if (sentIn != generation) {
            qCInfo(lcLink) << "answer of" << what << "from before a reset: dropped";
            return;
        }
        reader(r);
    };
}

// Digests of equal length, compared without an early exit: the time says nothing about how
// much of the password was right.
bool ESConnect::StaffPasswordMatches(const QString& candidate) const {
    if (!state.bLoginOK || state.loginPw.isEmpty())
        return false;
    const QByteArray expected = sha256(state.loginPw.toUtf8());
    const QByteArray given = sha256(candidate.toUtf8());
    return expected.size() == given.size() &&
           CRYPTO_memcmp(expected.constData(), given.constData(), size_t(expected.size())) == 0;
}
