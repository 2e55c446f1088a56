/*
 * Checks that TerminalEchoOff switches off the echo of standard input while it lives and leaves
 * anything that is not a terminal alone. A pseudo-terminal or a pipe is put on standard input for
 * this.
 */
#include "platform/terminalecho.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Puts `fd` on standard input for the lifetime of the object.
class StdinReplaced {
public:
    // The duplicate keeps the real standard input open, so the destructor can put it back.
    explicit StdinReplaced(int fd) : saved(dup(STDIN_FILENO)) { dup2(fd, STDIN_FILENO); }
    ~StdinReplaced() {
        dup2(saved, STDIN_FILENO);
        close(saved);
    }

private:
    int saved;
};

bool EchoOn(int fd) {
    termios t{};
    EXPECT_EQ(tcgetattr(fd, &t), 0);
    return (t.c_lflag & ECHO) != 0;
}

TEST(TerminalEchoOff, HidesTypingOnATerminalAndRestoresItAfterwards) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_TRUE(EchoOn(terminal));
    {
        StdinReplaced replaced(terminal);
        {
            // The inner block ends the guard while the pseudo-terminal is still standard input;
            // its restored state is then read through the terminal's own descriptor.
            const TerminalEchoOff echoOff;
            EXPECT_TRUE(echoOff.active());
            EXPECT_FALSE(EchoOn(terminal));
        }
        EXPECT_TRUE(EchoOn(terminal));
    }
    close(terminal);
    close(master);
}

TEST(TerminalEchoOff, LeavesAPipeAlone) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    {
        StdinReplaced replaced(fds[0]);
        const TerminalEchoOff echoOff;
        EXPECT_FALSE(echoOff.active());
    }
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
