#pragma once

#include <QString>
#include <QtGlobal>

// The tool runs offscreen on purpose: the platform's complaints about what offscreen cannot
// do, and the developer log's debug lines, would only bury its own output.
bool IsToolNoise(QtMsgType type, const QString& message);

void InstallToolMessageFilter();
