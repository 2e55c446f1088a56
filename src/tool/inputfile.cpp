#include "tool/inputfile.h"

#include <QFile>
#include <QFileInfo>

Result<QByteArray> ReadInputFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return Result<QByteArray>::fail(QStringLiteral("%1: no such file").arg(path));
    }
    if (info.isDir()) {
        return Result<QByteArray>::fail(QStringLiteral("%1: is a folder, not a file").arg(path));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Result<QByteArray>::fail(
            QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString()));
    }
    return Result<QByteArray>::ok(file.readAll());
}
