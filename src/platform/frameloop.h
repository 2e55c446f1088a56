#pragma once

// moc cannot read the coroutine headers; it needs nothing of Task.
#ifndef Q_MOC_RUN
#include "platform/task.h"
#endif

#include <QObject>
#include <QPointer>

#include <coroutine>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QTimer;

// The one frame loop of the app: per-frame steps, one-shot delayed calls and coroutine tasks.
// The app drives it with a QTimer at about 60 Hz (startTimer); tests drive it by hand with
// runFrames/advance, so waiting two seconds costs a test no wall time.
// On the real clock the timer runs only while something is pending, and while only delayed
// calls or waiting tasks are, it wakes once when the earliest is due: an idle app sleeps.
// Steps, calls and tasks may add or remove steps, calls and tasks while a frame runs.
// An exception escaping a step, a call or a task is logged; the task is dropped.
class FrameLoop : public QObject {
    Q_OBJECT
public:
    using Id = int;  // 0 is never a valid id
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit FrameLoop(QObject* parent = nullptr);
    ~FrameLoop() override;

    // Runs `step` once per frame until removed. A step owned by `owner` is dropped when the
    // owner is destroyed.
    Id addStep(std::function<void()> step, QObject* owner = nullptr);
    void removeStep(Id id);

    // Runs `call` once, on the first frame at least `seconds` after now (and never on the
    // frame that is running now).
    Id callAfter(double seconds, std::function<void()> call, QObject* owner = nullptr);
    void cancelCall(Id id);

    // Takes over a task and resumes it on the next frame. A task owned by `owner` is
    // destroyed (never resumed again) when the owner is destroyed. A finished task is
    // destroyed at once.
    Id start(Task task, QObject* owner = nullptr);
    void cancelTask(Id id);
    bool isRunning(Id id) const;

    // Awaitables for tasks.
    struct NextFrameAwaiter {
        FrameLoop* loop;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle);
        void await_resume() const noexcept {}
    };
    struct SecondsAwaiter {
        FrameLoop* loop;
        double seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle);
        void await_resume() const noexcept {}
    };
    NextFrameAwaiter nextFrame() { return {this}; }
    SecondsAwaiter seconds(double s) { return {this, s}; }

    // Frame-loop time in seconds since construction. Read between frames of the real clock
    // (from an event handler, say), it is the time of day, also after an idle spell.
    double now() const;
    // Number of frames run so far.
    long long frameCount() const;
    // Per-frame steps on the loop now: a screen where nothing moves has none.
    int stepCount() const;

    // Runs one frame at the given time: due calls, then steps, then due tasks. Time never
    // goes backwards.
    void runFrame(double newNow);
    // Manual clock for tests.
    void runFrames(int count);
    // Runs frame after frame (kFrameSeconds apart) until `seconds` have passed.
    void advance(double seconds);

    // Real clock for the app. Between startTimer and stopTimer the loop runs its frames from
    // a QTimer that is armed only while a step, a delayed call or a task is pending.
    void startTimer(int intervalMs = 16);
    void stopTimer();
    // Whether the real clock's timer is armed right now (false while idle).
    bool isTimerActive() const;

private:
    struct Impl;
    void suspendCurrent(std::coroutine_handle<> handle, double delaySeconds);
    void runDueCalls();
    void runSteps();
    void runDueTasks();
    void resumeTask(Id id);
    void dropOwned(Id id);
    double realNow() const;
    void syncIdleClock();
    void updateTimer();

    std::unique_ptr<Impl> impl_;
    double now_ = 0.0;
    QTimer* timer_ = nullptr;
};
