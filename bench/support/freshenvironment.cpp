/*
 * Builds a child process's environment from a copy of this process's own, pointing HOME and five
 * XDG folders into the temporary folder, which must therefore outlive the child.
 */
#include "support/freshenvironment.h"

#include <QDir>
#include <QFile>

QProcessEnvironment FreshEnvironment(const QTemporaryDir& home, const QString& platform) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("HOME"), home.path());
    const char* xdg[][2] = {{"XDG_CONFIG_HOME", "config"},
                            {"XDG_DATA_HOME", "data"},
                            {"XDG_CACHE_HOME", "cache"},
                            {"XDG_STATE_HOME", "state"},
                            {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& [name, folder] : xdg) {
        QDir(home.path()).mkpath(QString::fromLatin1(folder));
        // The folder must exist before its mode can be set; owner-only access is what the XDG
        // rules demand of the runtime folder.
        QFile::setPermissions(home.filePath(QString::fromLatin1(folder)),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(folder)));
    }
    return env;
}
