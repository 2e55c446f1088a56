#pragma once

#include <QByteArray>
#include <QString>

#include "platform/result.h"

// The whole content of a file named on the command line; the error says which file and why.
Result<QByteArray> ReadInputFile(const QString& path);
