#pragma once

#include <QString>

class SettingsStore;

// The guard against guessing the options password: after `maxFailCounter` wrong entries in a
// row, every further wrong entry locks the check for a delay that doubles each time (30 s,
// 60 s, 120 s ... up to a cap). Times are frame-loop seconds, so tests run on the manual clock.
// Attached to the settings, the count and the time of the next try survive a restart: closing
// the app is no way around the wait.
class PasswordLockout {
public:
    static constexpr int kMaxFailCounter = 3;
    static constexpr double kFirstDelaySeconds = 30.0;
    static constexpr double kLongestDelaySeconds = 960.0;

    explicit PasswordLockout(int maxFailCounter = kMaxFailCounter);

    // The lock that follows the `failCounter`-th wrong entry in a row: none before the limit.
    static double DelayAfter(int failCounter, int maxFailCounter);

    // Reads the stored count and next try (under `keyPrefix`) and keeps them stored from now
    // on. `now` is the frame-loop time of the call.
    void AttachTo(SettingsStore* store, const QString& keyPrefix, double now);

    void RecordFailure(double now);
    void RecordSuccess();
    bool IsLocked(double now) const { return SecondsLeft(now) > 0.0; }
    double SecondsLeft(double now) const;

    int failCounter = 0;
    int maxFailCounter;

private:
    void store(double now) const;

    double lockedUntil = 0.0;
    SettingsStore* settings = nullptr;
    QString prefix;
};
