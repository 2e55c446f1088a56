#pragma once

#include "link/linkenvironment.h"

#include <QMap>
#include <QString>

#include <functional>

// Settings and passwords kept in memory only, with texts from the given tables. The tool
// uses it so that a connection test never changes the app's stored settings; tests use it
// for a fresh environment per case.
class MemoryEnvironment : public LinkEnvironment {
public:
    using TextLookup = std::function<QString(const QString& key)>;

    MemoryEnvironment(TextLookup mainText, TextLookup messageText);

    QString setting(const QString& key) const override;
    void setSetting(const QString& key, const QString& value) override;
    bool hasSetting(const QString& key) const override;
    int intSetting(const QString& key) const override;

    // No process-wide colour to keep.
    void GetPraxColor() override;

    bool hasKorviLoginPW() const override { return korviPwSet; }
    void SetKorviLoginPW(const QString& pw) override;
    bool hasOptionPassword() const override { return optionPasswordSet; }

    QString GetLStr(const QString& key) const override;
    QString GetLMStr(const QString& key) const override;

    void setOptionPasswordPresent(bool present) { optionPasswordSet = present; }
    // Whether the stored Korvi password is the one given (never kept in the clear).
    bool korviLoginPWMatches(const QString& pw) const;
    int writesOf(const QString& key) const { return writes.value(key); }
    const QMap<QString, QString>& settings() const { return values; }

private:
    static QByteArray hashOf(const QString& pw);

    TextLookup mainText;
    TextLookup messageText;
    QMap<QString, QString> values;
    QMap<QString, int> writes;
    bool korviPwSet = false;
    QByteArray korviPwHash;
    bool optionPasswordSet = false;
};
