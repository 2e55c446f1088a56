/*
 * Passes the link's requests for settings, credentials and texts on to Global and keeps no state
 * of its own, so each call sees what Global holds at that moment.
 */
#include "app/globalenvironment.h"

#include "platform/credentialstore.h"
#include "settings/global.h"
#include "settings/settingskeys.h"

QString GlobalEnvironment::setting(const QString& key) const {
    return Global::Settings().Get(key);
}

void GlobalEnvironment::setSetting(const QString& key, const QString& value) {
    Global::Settings().Set(key, value);
}

bool GlobalEnvironment::hasSetting(const QString& key) const {
    return Global::Settings().Has(key);
}

int GlobalEnvironment::intSetting(const QString& key) const {
    return Global::Settings().GetInt(key);
}

void GlobalEnvironment::GetPraxColor() {
    Global::GetPraxColor();
}

bool GlobalEnvironment::hasKorviLoginPW() const {
    // Tells only whether a password is there; the text itself is not handed to the link.
    return !Global::GetKorviLoginPW().isEmpty();
}

void GlobalEnvironment::SetKorviLoginPW(const QString& pw) {
    Global::SetKorviLoginPW(pw);
}

bool GlobalEnvironment::hasOptionPassword() const {
    // Without a credential store the answer is that no option password is set.
    const CredentialStore* credentials = Global::credentialStore();
    return credentials && credentials->has(SettingsKeys::optionpassword);
}

QString GlobalEnvironment::GetLStr(const QString& key) const {
    return Global::GetLStr(key);
}

QString GlobalEnvironment::GetLMStr(const QString& key) const {
    return Global::GetLMStr(key);
}

int GlobalEnvironment::SearchMaxCount() const {
    // Before a Global is registered, the base class supplies the limit.
    const Global* global = Global::Instance();
    return global ? global->searchMaxCount : LinkEnvironment::SearchMaxCount();
}
