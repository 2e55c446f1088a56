/*
 * Translates between stored texts and typed values, reaching the store only through the functions
 * passed in and keeping no state. Two spellings of yes are in use, "1" and "true", so a reader
 * must match the one its key is stored with.
 */
#include "settings/settingrules.h"

#include "settings/settingskeys.h"

namespace {

constexpr QLatin1String kTrue{"true"};
constexpr QLatin1String kFalse{"false"};
constexpr QLatin1String kOne{"1"};
constexpr QLatin1String kZero{"0"};

}  // namespace

QString SettingRules::GetTrelvoID(const Read& read) {
    return read(SettingsKeys::trelvoid);
}

void SettingRules::SetTrelvoID(const Write& write, const QString& id) {
    write(SettingsKeys::trelvoid, id);
}

bool SettingRules::GetKorviLoginOk(const Read& read) {
    // Only "1" counts: an empty text, "0" or "true" reads as false.
    return read(SettingsKeys::korviok) == kOne;
}

void SettingRules::SetKorviLoginOk(const Write& write) {
    write(SettingsKeys::korviok, kOne);
}

bool SettingRules::GetShowKorviConnect(const Read& read) {
    return read(SettingsKeys::showKorviConnect) == kOne;
}

void SettingRules::SetShowKorviConnect(const Write& write, bool bShow) {
    write(SettingsKeys::showKorviConnect, bShow ? kOne : kZero);
}

bool SettingRules::ToggleSignature(const Read& read) {
    return read(SettingsKeys::signature) == kTrue;
}

bool SettingRules::GetFarbuebernahme(const Read& read) {
    return read(SettingsKeys::farbuebernahme) == kTrue;
}

bool SettingRules::WasUIColored(const Read& read) {
    const QString value = read(SettingsKeys::uiColored);
    // Here an unexpected text counts as yes: "0" or "False" gives true.
    return !value.isEmpty() && value != kFalse;
}
