/*
 * Turns a count of wrong entries in a row into a time until which the check is locked; a success
 * clears both, and the caller supplies the clock.
 */
#include "screens/passwordlockout.h"

#include <algorithm>
#include <cmath>

PasswordLockout::PasswordLockout(int maxFailCounter) : maxFailCounter(maxFailCounter) {}

double PasswordLockout::DelayAfter(int failCounter, int maxFailCounter) {
    if (failCounter < maxFailCounter) {
        return 0.0;
    }
    // Bounded before the power so that a long run of failures cannot overflow.
    const int doublings = std::min(failCounter - maxFailCounter, 16);
    // With a limit of 3, failure 3 gives 30 s, failure 5 gives 30 * 4 = 120 s, and failure 8
    // reaches the cap of 960 s.
    return std::min(kFirstDelaySeconds * std::pow(2.0, doublings), kLongestDelaySeconds);
}

void PasswordLockout::RecordFailure(double now) {
    ++failCounter;
    const double delay = DelayAfter(failCounter, maxFailCounter);
    if (delay > 0.0) {
        lockedUntil = now + delay;
    }
}

void PasswordLockout::RecordSuccess() {
    failCounter = 0;
    lockedUntil = 0.0;
}

double PasswordLockout::SecondsLeft(double now) const {
    return std::max(0.0, lockedUntil - now);
}
