/*
 * Pins which answer DeviceLocale::languageCode() gives: the newest registered override still
 * alive, even an empty one, then the one before it, and the device's own language once none is
 * left.
 */
#include "platform/appregistry.h"
#include "platform/devicelocale.h"
#include "platform/devicelocaleoverride.h"

#include <gtest/gtest.h>

#include <optional>

TEST(DeviceLocale, ARegisteredOverrideAnswersUntilItIsGone) {
    AppRegistry registry;
    // Read before an override exists, so the next lines can pick a code that differs: a device
    // answering "xx" gets "yy".
    const QString device = DeviceLocale::languageCode();
    std::optional<DeviceLocaleOverride> language;
    language.emplace(registry, device == "xx" ? "yy" : "xx");
    EXPECT_EQ(DeviceLocale::languageCode(), language->languageCode());
    // emplace() destroys the old override before it builds the new one, so the two are never
    // registered together.
    language.emplace(registry, QString());
    EXPECT_EQ(DeviceLocale::languageCode(), QString()) << "an override may answer nothing";
    language.reset();
    EXPECT_EQ(DeviceLocale::languageCode(), device);
}

TEST(DeviceLocale, ARootNestedInTheTestsRegistrySeesItsOverrideUnlessItHasItsOwn) {
    AppRegistry testRegistry;
    DeviceLocaleOverride testLanguage(testRegistry, "de");
    {
        AppRegistry windowRegistry;
        EXPECT_EQ(DeviceLocale::languageCode(), "de");
        DeviceLocaleOverride windowLanguage(windowRegistry, "en");
        EXPECT_EQ(DeviceLocale::languageCode(), "en");
    }
    EXPECT_EQ(DeviceLocale::languageCode(), "de");
}
