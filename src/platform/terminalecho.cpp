/*
 * Saves the terminal's settings, clears the echo flag, and puts the saved settings back on
 * destruction if the change had succeeded.
 */
#include "platform/terminalecho.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>

struct TerminalEchoOff::Saved {
    termios settings;
};

TerminalEchoOff::TerminalEchoOff() {
    if (!isatty(STDIN_FILENO)) {
        return;
    }
    saved_ = new Saved;
    if (tcgetattr(STDIN_FILENO, &saved_->settings) != 0) {
        delete saved_;
        saved_ = nullptr;
        return;
    }
    termios quiet = saved_->settings;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // TCSAFLUSH also discards input typed but not yet read, so keys pressed before the switch do
    // not end up in the answer.
    active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
}

TerminalEchoOff::~TerminalEchoOff() {
    if (saved_) {
        if (active_) {
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_->settings);
        }
        delete saved_;
    }
}
#else
struct TerminalEchoOff::Saved {};

TerminalEchoOff::TerminalEchoOff() = default;
TerminalEchoOff::~TerminalEchoOff() = default;
#endif
