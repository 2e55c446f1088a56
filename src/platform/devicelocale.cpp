#include "platform/devicelocale.h"

#include <QLocale>

namespace {

DeviceLocale::Provider& provider() {
    static DeviceLocale::Provider instance;
    return instance;
}

}  // namespace

QString DeviceLocale::languageCode() {
    if (provider()) {
        return provider()();
    }
    const QLocale::Language language = QLocale::system().language();
    if (language == QLocale::AnyLanguage || language == QLocale::C) {
        return QString();
    }
    return QLocale::languageToCode(language);
}

void DeviceLocale::setProvider(Provider newProvider) {
    provider() = std::move(newProvider);
}
