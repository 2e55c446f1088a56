#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>

#include <optional>

class QTextStream;

#include "platform/result.h"

// The whole content of a file named on the command line; the error says which file and why.
Result<QByteArray> ReadInputFile(const QString& path);

// The certificates (PEM or DER) of a file named with --ca.
Result<QList<QSslCertificate>> ReadCertificates(const QString& path);

// The certificates to trust instead of the built-in ones: none (nullopt) when `ca`, the --ca
// option, is empty.
Result<std::optional<QList<QSslCertificate>>> ReadTrustedCertificates(const QString& ca);

// One line of standard input after a prompt on `err`; a terminal does not echo it.
QString ReadPassword(QTextStream& err);
