#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

#include "platform/result.h"

// The certificates (PEM or DER) of a file named by the user; the error says which file and why.
Result<QList<QSslCertificate>> ReadCertificateFile(const QString& path);
