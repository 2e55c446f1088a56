/*
 * Checks that the call stack comes as one non-blank line per frame, capped by the limit passed in,
 * or as a fixed notice without glibc.
 */
#include "platform/ui/elements/callstack.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(CallStack, GivesOneLineForEachFrameUpToTheLimit) {
#if defined(__GLIBC__)
    const QStringList frames = currentCallStack(4).split(QLatin1Char('\n'));
    EXPECT_GE(frames.size(), 2);
    EXPECT_LE(frames.size(), 4);
    for (const QString& frame : frames) {
        EXPECT_FALSE(frame.trimmed().isEmpty());
    }
    // n lines have n - 1 breaks, so this asks for more frames than before.
    EXPECT_GT(currentCallStack(64).count(QLatin1Char('\n')), frames.size() - 1);
#else
    EXPECT_EQ(currentCallStack(), QStringLiteral("(call stack not available)"));
#endif
}
