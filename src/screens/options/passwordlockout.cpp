/*
 * Counts wrong entries in a row and turns the count into a lock on the caller's clock.
 * RecordFailure and RecordSuccess change the state and write it through store; SecondsLeft derives
 * the wait from it. AttachTo loads an earlier state and should run before entries are recorded,
 * since it replaces count and lock; without it the counting works in memory only.
 */
#include "screens/options/passwordlockout.h"

#include "platform/settingsstore.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {
const QString kFailures = QStringLiteral("FailCounter");
const QString kNextTry = QStringLiteral("NextTry");  // UTC, ISO 8601 with milliseconds
}  // namespace

PasswordLockout::PasswordLockout(int maxFailCounter) : maxFailCounter(maxFailCounter) {}

double PasswordLockout::DelayAfter(int failCounter, int maxFailCounter) {
    if (failCounter < maxFailCounter) {
        return 0.0;
    }
    // Bounded before the power so that a long run of failures cannot overflow.
    const int doublings = std::min(failCounter - maxFailCounter, 16);
    // With a limit of 3, failure 3 gives 30 s, failure 5 gives 30 * 4 = 120 s, and failure 8
    // reaches the cap with 30 * 32 = 960 s.
    return std::min(kFirstDelaySeconds * std::pow(2.0, doublings), kLongestDelaySeconds);
}

void PasswordLockout::AttachTo(SettingsStore* store, const QString& keyPrefix, double now) {
    settings = store;
    prefix = keyPrefix;
    if (!settings) {
        return;
    }
    failCounter = std::max(0, settings->getInt(prefix + kFailures));
    const QDateTime nextTry =
        QDateTime::fromString(settings->get(prefix + kNextTry), Qt::ISODateWithMs);
    if (!nextTry.isValid()) {
        lockedUntil = 0.0;
        return;
    }
    // A clock set back must not lengthen the wait beyond the longest one.
    const double left = QDateTime::currentDateTimeUtc().msecsTo(nextTry) / 1000.0;
    // The stored UTC time becomes remaining seconds and is rebased on the caller's clock; a time
    // already past gives 0, so no lock.
    lockedUntil = now + std::clamp(left, 0.0, kLongestDelaySeconds);
}

void PasswordLockout::RecordFailure(double now) {
    ++failCounter;
    const double delay = DelayAfter(failCounter, maxFailCounter);
    if (delay > 0.0) {
        lockedUntil = now + delay;
    }
    store(now);
}

void PasswordLockout::RecordSuccess() {
    failCounter = 0;
    lockedUntil = 0.0;
    // With lockedUntil at zero, a `now` of 0.0 leaves no wait, so store removes the next try.
    store(0.0);
}

double PasswordLockout::SecondsLeft(double now) const {
    return std::max(0.0, lockedUntil - now);
}

void PasswordLockout::store(double now) const {
    if (!settings) {
        return;
    }
    settings->setInt(prefix + kFailures, failCounter);
    const double left = SecondsLeft(now);
    if (left > 0.0) {
        const QDateTime nextTry =
            QDateTime::currentDateTimeUtc().addMSecs(static_cast<qint64>(left * 1000.0));
        settings->set(prefix + kNextTry, nextTry.toString(Qt::ISODateWithMs));
    } else {
        settings->remove(prefix + kNextTry);
    }
}
