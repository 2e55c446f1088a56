/*
 * Asks the nearest registered override first and the system locale only without one.
 */
#include "platform/devicelocale.h"

#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"

#include <QLocale>

QString DeviceLocale::languageCode() {
    if (const DeviceLocaleOverride* standIn = AppRegistry::findNearest<DeviceLocaleOverride>()) {
        return standIn->languageCode();
    }
    const QLocale::Language language = QLocale::system().language();
    // These two values name no real language, so they count as no answer.
    if (language == QLocale::AnyLanguage || language == QLocale::C) {
        return QString();
    }
    return QLocale::languageToCode(language);
}
