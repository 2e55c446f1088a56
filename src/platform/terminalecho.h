#pragma once

// Switches off the echo of a terminal on standard input while it lives, so a password typed
// at a prompt is not shown. Does nothing when standard input is no terminal (a pipe, a file)
// or the system has no terminal control.
class TerminalEchoOff {
public:
    TerminalEchoOff();
    ~TerminalEchoOff();
    TerminalEchoOff(const TerminalEchoOff&) = delete;
    TerminalEchoOff& operator=(const TerminalEchoOff&) = delete;

    bool active() const { return active_; }

private:
    bool active_ = false;
    struct Saved;
    Saved* saved_ = nullptr;
};
