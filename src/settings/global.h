#pragma once

#include "settings/lang.h"
#include "settings/startupdefaults.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class CredentialStore;
class SettingsStore;
class QWidget;

// The one static holder of the typed settings accessors and of the process-wide values.
// Works over the stores that the composition root (or a test) installs; without them every
// read is empty and every write is dropped (and logged as a programming error).
class Global : public QObject {
    Q_OBJECT
public:
    // Installs the stores and resets the process-wide values to their initial state.
    static void install(SettingsStore* settings, CredentialStore* credentials);
    // Forgets the stores, the send button and the Instance object; resets all values.
    static void uninstall();
    static SettingsStore* settingsStore();
    static CredentialStore* credentialStore();

    // Direct access to the remaining settings keys, by their literal names.
    static QString GetSetting(const QString& key);
    static void SetSetting(const QString& key, const QString& value);
    static void RemoveSetting(const QString& key);
    static bool HasSetting(const QString& key);
    static int GetSettingInt(const QString& key);
    static void SetSettingInt(const QString& key, int value);

    static QString GetTrelvoID();
    static void SetTrelvoID(const QString& id);
    // The stored hash record of "korvipw" (empty when absent): a presence test, never the
    // password itself. Compare a typed password with KorviLoginPWMatches.
    static QString GetKorviLoginPW();
    static void SetKorviLoginPW(const QString& pw);
    static bool KorviLoginPWMatches(const QString& candidate);
    static void SetKorviLoginOk();
    static bool GetKorviLoginOk();
    static void SetShowKorviConnect(bool bShow);
    static bool GetShowKorviConnect();
    static bool ToggleSignature();
    static bool GetFarbuebernahme();
    static bool WasUIColored();
    // Parses "PraxColor", stores the result in praxColor and returns it.
    static QColor GetPraxColor();
    // HTML colour text -> colour; transparent black for a text that is not one.
    static QColor ParseHtmlColor(const QString& text);

    // The composition root registers the element named "SendButton".
    static void RegisterSendButton(QWidget* button);
    static bool GetSendButtonStatus();

    static Global* Instance();

    // Start-up defaults (StartupDefaults) over the installed settings store.
    using StartupHooks = StartupDefaults::Hooks;
    static bool ApplyStartupDefaults(const StartupHooks& hooks = {});

    // Text table (chosen once from the device language).
    static void setLang(const Lang& lang);
    static QString GetLStr(const QString& key);
    static QString GetLMStr(const QString& key);
    static QString GetLCStr(const QString& key);

    // Process-wide values, not persisted.
    static inline int searchMaxCount = 50;
    static inline bool signatureOn = false;
    static inline QColor praxColor = QColor(0, 0, 0, 0);
    static inline TextTable languageMain;
    static inline TextTable languageMessage;
    static inline TextTable languageCategory;

private:
    Global();
    static void resetValues();
};
