#pragma once

#include <coroutine>
#include <exception>
#include <utility>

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
