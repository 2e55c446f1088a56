/*
 * Logs in again after a lost connection: it resets the link, forgets what belonged to the practice
 * and starts over by requesting the HalvoUID. Only the login name and password are deliberately
 * carried across the reset.
 */
#include "link/relogin.h"

#include "link/answersending.h"
#include "link/commandchannel.h"
#include "link/esconnect.h"
#include "link/linkcontext.h"
#include "link/linkenvironment.h"
#include "link/linkstate.h"
#include "link/login.h"
#include "link/questionnairecommands.h"
#include "link/session.h"
#include "platform/http/httpclient.h"

Relogin::Relogin(LinkContext& context) : context(context) {}

void Relogin::Start(bool showText) {
    LinkState& state = context.state;
    if (showText)
        emit context.link.progressShown(QStringLiteral(
            "Ein Verbindungsabbruch ist aufgetreten. Es wird versucht sich erneut anzumelden.."));
    // Copied before ResetState and written back after it, so that they survive whatever the reset
    // clears.
    const QString loginName = state.loginName;
    const QString loginPw = state.loginPw;
    context.link.ResetState();
    state.loginName = loginName;
    state.loginPw = loginPw;
    state.halvoUid.clear();
    state.sessionID.clear();
    state.sessionKey.clear();
    state.startSessionConnection = false;
    ForgetPractice();
    // The new number may lead to another endpoint; no connection of the old one is reused.
    context.http.clearConnections();
    context.link.Channel().NoteSessionState();
    // Comes last, because the new request must start from emptied session fields and without old
    // connections.
    context.link.Session().GetHalvoUID(context.environment.GetTrelvoID());
}

void Relogin::ForgetPractice() {
    ESConnect& link = context.link;
    context.state.uiLoaded = false;
    link.Login().ForgetTenants();
    link.Sending().Forget();
    link.Questionnaires().ForgetTexts();
    // The getters are read after ForgetTenants, so the signal carries the state that it left.
    emit link.tenantsChanged(link.Login().GetTenants(), link.Login().GetSelectedTenant());
    emit link.loginScreenDue();
    emit link.practiceForgotten();
}
