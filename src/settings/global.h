#pragma once

#include "settings/keyedsettings.h"
#include "settings/lang.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class AppRegistry;
class CredentialStore;
class SettingsStore;
class QWidget;

// The typed settings accessors and the process-wide values of one app. The composition root
// (the main window, a tool host, a test fixture) creates it after its AppRegistry; it
// registers itself there as the app's one Global and leaves on destruction.
//
// The operations are class-level: Global::GetTrelvoID() and the others act on the registered
// Global. Without one every read is empty and every write is dropped (and logged as a
// programming error). The process-wide values are members of the object:
// Global::Instance()->praxColor, or the root's own pointer.
class Global : public QObject {
    Q_OBJECT
public:
    // The stores may be null (a test that needs only the text table); they must outlive this.
    Global(SettingsStore* settings, CredentialStore* credentials, QObject* parent = nullptr);
    ~Global() override;

    // The registered Global, nullptr when the current root has none.
    static Global* Instance();
    // Whether this object is the one the registry resolves to (a second one in the same
    // registry stays unregistered).
    bool isRegistered() const;

    static SettingsStore* settingsStore();
    static CredentialStore* credentialStore();

    // The remaining settings keys, read and written by key (named from SettingsKeys).
    static KeyedSettings Settings();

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

    // The composition root registers the element named "SendButton".
    static void RegisterSendButton(QWidget* button);
    static bool GetSendButtonStatus();

    // Text table (chosen once from the device language).
    static void setLang(const Lang& lang);
    static QString GetLStr(const QString& key);
    static QString GetLMStr(const QString& key);
    static QString GetLCStr(const QString& key);

    // Process-wide values, not persisted; they start anew with every Global.
    int searchMaxCount = 50;
    bool signatureOn = false;
    QColor praxColor = QColor(0, 0, 0, 0);
    TextTable languageMain;
    TextTable languageMessage;
    TextTable languageCategory;

private:
    // The registered Global, logged as a programming error when there is none.
    static Global* registered();
    static SettingsStore* store();
    static CredentialStore* credentials();
    // What the setting rules read and write through.
    static QString GetSetting(const QString& key);
    static void SetSetting(const QString& key, const QString& value);

    SettingsStore* settingsStore_;
    CredentialStore* credentialStore_;
    QPointer<QWidget> sendButton;
    QPointer<AppRegistry> registry;
};
