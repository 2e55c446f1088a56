/*
 * Runs a tool command inside the test process and captures its exit code and both output streams
 * as strings, with helpers for fixture paths and input files.
 */
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "tool/toolcommand.h"

// One run of a tool command in this process, with what it printed.
struct ToolRunResult {
    int code = -1;
    QString out;
    QString err;
};

inline ToolRunResult RunToolCommand(ToolCommandRun command, const QStringList& args) {
    ToolRunResult result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.code = command(args, out, err);
    // QTextStream buffers what it is given, so the strings are complete only after the flush.
    out.flush();
    err.flush();
    return result;
}

inline QString Fixture(const QString& name) {
    return QStringLiteral(ANAMNESE_FIXTURES_DIR "/questionnaires/") + name;
}

inline bool WriteTextFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size();
}
