#include "link/esconnect.h"
#include "link/linkenvironment.h"

void ESConnect::Relogin(bool showText) {
    if (showText)
        emit progressShown(QStringLiteral(
            "Ein Verbindungsabbruch ist aufgetreten. Es wird versucht sich erneut anzumelden.."));
    const QString loginName = state.loginName;
    const QString loginPw = state.loginPw;
    ResetState();
    state.loginName = loginName;
    state.loginPw = loginPw;
    state.halvoUid.clear();
    state.sessionID.clear();
    state.sessionKey.clear();
    startSessionConnection = false;
    ForgetPractice();
    // The new number may lead to another endpoint; no connection of the old one is reused.
    http->clearConnections();
    NoteSessionState();
    GetHalvoUID(parts.environment->GetTrelvoID());
}

// A form, a patient or a tenant of the practice left must never reach the next one.
void ESConnect::ForgetPractice() {
    state.uiLoaded = false;
    tenants.clear();
    selectedTenant = -1;
    mdid.clear();
    archivieren.clear();
    pdfspeichern.clear();
    tenantListRead = false;
    mandantdropdownnr = 0;
    sendLoginName.clear();
    sendLoginPw.clear();
    sendReloginDue = false;
    sendCheck = {};
    formLoaded.reset();
    staffLogin.Forget();
    praxEinleitungText.clear();
    praxAbschlussText.clear();
    emit tenantsChanged(tenants, selectedTenant);
    callHook(parts.hooks.ShowLoginScreen);
    callHook(parts.hooks.ForgetPractice);
}
