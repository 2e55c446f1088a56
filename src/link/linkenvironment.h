#pragma once

#include "settings/settingrules.h"
#include "settings/startupdefaults.h"

#include <QString>

// What the link reads and writes outside itself: the settings store, the protected
// credential store and the text tables. The app's implementation goes through Global.
class LinkEnvironment {
public:
    virtual ~LinkEnvironment() = default;

    virtual QString setting(const QString& key) const = 0;
    virtual void setSetting(const QString& key, const QString& value) = 0;
    virtual bool hasSetting(const QString& key) const = 0;
    virtual int intSetting(const QString& key) const = 0;

    // The typed settings, by the same rules as Global's (SettingRules) over this
    // environment's settings.
    QString GetTrelvoID() const { return SettingRules::GetTrelvoID(reader()); }
    bool GetFarbuebernahme() const { return SettingRules::GetFarbuebernahme(reader()); }
    bool WasUIColored() const { return SettingRules::WasUIColored(reader()); }
    void SetKorviLoginOk() { SettingRules::SetKorviLoginOk(writer()); }
    // Parses "PraxColor" into the process-wide practice colour, where there is one.
    virtual void GetPraxColor() = 0;

    // Only presence is asked: the stored passwords are hashes.
    virtual bool hasKorviLoginPW() const = 0;
    virtual void SetKorviLoginPW(const QString& pw) = 0;
    virtual bool hasOptionPassword() const = 0;

    // The most hits one patient search asks for.
    virtual int SearchMaxCount() const { return 50; }

    virtual QString GetLStr(const QString& key) const = 0;
    virtual QString GetLMStr(const QString& key) const = 0;

    // The start-up rules of the settings (StartupDefaults) over this environment.
    bool PrintLayoutSelected() const { return StartupDefaults::printLayoutSelected(reader()); }
    void WriteStartupDefaults(const StartupDefaults::Hooks& hooks) {
        StartupDefaults::writeDefaults(reader(), writer(), hooks);
    }

private:
    SettingRules::Read reader() const {
        return [this](const QString& key) { return setting(key); };
    }
    SettingRules::Write writer() {
        return [this](const QString& key, const QString& value) { setSetting(key, value); };
    }
};
