/*
 * Turns the practice server's tenant list into a choice and carries a staff login from the request
 * to its accepted or refused answer. DoLogin sends the command with callbacks tied to the current
 * generation, ReadGetLoginResponse sorts the answer, and OnLoginAccepted fixes the tenant in use.
 * The list has to be read before the login, since the tenant number comes from the chosen tenant's
 * caption.
 */
#include "link/login.h"

#include "link/commandchannel.h"
#include "link/commandtexts.h"
#include "link/esconnect.h"
#include "link/linkcontext.h"
#include "link/linkenvironment.h"
#include "link/linkstate.h"
#include "link/logging.h"
#include "link/requestgeneration.h"
#include "settings/settingskeys.h"

#include <algorithm>

Login::Login(LinkContext& context) : context(context) {}

void Login::SetMandantDropDown(const nlohmann::ordered_json& obj) {
    TenantList list = TenantList::parse(obj);
    // The flag lists are read with a tenant's index, so all three lists are replaced together.
    tenants = std::move(list.tenants);
    archivieren = std::move(list.archivieren);
    pdfspeichern = std::move(list.pdfspeichern);
    tenantListRead = true;
    // With three tenants a stored 5 becomes 2 and a stored -4 becomes 0. An empty list stays at -1
    // and skips the clamp, whose upper bound would fall below its lower one.
    selectedTenant = tenants.isEmpty() ? -1 : 0;
    LinkEnvironment& env = context.environment;
    // A stored choice outside a list that has become shorter is brought into range.
    if (env.hasSetting(SettingsKeys::selectedMandant) && !tenants.isEmpty())
        selectedTenant = std::clamp(env.intSetting(SettingsKeys::selectedMandant), 0,
                                    static_cast<int>(tenants.size()) - 1);
    emit context.link.tenantsChanged(tenants, selectedTenant);
}

void Login::RememberLogin(const QString& loginName, const QString& pw) {
    context.state.loginName = loginName;
    context.state.loginPw = pw;
}

void Login::DoLogin(const QString& loginName, const QString& pw) {
    LinkState& state = context.state;
    if (state.bAlreadyCallingEService)
        return;
    CommandChannel& channel = context.link.Channel();
    RequestGeneration& generations = context.link.Generations();
    emit context.link.progressShown(channel.Text("loginkorvi"));
    // Password and user name wait here and in loginSent, because OnLoginAccepted takes them from
    // there when the answer arrives.
    state.loginPw = pw;
    loginSent = loginName;
    channel.SendCommand(CommandTexts::login(state.sessionID, loginName, pw),
                        generations.OfThisGeneration(
                            "login", [this](const QByteArray& r) { ReadGetLoginResponse(r); }),
                        generations.FailureOfThisGeneration("login"));
}

void Login::ReadGetLoginResponse(const QByteArray& r) {
    // Captured by reference, so the check below relies on ReadAnswer running the handler before it
    // returns.
    bool accepted = false;
    context.link.Channel().ReadAnswer(r, [&](const nlohmann::ordered_json&) {
        accepted = true;
        OnLoginAccepted();
    });
    if (!accepted)
        emit context.link.loginRefused(context.state.errMsg);
}

void Login::OnLoginAccepted() {
    LinkEnvironment& env = context.environment;
    LinkState& state = context.state;
    state.bLoginOK = true;
    if (!staffLogin.Keep(loginSent, state.loginPw))
        qCWarning(lcLink) << "the staff login could not be kept for the form";
    env.SetKorviLoginOk();
    // Fixes the tenant for the archive and PDF flags; a later SelectTenant affects only the next
    // login.
    mandantdropdownnr = selectedTenant;
    // The tenant number is data of the chosen tenant; those who go on may need it at once.
    const bool chosen = selectedTenant >= 0 && selectedTenant < tenants.size();
    const std::optional<QString> number =
        chosen ? TenantList::mdidFromCaption(tenants[selectedTenant].caption()) : std::nullopt;
    if (number)
        mdid = *number;
    else
        qCWarning(lcLink) << "login without a tenant: no tenant number";
    emit context.link.loginAccepted(loginSent, mdid, chosen ? tenants[selectedTenant] : Tenant());
    // Replaces a stored password but never creates the first one.
    if (env.hasKorviLoginPW())
        env.SetKorviLoginPW(state.loginPw);
    emit context.link.progressEnded();
}

bool Login::GetLoggedIn() const {
    return context.state.bLoginOK;
}

bool Login::TenantFlag(const std::vector<bool>& flags) const {
    // An index outside the flags counts as not set: with two flags, -1 and 2 both give false.
    // Before the first accepted login the index is 0, so the first tenant's flag answers.
    if (!tenantListRead || mandantdropdownnr < 0 ||
        static_cast<size_t>(mandantdropdownnr) >= flags.size())
        return false;
    return flags[mandantdropdownnr];
}

bool Login::GetArchivieren() const {
    return TenantFlag(archivieren);
}

bool Login::GetPDFSichern() const {
    return TenantFlag(pdfspeichern);
}

bool Login::StaffPasswordMatches(const QString& candidate) const {
    return staffLogin.Matches(candidate);
}

// Leaves the login name and password in LinkState untouched and emits no signal.
void Login::ForgetTenants() {
    tenants.clear();
    selectedTenant = -1;
    mdid.clear();
    archivieren.clear();
    pdfspeichern.clear();
    tenantListRead = false;
    mandantdropdownnr = 0;
    staffLogin.Forget();
}
