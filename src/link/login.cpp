// The login part of the link: the tenant list and the practice server's login.
#include "link/commandtexts.h"
#include "link/esconnect.h"
#include "link/linkenvironment.h"
#include "link/tenantlist.h"
#include "platform/logging.h"
#include "settings/messageoverlay.h"

#include <QComboBox>

void ESConnect::SetMandantDropDown(const nlohmann::ordered_json& obj) {
    QComboBox* dropDown = parts.mandantDropDown;
    const TenantList tenants = TenantList::parse(obj);
    archivieren = tenants.archivieren;
    pdfspeichern = tenants.pdfspeichern;
    tenantListRead = true;
    if (!dropDown) {
        qCWarning(lcLink) << "no tenant dropdown to fill";
        return;
    }
    dropDown->clear();
    dropDown->addItems(tenants.options);
    // Through 1 to 0, so that listeners see a change and the first tenant is shown.
    if (dropDown->count() > 1)
        dropDown->setCurrentIndex(1);
    if (dropDown->count() > 0)
        dropDown->setCurrentIndex(0);
    LinkEnvironment& env = *parts.environment;
    if (env.hasSetting("SelectedMandant") && dropDown->count() > 0)
        dropDown->setCurrentIndex(std::clamp(env.intSetting("SelectedMandant"), 0,
                                             static_cast<int>(dropDown->count()) - 1));
}

void ESConnect::DoLogin(const QString& loginName, const QString& pw) {
    if (state.bAlreadyCallingEService)
        return;
    parts.overlay->SetText(parts.environment->GetLStr("loginkorvi"), false);
    state.loginPw = pw;
    SendCommand(CommandTexts::login(state.sessionID, loginName, pw),
                [this](const QByteArray& r) { ReadGetLoginResponse(r); });
}

void ESConnect::ReadGetLoginResponse(const QByteArray& r) {
    ReadAnswer(r, [this](const nlohmann::ordered_json&) { OnLoginAccepted(); });
}

void ESConnect::OnLoginAccepted() {
    LinkEnvironment& env = *parts.environment;
    state.bLoginOK = true;
    env.SetKorviLoginOk();
    QComboBox* dropDown = parts.mandantDropDown;
    mandantdropdownnr = dropDown ? dropDown->currentIndex() : 0;
    callHook(parts.hooks.GoForward);
    if (env.hasKorviLoginPW())
        env.SetKorviLoginPW(state.loginPw);
    const std::optional<QString> number =
        TenantList::mdidFromCaption(dropDown ? dropDown->currentText() : QString());
    if (number)
        mdid = *number;
    else
        qCWarning(lcLink) << "login without a tenant: no tenant number";
    callHook(parts.hooks.InitSendButton);
    if (parts.overlay->IsOpen())
        parts.overlay->CloseFortschrittText();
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
