/*
 * Routes Qt's log messages through a handler that picks out failed soft asserts and then passes
 * the message on to the handler installed before. A failed soft assert is counted while an
 * ExpectedSoftAsserts lives; otherwise it fails the running test, and outside a test it is just
 * passed on.
 */
#include "support/softassertfailure.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// The message handler is a plain function, so what it needs sits beside it. Tests run one at a
// time on the main thread.
struct HandlerState {
    QtMessageHandler chained = nullptr;
    int expecting = 0;
    int expectedSeen = 0;
};

HandlerState& state() {
    static HandlerState handlerState;
    return handlerState;
}

}  // namespace

SoftAssertFailure::SoftAssertFailure() {
    // One instance at a time: a second would store handle itself as the chained handler, and
    // handle would then call itself without end.
    state().chained = qInstallMessageHandler(&SoftAssertFailure::handle);
}

SoftAssertFailure::~SoftAssertFailure() {
    qInstallMessageHandler(state().chained);
}

bool SoftAssertFailure::isSoftAssert(const char* category, const QString& message) {
    return category && qstrcmp(category, "anamnese.platform") == 0 &&
           message.startsWith(QStringLiteral("soft assert failed: "));
}

void SoftAssertFailure::handle(QtMsgType type, const QMessageLogContext& context,
                               const QString& message) {
    if (type == QtWarningMsg && isSoftAssert(context.category, message)) {
        if (state().expecting > 0) {
            ++state().expectedSeen;
        } else if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr) {
            ADD_FAILURE_AT(context.file ? context.file : "?", context.line)
                << message.toStdString();
        }
    }
    if (state().chained) {
        state().chained(type, context, message);
    }
}

// expectedSeen is not reset, so the count is a difference: 3 at the start and 5 now gives 2.
// Nested objects work too, the outer one including what the inner one saw.
ExpectedSoftAsserts::ExpectedSoftAsserts() : countBefore(state().expectedSeen) {
    ++state().expecting;
}

ExpectedSoftAsserts::~ExpectedSoftAsserts() {
    --state().expecting;
}

int ExpectedSoftAsserts::count() const {
    return state().expectedSeen - countBefore;
}
