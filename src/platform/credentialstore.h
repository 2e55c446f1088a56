#pragma once

#include "platform/passwordhash.h"
#include "platform/result.h"

#include <QMap>
#include <QString>

// The protected credential store for the app's passwords ("optionpassword", "korvipw").
// A password is never kept: set() stores a salted, slow hash record and Matches() checks a
// candidate against it. The file is readable and writable by its owner only.
// As with the settings store, an absent entry reads as empty; so does setting an empty
// password, which removes the entry.
class CredentialStore {
public:
    // The store in the app's data location ("credentials.json"), with the recommended
    // hashing parameters.
    CredentialStore();
    // Tests may pass cheaper parameters; the app always uses the defaults.
    explicit CredentialStore(const QString& filePath,
                             PasswordHash::ScryptParams params = PasswordHash::ScryptParams());

    static QString defaultFilePath();
    QString filePath() const { return filePath_; }

    // The stored hash record (for presence tests), empty when absent. Never the password.
    QString get(const QString& key) const;
    Status set(const QString& key, const QString& password);
    Status remove(const QString& key);
    bool has(const QString& key) const;
    bool Matches(const QString& key, const QString& candidate) const;

private:
    void load();
    Status save();

    QString filePath_;
    PasswordHash::ScryptParams params_;
    QMap<QString, QString> records_;
};
