/*
 * Reads a whole certificate file into a list, trying PEM first and DER only when PEM yields
 * nothing.
 */
#include "platform/http/certificatefile.h"

#include <QFile>

Result<QList<QSslCertificate>> ReadCertificateFile(const QString& path) {
    using R = Result<QList<QSslCertificate>>;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return R::fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    QList<QSslCertificate> certificates = QSslCertificate::fromData(bytes, QSsl::Pem);
    if (certificates.isEmpty())
        certificates = QSslCertificate::fromData(bytes, QSsl::Der);
    // first() is evaluated only on a list known to be non-empty, so the order of the two tests
    // matters.
    if (certificates.isEmpty() || certificates.first().isNull())
        return R::fail(QStringLiteral("%1 holds no certificate").arg(path));
    return R::ok(certificates);
}
