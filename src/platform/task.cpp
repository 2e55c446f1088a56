/*
 * Moves coroutine frames between Task, Awaiter and promise: each holder gives up its handle when
 * passing it on, so one owner destroys the frame. The stored continuation leads from a finished
 * child back to its parent.
 */
#include "platform/task.h"

Task Task::promise_type::get_return_object() {
    return Task(Handle::from_promise(*this));
}

void Task::promise_type::unhandled_exception() {
    exception = std::current_exception();
}

std::coroutine_handle<> Task::Awaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
    child.promise().continuation = parent;
    return child;
}

void Task::Awaiter::await_resume() {
    // An exception stored by unhandled_exception() surfaces here, inside the parent.
    if (child && child.promise().exception) {
        std::rethrow_exception(child.promise().exception);
    }
}

Task::Awaiter::~Awaiter() {
    if (child) {
        child.destroy();
    }
}

Task::Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) {
        handle_.destroy();
    }
}

Task::Handle Task::release() {
    // The Task is left empty, so its destructor leaves the frame to the new owner.
    return std::exchange(handle_, {});
}
