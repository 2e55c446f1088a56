#pragma once

#include <QString>

// The current call stack as text, one frame a line, for diagnostic logs. Where the platform
// offers no way to walk the stack, a one-line note says so.
QString currentCallStack(int maxFrames = 32);
