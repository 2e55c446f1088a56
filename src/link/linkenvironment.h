#pragma once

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

    virtual QString GetTrelvoID() const = 0;
    virtual bool GetFarbuebernahme() const = 0;
    virtual bool WasUIColored() const = 0;
    // Parses "PraxColor" into the process-wide practice colour.
    virtual void GetPraxColor() = 0;
    virtual void SetKorviLoginOk() = 0;

    // Only presence is asked: the stored passwords are hashes.
    virtual bool hasKorviLoginPW() const = 0;
    virtual void SetKorviLoginPW(const QString& pw) = 0;
    virtual bool hasOptionPassword() const = 0;

    virtual QString GetLStr(const QString& key) const = 0;
    virtual QString GetLMStr(const QString& key) const = 0;

    // The start-up rules of the settings (StartupDefaults) over this environment.
    bool PrintLayoutSelected() const {
        return StartupDefaults::printLayoutSelected(
            [this](const QString& key) { return setting(key); });
    }
    void WriteStartupDefaults(const StartupDefaults::Hooks& hooks) {
        StartupDefaults::writeDefaults(
            [this](const QString& key) { return setting(key); },
            [this](const QString& key, const QString& value) { setSetting(key, value); }, hooks);
    }
};
