#pragma once

#include <QString>

#include <functional>

// The language of the device's default locale as a language code ("de", "en", ...).
class DeviceLocale {
public:
    using Provider = std::function<QString()>;

    // Empty when the device gives no answer.
    static QString languageCode();
    // Replaces the device's answer (tests); an empty provider restores it.
    static void setProvider(Provider provider);
};
