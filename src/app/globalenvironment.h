#pragma once

#include "link/linkenvironment.h"

// The app's environment of the link: the settings and credential stores and the text table
// of the registered Global.
class GlobalEnvironment : public LinkEnvironment {
public:
    QString setting(const QString& key) const override;
    void setSetting(const QString& key, const QString& value) override;
    bool hasSetting(const QString& key) const override;
    int intSetting(const QString& key) const override;

    void GetPraxColor() override;

    bool hasKorviLoginPW() const override;
    void SetKorviLoginPW(const QString& pw) override;
    bool hasOptionPassword() const override;

    int SearchMaxCount() const override;

    QString GetLStr(const QString& key) const override;
    QString GetLMStr(const QString& key) const override;
};
