#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The 32-byte SHA-256 digest.
QByteArray sha256(QByteArrayView bytes);
