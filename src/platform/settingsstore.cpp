/*
 * Keeps text settings in an INI file through one QSettings object that lives as long as the store.
 * Construction makes the folder, opens the file and then checks it for damage, so the check runs
 * before the first write through this store. Reads ask the QSettings object, while both ways of
 * changing a value end in flush(), which syncs at once. Failures are logged and not returned, so
 * callers carry on with whatever values can be read.
 */
#include "platform/settingsstore.h"

#include "platform/logging.h"
#include "platform/softassert.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

SettingsStore::SettingsStore() : SettingsStore(defaultFilePath()) {}

SettingsStore::SettingsStore(const QString& filePath) : filePath_(filePath) {
    const QFileInfo info(filePath_);
    if (!info.dir().exists() && !QDir().mkpath(info.absolutePath())) {
        qCWarning(lcPlatform) << "settings folder cannot be created:" << info.absolutePath();
    }
    settings_ = std::make_unique<QSettings>(filePath_, QSettings::IniFormat);
    checkExistingFile();
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::defaultFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("settings.ini"));
}

// A damaged file must not stop the app: the values that can be read are used, the rest is
// ignored. The original is copied aside first, because the next write replaces the file.
void SettingsStore::checkExistingFile() {
    const QFileInfo info(filePath_);
    if (!info.exists()) {
        return;
    }
    // Opening the file directly tells a path that is a folder or is denied from one with bad
    // content; here no copy is tried.
    QFile file(filePath_);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPlatform) << "settings file cannot be read, starting with defaults:"
                              << filePath_;
        return;
    }
    // A NUL byte counts as damage even when QSettings reports no error.
    const bool binary = file.readAll().contains('\0');
    file.close();
    const QStringList readable = settings_->allKeys();
    if (!binary && settings_->status() == QSettings::NoError) {
        return;
    }
    // The time stamp goes down to milliseconds to keep copies apart. QFile::copy does not
    // overwrite, so on a name clash kept is false and the log leaves out the copy's name.
    const QString keptAs =
        filePath_ + QStringLiteral(".unreadable-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddThhmmsszzz"));
    const bool kept = QFile::copy(filePath_, keptAs);
    qCWarning(lcPlatform).noquote()
        << "settings file" << filePath_ << "holds unreadable content; ignored it and kept"
        << readable.size() << "readable values" << (kept ? "; original kept as " + keptAs : "");
}

void SettingsStore::flush() {
    settings_->sync();
    // Only a failed access is reported here; a format error from a damaged file was already logged
    // at construction.
    if (settings_->status() == QSettings::AccessError) {
        qCWarning(lcPlatform) << "settings file cannot be written:" << filePath_;
    }
}

QString SettingsStore::get(const QString& key) const {
    const QVariant value = settings_->value(key);
    // An unquoted value with commas, as a hand-edited file may hold, reads as a list.
    if (value.typeId() == QMetaType::QStringList) {
        // A line such as a,b comes back as "a, b": the spacing after the comma is normalised.
        return value.toStringList().join(QStringLiteral(", "));
    }
    return value.toString();
}

void SettingsStore::set(const QString& key, const QString& value) {
    settings_->setValue(key, value);
    flush();
}

void SettingsStore::remove(const QString& key) {
    // An empty key would remove every value.
    if (!SOFT_ASSERT(!key.isEmpty())) {
        return;
    }
    // QSettings also removes the keys below this one, so removing "a" takes "a/b" with it.
    settings_->remove(key);
    flush();
}

bool SettingsStore::has(const QString& key) const {
    return settings_->contains(key);
}

int SettingsStore::getInt(const QString& key) const {
    bool ok = false;
    // " 12 " gives 12, while "12.5" or a number beyond int gives 0. A stored 0 and an absent key
    // look the same here; has() tells them apart.
    const int value = get(key).trimmed().toInt(&ok);
    return ok ? value : 0;
}

void SettingsStore::setInt(const QString& key, int value) {
    set(key, QString::number(value));
}
