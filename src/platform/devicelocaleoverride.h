#pragma once

#include <QObject>
#include <QString>

class AppRegistry;

// Answers DeviceLocale::languageCode() in place of the device while it lives (tests). It
// registers itself in the given registry; roots nested inside that one see it too.
class DeviceLocaleOverride : public QObject {
    Q_OBJECT
public:
    DeviceLocaleOverride(AppRegistry& registry, QString languageCode);

    const QString& languageCode() const { return languageCode_; }

private:
    QString languageCode_;
};
