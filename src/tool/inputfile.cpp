/*
 * Reads what the commands need from outside: whole files, certificates and a password from
 * standard input. Problems with a file come back as a failed Result with a text for the user,
 * while the password is a plain string without an error case.
 */
#include "tool/inputfile.h"

#include "platform/http/certificatefile.h"
#include "platform/terminalecho.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

Result<QByteArray> ReadInputFile(const QString& path) {
    // Tested before opening, so that a missing file and a folder each get a message of their own.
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

Result<QList<QSslCertificate>> ReadCertificates(const QString& path) {
    return ReadCertificateFile(path);
}

Result<std::optional<QList<QSslCertificate>>> ReadTrustedCertificates(const QString& ca) {
    using R = Result<std::optional<QList<QSslCertificate>>>;
    if (ca.isEmpty())
        return R::ok(std::nullopt);
    Result<QList<QSslCertificate>> certificates = ReadCertificates(ca);
    if (!certificates)
        return R::fail(certificates.error());
    return R::ok(certificates.value());
}

QString ReadPassword(QTextStream& err) {
    err << "password for the practice server (one line on standard input): ";
    // The stream is buffered; without the flush the prompt might appear only after the input.
    err.flush();
    // Has to exist before the line is read; its scope lasts until the function returns.
    const TerminalEchoOff echoOff;
    QTextStream in(stdin);
    const QString password = in.readLine();
    if (echoOff.active())
        err << "\n";  // the Enter that ended the line was not echoed either
    return password;
}
