#pragma once

#include <QObject>
#include <QPointer>

#include <coroutine>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QTimer;
class FrameLoop;

// A coroutine run by the frame loop. It may wait for the next frame or for a number of
// seconds of frame-loop time:
//   Task fetch(FrameLoop& loop) { co_await loop.nextFrame(); ...; co_await loop.seconds(2); }
// A Task is created suspended; FrameLoop::start takes it over and resumes it on the next
// frame. A Task that is never started is destroyed with its object.
class Task {
public:
    struct promise_type {
        Task get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept;
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    Handle release();

private:
    Handle handle_;
};

// The one frame loop of the app: per-frame steps, one-shot delayed calls and coroutine tasks.
// The app drives it with a QTimer at about 60 Hz (startTimer); tests drive it by hand with
// runFrames/advance, so waiting two seconds costs a test no wall time.
class FrameLoop : public QObject {
    Q_OBJECT
public:
    using Id = int;
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit FrameLoop(QObject* parent = nullptr);
    ~FrameLoop() override;

    // Runs `step` once per frame until removed. A step owned by `owner` is dropped when the
    // owner is destroyed.
    Id addStep(std::function<void()> step, QObject* owner = nullptr);
    void removeStep(Id id);

    // Runs `call` once, on the first frame at least `seconds` after now.
    Id callAfter(double seconds, std::function<void()> call, QObject* owner = nullptr);
    void cancelCall(Id id);

    // Takes over a task and resumes it on the next frame. A task owned by `owner` is
    // destroyed (never resumed again) when the owner is destroyed.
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

    // Frame-loop time in seconds since construction.
    double now() const { return now_; }

    // Runs one frame at the given time: due calls, then steps, then due tasks.
    void runFrame(double newNow);
    // Manual clock for tests.
    void runFrames(int count);
    void advance(double seconds);

    // Real clock for the app.
    void startTimer(int intervalMs = 16);
    void stopTimer();

private:
    // implementation details are free
    struct Impl;
    std::unique_ptr<Impl> impl_;
    double now_ = 0.0;
    QTimer* timer_ = nullptr;
};
