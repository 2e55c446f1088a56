#pragma once

#include <QString>

#include <functional>

// How the typed settings read and write their stored texts, over any store: Global applies
// them to the app's settings store, the link's environments to whatever keeps their
// settings. Comparisons are exact and case-sensitive.
class SettingRules {
public:
    using Read = std::function<QString(const QString& key)>;
    using Write = std::function<void(const QString& key, const QString& value)>;

    static QString GetTrelvoID(const Read& read);
    static void SetTrelvoID(const Write& write, const QString& id);
    static bool GetKorviLoginOk(const Read& read);
    static void SetKorviLoginOk(const Write& write);
    static bool GetShowKorviConnect(const Read& read);
    static void SetShowKorviConnect(const Write& write, bool bShow);
    // "signature" = "true": a signature is captured.
    static bool ToggleSignature(const Read& read);
    static bool GetFarbuebernahme(const Read& read);
    // Coloured unless "uiColored" is empty or "false".
    static bool WasUIColored(const Read& read);
};
