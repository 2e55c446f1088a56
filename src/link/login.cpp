// The login part of the link: the tenant list and the practice server's login.
#include "link/commandtexts.h"
#include "link/esconnect.h"
#include "link/linkenvironment.h"
#include "link/tenantlist.h"
#include "platform/logging.h"
#include "settings/settingskeys.h"

#include <algorithm>

void ESConnect::SetMandantDropDown(const nlohmann::ordered_json& obj) {
    TenantList list = TenantList::parse(obj);
    tenants = std::move(list.tenants);
    archivieren = std::move(list.archivieren);
    pdfspeichern = std::move(list.pdfspeichern);
    tenantListRead = true;
    selectedTenant = tenants.isEmpty() ? -1 : 0;
    LinkEnvironment& env = *parts.environment;
    // A stored choice outside a list that has become shorter is brought into range.
    if (env.hasSetting(SettingsKeys::selectedMandant) && !tenants.isEmpty())
        selectedTenant = std::clamp(env.intSetting(SettingsKeys::selectedMandant), 0,
                                    static_cast<int>(tenants.size()) - 1);
    emit tenantsChanged(tenants, selectedTenant);
}

void ESConnect::DoLogin(const QString& loginName, const QString& pw) {
    if (state.bAlreadyCallingEService)
        return;
    emit progressShown(parts.environment->GetLStr("loginkorvi"));
    state.loginPw = pw;
    loginSent = loginName;
    SendCommand(CommandTexts::login(state.sessionID, loginName, pw),
                OfThisGeneration("login", [this](const QByteArray& r) { ReadGetLoginResponse(r); }),
                FailureOfThisGeneration("login"));
}

void ESConnect::ReadGetLoginResponse(const QByteArray& r) {
    bool accepted = false;
    ReadAnswer(r, [&](const nlohmann::ordered_json&) {
        accepted = true;
        OnLoginAccepted();
    });
    if (!accepted)
        emit loginRefused(state.errMsg);
}

void ESConnect::OnLoginAccepted() {
    LinkEnvironment& env = *parts.environment;
    state.bLoginOK = true;
    if (!staffLogin.Keep(loginSent, state.loginPw))
        qCWarning(lcLink) << "the staff login could not be kept for the form";
    env.SetKorviLoginOk();
    mandantdropdownnr = selectedTenant;
    // The tenant number is data of the chosen tenant; those who go on may need it at once.
    const bool chosen = selectedTenant >= 0 && selectedTenant < tenants.size();
    const std::optional<QString> number =
        chosen ? TenantList::mdidFromCaption(tenants[selectedTenant].caption()) : std::nullopt;
    if (number)
        mdid = *number;
    else
        qCWarning(lcLink) << "login without a tenant: no tenant number";
    emit loginAccepted(loginSent, mdid);
    if (env.hasKorviLoginPW())
        env.SetKorviLoginPW(state.loginPw);
    callHook(parts.hooks.InitSendButton);
    emit progressEnded();
}

bool ESConnect::GetArchivieren() const {
    if (!tenantListRead || mandantdropdownnr < 0 ||
        static_cast<size_t>(mandantdropdownnr) >= archivieren.size())
        return false;
    return archivieren[mandantdropdownnr];
}

bool ESConnect::GetPDFSichern() const {
    if (!tenantListRead || mandantdropdownnr < 0 ||
        static_cast<size_t>(mandantdropdownnr) >= pdfspeichern.size())
        return false;
    return pdfspeichern[mandantdropdownnr];
}
