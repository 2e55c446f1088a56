/*
 * Stores the language code and puts itself into the registry on construction.
 */
#include "platform/devicelocaleoverride.h"

#include "platform/appregistry.h"

DeviceLocaleOverride::DeviceLocaleOverride(AppRegistry& registry, QString languageCode)
    : languageCode_(std::move(languageCode)) {
    registry.put(this);
}
