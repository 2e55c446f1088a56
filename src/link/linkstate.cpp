/*
 * Empties the per-request fields but spares the login while loginHeldForSend is set.
 */
#include "link/linkstate.h"

void LinkState::Reset() {
    patients.clear();
    bLoginOK = false;
    bErrorsOccurred = false;
    bAlreadyCallingEService = false;
    offset = 0;
    errMsg.clear();
    if (!loginHeldForSend) {
        loginName.clear();
        loginPw.clear();
    }
}
