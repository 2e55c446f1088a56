#include "settings/global.h"

#include "platform/credentialstore.h"
#include "platform/devicelocale.h"
#include "platform/logging.h"
#include "platform/settingsstore.h"
#include "platform/softassert.h"
#include "platform/ui/htmlcolor.h"

#include <QRegularExpression>
#include <QWidget>

namespace {

struct Installed {
    SettingsStore* settings = nullptr;
    CredentialStore* credentials = nullptr;
    QPointer<QWidget> sendButton;
    QPointer<Global> instance;
};

Installed& installed() {
    static Installed state;
    return state;
}

SettingsStore* settings() {
    SettingsStore* store = installed().settings;
    SOFT_ASSERT(store);
    return store;
}

CredentialStore* credentials() {
    CredentialStore* store = installed().credentials;
    SOFT_ASSERT(store);
    return store;
}

const QString kKorviPassword = QStringLiteral("korvipw");

}  // namespace

Global::Global() {
    setObjectName(QStringLiteral("Global"));
}

void Global::resetValues() {
    searchMaxCount = 50;
    signatureOn = false;
    praxColor = QColor(0, 0, 0, 0);
    languageMain.clear();
    languageMessage.clear();
    languageCategory.clear();
}

void Global::install(SettingsStore* settings, CredentialStore* credentials) {
    installed().settings = settings;
    installed().credentials = credentials;
    resetValues();
}

void Global::uninstall() {
    Installed& state = installed();
    state.settings = nullptr;
    state.credentials = nullptr;
    state.sendButton.clear();
    delete state.instance.data();
    state.instance.clear();
    resetValues();
}

SettingsStore* Global::settingsStore() {
    return installed().settings;
}

CredentialStore* Global::credentialStore() {
    return installed().credentials;
}

QString Global::GetSetting(const QString& key) {
    SettingsStore* store = settings();
    return store ? store->get(key) : QString();
}

void Global::SetSetting(const QString& key, const QString& value) {
    if (SettingsStore* store = settings()) {
        store->set(key, value);
    }
}

void Global::RemoveSetting(const QString& key) {
    if (SettingsStore* store = settings()) {
        store->remove(key);
    }
}

bool Global::HasSetting(const QString& key) {
    SettingsStore* store = settings();
    return store && store->has(key);
}

int Global::GetSettingInt(const QString& key) {
    SettingsStore* store = settings();
    return store ? store->getInt(key) : 0;
}

void Global::SetSettingInt(const QString& key, int value) {
    if (SettingsStore* store = settings()) {
        store->setInt(key, value);
    }
}

QString Global::GetTrelvoID() {
    return GetSetting(QStringLiteral("trelvoid"));
}

void Global::SetTrelvoID(const QString& id) {
    SetSetting(QStringLiteral("trelvoid"), id);
}

QString Global::GetKorviLoginPW() {
    CredentialStore* store = credentials();
    return store ? store->get(kKorviPassword) : QString();
}

void Global::SetKorviLoginPW(const QString& pw) {
    if (CredentialStore* store = credentials()) {
        store->set(kKorviPassword, pw);
    }
}

bool Global::KorviLoginPWMatches(const QString& candidate) {
    CredentialStore* store = credentials();
    return store && store->Matches(kKorviPassword, candidate);
}

void Global::SetKorviLoginOk() {
    SetSetting(QStringLiteral("korviok"), QStringLiteral("1"));
}

bool Global::GetKorviLoginOk() {
    return GetSetting(QStringLiteral("korviok")) == QLatin1String("1");
}

void Global::SetShowKorviConnect(bool bShow) {
    SetSetting(QStringLiteral("showKorviConnect"),
               bShow ? QStringLiteral("1") : QStringLiteral("0"));
}

bool Global::GetShowKorviConnect() {
    return GetSetting(QStringLiteral("showKorviConnect")) == QLatin1String("1");
}

bool Global::ToggleSignature() {
    return GetSetting(QStringLiteral("signature")) == QLatin1String("true");
}

bool Global::GetFarbuebernahme() {
    return GetSetting(QStringLiteral("farbuebernahme")) == QLatin1String("true");
}

bool Global::WasUIColored() {
    const QString value = GetSetting(QStringLiteral("uiColored"));
    return !value.isEmpty() && value != QLatin1String("false");
}

// Alpha comes last in HTML notation; the one reader of it is HtmlColor.
QColor Global::ParseHtmlColor(const QString& text) {
    return HtmlColor::parseOrFailure(text);
}

QColor Global::GetPraxColor() {
    praxColor = ParseHtmlColor(GetSetting(QStringLiteral("PraxColor")));
    return praxColor;
}

void Global::RegisterSendButton(QWidget* button) {
    installed().sendButton = button;
}

bool Global::GetSendButtonStatus() {
    const QPointer<QWidget>& button = installed().sendButton;
    return button && button->isEnabled();
}

Global* Global::Instance() {
    Installed& state = installed();
    if (!state.instance) {
        state.instance = new Global;
    }
    return state.instance.data();
}

bool Global::ApplyStartupDefaults(const StartupHooks& hooks) {
    return StartupDefaults::apply(
        [](const QString& key) { return GetSetting(key); },
        [](const QString& key, const QString& value) { SetSetting(key, value); }, hooks);
}

void Global::setLang(const Lang& lang) {
    languageMain = lang.languageMainEN;
    languageMessage = lang.languageMessageEN;
    const QString language = DeviceLocale::languageCode();
    if (language == QLatin1String("German") || language == QLatin1String("de")) {
        languageMain = lang.languageMainDE;
        languageMessage = lang.languageMessageDE;
    }
}

QString Global::GetLStr(const QString& key) {
    return languageMain.value(key);
}

QString Global::GetLMStr(const QString& key) {
    QString text = languageMessage.value(key);
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char('\t')) {
        --end;
    }
    text.truncate(end);
    return text;
}

QString Global::GetLCStr(const QString& key) {
    return languageCategory.value(key);
}
