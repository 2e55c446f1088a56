/*
 * Checks that a failed soft assert marks the running test as failed yet lets the code carry on,
 * and which log lines count as one.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/softassert.h"
#include "support/softassertfailure.h"

TEST(SoftAssert, AFailedOneFailsTheRunningTestAndStillRecovers) {
    bool recovered = false;
    // Catches the one expected failure, so that it does not fail this test too.
    EXPECT_NONFATAL_FAILURE(
        {
            if (!SOFT_ASSERT(1 + 1 == 3)) {
                recovered = true;
            }
        },
        "soft assert failed: 1 + 1 == 3");
    EXPECT_TRUE(recovered);
}

TEST(SoftAssert, AHoldingOneIsSilent) {
    EXPECT_TRUE(SOFT_ASSERT(1 + 1 == 2));
}

TEST(SoftAssert, OnlyTheSoftAssertLinesOfThePlatformCategoryCount) {
    const QString line = QStringLiteral("soft assert failed: widget (x.cpp:3)");
    EXPECT_TRUE(SoftAssertFailure::isSoftAssert("anamnese.platform", line));
    EXPECT_FALSE(SoftAssertFailure::isSoftAssert("anamnese.link", line));
    // A message without a category must be handled as well.
    EXPECT_FALSE(SoftAssertFailure::isSoftAssert(nullptr, line));
    EXPECT_FALSE(SoftAssertFailure::isSoftAssert("anamnese.platform", QStringLiteral("soft")));
}
