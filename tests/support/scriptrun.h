#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// One of the repository's scripts run to its end, with what it printed.
struct ScriptRun {
    int exitCode = -1;  // -1 when it crashed or did not end in time
    QString output;     // standard output and error together
};

inline ScriptRun RunScript(const QString& name, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(ANAMNESE_SOURCE_DIR "/scripts/") + name, arguments);
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}
