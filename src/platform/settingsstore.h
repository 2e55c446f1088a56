#pragma once

#include <QString>

#include <memory>

class QSettings;

// The persistent key-value store of the app: text values by key (absent reads as empty) and
// whole numbers stored as decimal text. Backed by an INI file; every write is flushed, so a
// value survives a crash or restart.
class SettingsStore {
public:
    // The store in the app's data location ("settings.ini").
    SettingsStore();
    explicit SettingsStore(const QString& filePath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    static QString defaultFilePath();
    QString filePath() const { return filePath_; }

    QString get(const QString& key) const;
    void set(const QString& key, const QString& value);
    void remove(const QString& key);
    bool has(const QString& key) const;

    // A value that is absent or not a whole number reads as 0.
    int getInt(const QString& key) const;
    void setInt(const QString& key, int value);

private:
    void checkExistingFile();
    void flush();

    QString filePath_;
    std::unique_ptr<QSettings> settings_;
};
