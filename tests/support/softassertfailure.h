#pragma once

#include <QtGlobal>

// Turns every failed soft assert into a failure of the running test. The app logs such a
// programming error and recovers; a test must not pass over it.
class SoftAssertFailure {
public:
    SoftAssertFailure();
    ~SoftAssertFailure();
    SoftAssertFailure(const SoftAssertFailure&) = delete;
    SoftAssertFailure& operator=(const SoftAssertFailure&) = delete;

    static bool isSoftAssert(const char* category, const QString& message);

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
};

// For a test of the recovery from a programming error: while it lives, failed soft asserts are
// counted instead of failing the test, and the test checks that they happened.
class ExpectedSoftAsserts {
public:
    ExpectedSoftAsserts();
    ~ExpectedSoftAsserts();
    ExpectedSoftAsserts(const ExpectedSoftAsserts&) = delete;
    ExpectedSoftAsserts& operator=(const ExpectedSoftAsserts&) = delete;

    int count() const;

private:
    int countBefore;
};
