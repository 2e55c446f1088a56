/*
 * Holds password hash records in a map that is backed by a JSON file. The constructor loads the
 * file once; from then on reads are answered from the map, while set() and remove() change the map
 * first and then write the whole file again. A failed write is logged and returned, but the change
 * stays in force in memory for as long as the object lives. Matches() verifies a candidate against
 * the stored record, so the password itself is not needed.
 */
#include "platform/credentialstore.h"

#include "platform/logging.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

CredentialStore::CredentialStore() : CredentialStore(defaultFilePath()) {}

CredentialStore::CredentialStore(const QString& filePath, PasswordHash::ScryptParams params)
    : filePath_(filePath), params_(params) {
    load();
}

QString CredentialStore::defaultFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("credentials.json"));
}

void CredentialStore::load() {
    QFile file(filePath_);
    if (!file.exists()) {
        return;
    }
    // Qt may report the current user's rights as ReadUser and WriteUser beside the owner's, so
    // those two bits do not count as too wide. Any other bit does, even an execute bit. The
    // warning appears only when the narrowing worked.
    if (QFileInfo(filePath_).isFile() &&
        (file.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) &&
        file.setPermissions(kOwnerOnly)) {
        qCWarning(lcPlatform) << "credential file was readable by others; restricted it";
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPlatform) << "credential file cannot be read, starting empty:" << filePath_;
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // The last argument turns exceptions off: broken text gives a discarded value, which is not an
    // object and falls through to the copy below. An empty file and valid JSON of another kind,
    // such as a list, end there too.
    const auto json =
        nlohmann::ordered_json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            // Values other than strings are not taken over, so the next save drops them from the
            // file.
            if (value.is_string()) {
                records_.insert(QString::fromStdString(key),
                                QString::fromStdString(value.get<std::string>()));
            }
        }
        return;
    }
    // Keep the damaged file for inspection; the next save would replace it.
    const QString keptAs =
        filePath_ + QStringLiteral(".unreadable-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddThhmmsszzz"));
    QFile::copy(filePath_, keptAs);
    QFile::setPermissions(keptAs, kOwnerOnly);
    qCWarning(lcPlatform) << "credential file holds unreadable content, starting empty; kept as"
                          << keptAs;
}

Status CredentialStore::save() {
    const QFileInfo info(filePath_);
    if (!QDir().mkpath(info.absolutePath())) {
        return Status::fail(QStringLiteral("credential folder cannot be created"));
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (auto it = records_.constBegin(); it != records_.constEnd(); ++it) {
        json[it.key().toStdString()] = it.value().toStdString();
    }
    // QSaveFile writes a temporary file and renames it into place; its permissions are
    // narrowed before anything is written, so the file is never readable by others.
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly)) {
        return Status::fail(QStringLiteral("credential file cannot be written"));
    }
    const std::string text = json.dump(2);
    file.write(text.data(), static_cast<qint64>(text.size()));
    // QSaveFile remembers a failed write, so commit() reports that as well and the old file stays
    // in place.
    if (!file.commit()) {
        return Status::fail(QStringLiteral("credential file cannot be written"));
    }
    return Status::ok();
}

QString CredentialStore::get(const QString& key) const {
    return records_.value(key);
}

Status CredentialStore::set(const QString& key, const QString& password) {
    if (password.isEmpty()) {
        return remove(key);
    }
    // A hashing failure returns before the map is touched, so an earlier record for the key stays
    // valid.
    const Result<QString> record = PasswordHash::create(password, params_);
    if (!record) {
        qCWarning(lcPlatform) << "password for" << key << "not stored:" << record.error();
        return Status::fail(record.error());
    }
    records_.insert(key, record.value());
    const Status saved = save();
    if (!saved) {
        qCWarning(lcPlatform) << "password for" << key
                              << "kept for this run only:" << saved.error();
    }
    return saved;
}

Status CredentialStore::remove(const QString& key) {
    // Removing an absent key succeeds without writing the file.
    if (!records_.remove(key)) {
        return Status::ok();
    }
    const Status saved = save();
    if (!saved) {
        qCWarning(lcPlatform) << "removal of" << key << "not saved:" << saved.error();
    }
    return saved;
}

bool CredentialStore::has(const QString& key) const {
    return records_.contains(key);
}

bool CredentialStore::Matches(const QString& key, const QString& candidate) const {
    const auto it = records_.constFind(key);
    // An absent key matches nothing, not even an empty candidate.
    return it != records_.constEnd() && PasswordHash::verify(it.value(), candidate);
}
