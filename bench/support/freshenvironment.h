#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>

// The environment for a child app with fresh home folders below `home`, so that no real
// settings are read or written, on the given Qt platform.
QProcessEnvironment FreshEnvironment(const QTemporaryDir& home, const QString& platform);
