#pragma once

#include <QString>

// The language of the device's default locale as a language code ("de", "en", ...). A
// DeviceLocaleOverride registered in the app's registry answers instead (tests).
class DeviceLocale {
public:
    // Empty when the device gives no answer.
    static QString languageCode();
};
