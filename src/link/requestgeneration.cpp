// Generations of the requests after the login, and the check of the staff password.
#include "link/esconnect.h"
#include "platform/logging.h"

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

Transport::CallTransferFailed ESConnect::FailureOfThisGeneration(
    const char* what, Transport::CallTransferFailed first) {
    return [this, what, sentIn = generation, first = std::move(first)](bool bodySent) {
        if (sentIn != generation) {
            qCInfo(lcLink) << "transfer failure of" << what << "from before a reset: logged only";
            return;
        }
        if (first)
            first(bodySent);
        OnTransferFailed();
    };
}

bool ESConnect::StaffPasswordMatches(const QString& candidate) const {
    return staffLogin.Matches(candidate);
}
