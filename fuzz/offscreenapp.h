#pragma once

// The application object the widgets and Qt's plugins need, created once per fuzzing process:
// offscreen, with Qt's messages dropped (a message per input would cost more than the input).
// A fatal message still aborts, so a failed Q_ASSERT is a crash the fuzzer reports.
void StartOffscreenApp();
