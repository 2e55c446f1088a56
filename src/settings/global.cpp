/*
 * Resolves the class-level calls to the one Global held by the current AppRegistry and passes them
 * on to the settings store, the credential store or the text tables. Plain settings travel through
 * Settings(), a short-lived KeyedSettings around the store. The typed accessors hand GetSetting or
 * SetSetting as a function pointer to SettingRules, while the value under korvipw goes through the
 * credential store alone. The tables start empty, so setLang has to run before GetLStr and
 * GetLMStr can find a text.
 */
#include "settings/global.h"

#include "platform/appregistry.h"
#include "platform/credentialstore.h"
#include "platform/devicelocale.h"
#include "platform/logging.h"
#include "platform/settingsstore.h"
#include "platform/softassert.h"
#include "platform/ui/look/htmlcolor.h"
#include "settings/settingrules.h"
#include "settings/settingskeys.h"

#include <QWidget>

// The store pointers are kept even when registration is refused below; such an object can still be
// read directly, but the class-level calls do not reach it.
Global::Global(SettingsStore* settings, CredentialStore* credentials, QObject* parent)
    : QObject(parent), settingsStore_(settings), credentialStore_(credentials) {
    setObjectName(QStringLiteral("Global"));
    AppRegistry* current = AppRegistry::current();
    // The root creates its registry first; one Global per app.
    if (!SOFT_ASSERT(current) || !SOFT_ASSERT(!current->get<Global>())) {
        // Leaving here keeps `registry` null, so the destructor of a refused second Global does
        // not touch the registry entry of the first.
        return;
    }
    current->put(this);
    registry = current;
}

// `registry` is a QPointer and turns null if the AppRegistry is destroyed first; the test then
// skips the removal.
Global::~Global() {
    if (registry) {
        registry->remove(this);
    }
}

Global* Global::Instance() {
    return AppRegistry::find<Global>();
}

bool Global::isRegistered() const {
    return registry && registry->get<Global>() == this;
}

Global* Global::registered() {
    Global* global = Instance();
    SOFT_ASSERT(global);
    return global;
}

// The second assertion is limited to a Global that has no store. When the Global itself is
// missing, registered() has already reported it, and one mistake is logged once.
SettingsStore* Global::store() {
    Global* global = registered();
    SettingsStore* store = global ? global->settingsStore_ : nullptr;
    SOFT_ASSERT(!global || store);
    return store;
}

CredentialStore* Global::credentials() {
    Global* global = registered();
    CredentialStore* store = global ? global->credentialStore_ : nullptr;
    SOFT_ASSERT(!global || store);
    return store;
}

// The quiet counterpart of store(): it asks Instance() rather than registered(), so a missing
// Global or store gives nullptr without a log entry.
SettingsStore* Global::settingsStore() {
    Global* global = Instance();
    return global ? global->settingsStore_ : nullptr;
}

CredentialStore* Global::credentialStore() {
    Global* global = Instance();
    return global ? global->credentialStore_ : nullptr;
}

KeyedSettings Global::Settings() {
    return KeyedSettings(store());
}

QString Global::GetSetting(const QString& key) {
    return Settings().Get(key);
}

void Global::SetSetting(const QString& key, const QString& value) {
    Settings().Set(key, value);
}

QString Global::GetTrelvoID() {
    return SettingRules::GetTrelvoID(&GetSetting);
}

void Global::SetTrelvoID(const QString& id) {
    SettingRules::SetTrelvoID(&SetSetting, id);
}

QString Global::GetKorviLoginPW() {
    CredentialStore* store = credentials();
    return store ? store->get(SettingsKeys::korvipw) : QString();
}

void Global::SetKorviLoginPW(const QString& pw) {
    if (CredentialStore* store = credentials()) {
        store->set(SettingsKeys::korvipw, pw);
    }
}

// The comparison is left to the credential store, since GetKorviLoginPW returns a hash record that
// a typed password would not equal. Without a store no candidate matches.
bool Global::KorviLoginPWMatches(const QString& candidate) {
    CredentialStore* store = credentials();
    return store && store->Matches(SettingsKeys::korvipw, candidate);
}

void Global::SetKorviLoginOk() {
    SettingRules::SetKorviLoginOk(&SetSetting);
}

bool Global::GetKorviLoginOk() {
    return SettingRules::GetKorviLoginOk(&GetSetting);
}

void Global::SetShowKorviConnect(bool bShow) {
    SettingRules::SetShowKorviConnect(&SetSetting, bShow);
}

bool Global::GetShowKorviConnect() {
    return SettingRules::GetShowKorviConnect(&GetSetting);
}

bool Global::ToggleSignature() {
    return SettingRules::ToggleSignature(&GetSetting);
}

bool Global::GetFarbuebernahme() {
    return SettingRules::GetFarbuebernahme(&GetSetting);
}

bool Global::WasUIColored() {
    return SettingRules::WasUIColored(&GetSetting);
}

QColor Global::GetPraxColor() {
    // Alpha comes last in HTML notation; the one reader of it is HtmlColor.
    const QColor color = HtmlColor::parseOrFailure(GetSetting(SettingsKeys::praxColor));
    // The parser's result replaces the old praxColor even when the setting is empty or unreadable,
    // so member and return value agree.
    if (Global* global = registered()) {
        global->praxColor = color;
    }
    return color;
}

void Global::RegisterSendButton(QWidget* button) {
    if (Global* global = registered()) {
        global->sendButton = button;
    }
}

// sendButton is a QPointer, so a deleted button reads as not enabled, as does one never
// registered.
bool Global::GetSendButtonStatus() {
    Global* global = registered();
    return global && global->sendButton && global->sendButton->isEnabled();
}

// Both tables are set to English first and replaced only for German, so English serves every other
// language. The code is compared whole and by case: "de" selects German, "fr" keeps English.
void Global::setLang(const Lang& lang) {
    Global* global = registered();
    if (!global) {
        return;
    }
    global->languageMain = lang.languageMainEN;
    global->languageMessage = lang.languageMessageEN;
    const QString language = DeviceLocale::languageCode();
    if (language == QLatin1String("German") || language == QLatin1String("de")) {
        global->languageMain = lang.languageMainDE;
        global->languageMessage = lang.languageMessageDE;
    }
}

QString Global::GetLStr(const QString& key) {
    Global* global = registered();
    return global ? global->languageMain.value(key) : QString();
}

// Cuts tabs off the end only: "ab\t\t" has size 4, `end` steps back to 2 and "ab" remains. Tabs
// inside the text stay, and a text of nothing but tabs becomes empty.
QString Global::GetLMStr(const QString& key) {
    Global* global = registered();
    QString text = global ? global->languageMessage.value(key) : QString();
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char('\t')) {
        --end;
    }
    text.truncate(end);
    return text;
}

QString Global::GetLCStr(const QString& key) {
    Global* global = registered();
    return global ? global->languageCategory.value(key) : QString();
}
