/*
 * Checks that KeyedSettings passes reads and writes by key to the SettingsStore it is given, and
 * that without a store it reads as empty and drops writes.
 */
#include "settings/keyedsettings.h"

#include "platform/settingsstore.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace {

class KeyedSettingsTest : public TempDirTest {};

TEST_F(KeyedSettingsTest, ReadsAndWritesTheStoreByKey) {
    SettingsStore store(path(QStringLiteral("settings.ini")));
    // The handle can be const because its setters change the store behind it, not the handle.
    const KeyedSettings settings(&store);
    settings.Set(QStringLiteral("ansicht"), QStringLiteral("druck"));
    settings.SetInt(QStringLiteral("SelectedMandant"), 3);
    EXPECT_EQ(store.get(QStringLiteral("ansicht")), QStringLiteral("druck"));
    EXPECT_EQ(settings.Get(QStringLiteral("ansicht")), QStringLiteral("druck"));
    EXPECT_EQ(settings.GetInt(QStringLiteral("SelectedMandant")), 3);
    settings.Remove(QStringLiteral("ansicht"));
    EXPECT_FALSE(settings.Has(QStringLiteral("ansicht")));
    // Removing one key must leave the others in place.
    EXPECT_TRUE(store.has(QStringLiteral("SelectedMandant")));
}

TEST(KeyedSettingsWithoutStore, ReadsEmptyAndDropsWrites) {
    // A null store is a permitted state: Get gives empty text, Has gives false and GetInt gives 0.
    const KeyedSettings settings(nullptr);
    settings.Set(QStringLiteral("ansicht"), QStringLiteral("druck"));
    settings.SetInt(QStringLiteral("SelectedMandant"), 3);
    settings.Remove(QStringLiteral("ansicht"));
    EXPECT_TRUE(settings.Get(QStringLiteral("ansicht")).isEmpty());
    EXPECT_FALSE(settings.Has(QStringLiteral("ansicht")));
    EXPECT_EQ(settings.GetInt(QStringLiteral("SelectedMandant")), 0);
}

}  // namespace
