#pragma once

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
class FrameLoop;

// A coroutine run by the frame loop. It may wait for the next frame or for a number of
// seconds of frame-loop time:
//   Task fetch(FrameLoop& loop) { co_await loop.nextFrame(); ...; co_await loop.seconds(2); }
// A Task is created suspended; FrameLoop::start takes it over and resumes it on the next
// frame. A Task that is never started is destroyed with its object.
// A task may also await another task: `co_await child(loop);` runs the child to its end
// (its waits included) and rethrows an exception that escaped it.
class Task {
public:
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) noexcept {
            auto continuation = handle.promise().continuation;
            return continuation ? continuation : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    struct promise_type {
        Task get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::coroutine_handle<> continuation;
        std::exception_ptr exception;
    };
    using Handle = std::coroutine_handle<promise_type>;

    // Awaiting a Task runs it as part of the awaiting task.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
        void await_resume();
        explicit Awaiter(Handle h) : child(h) {}
        Awaiter(Awaiter&& other) noexcept : child(std::exchange(other.child, {})) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        Awaiter& operator=(Awaiter&&) = delete;
        ~Awaiter();
    };

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept;
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    Handle release();
    Awaiter operator co_await() && noexcept { return Awaiter(release()); }

private:
    Handle handle_;
};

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
