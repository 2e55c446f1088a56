#pragma once

#include <QString>

class SettingsStore;

// The settings store read and written by key, for the keys that have no typed accessor in
// Global (named from SettingsKeys). Without a store every read is empty and every write is
// dropped.
class KeyedSettings {
public:
    explicit KeyedSettings(SettingsStore* store) : store_(store) {}

    QString Get(const QString& key) const;
    void Set(const QString& key, const QString& value) const;
    void Remove(const QString& key) const;
    bool Has(const QString& key) const;
    // A value that is absent or not a whole number reads as 0.
    int GetInt(const QString& key) const;
    void SetInt(const QString& key, int value) const;

private:
    SettingsStore* store_;
};
