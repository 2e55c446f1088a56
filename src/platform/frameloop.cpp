/*
 * Keeps pending work in three maps (repeating steps, delayed calls, suspended coroutine tasks) and
 * runs what is due whenever runFrame() moves the clock on. On the real clock updateTimer() arms a
 * single-shot timer for the earliest pending work; its timeout runs a frame, and the end of that
 * frame arms it again. Callbacks may add or cancel work in the maps being worked through, so each
 * pass collects ids first and looks every id up again before using it. An awaiter reaches the
 * entry of its task through currentTask, which resumeTask() sets around each resume.
 */
#include "platform/frameloop.h"

#include "platform/logging.h"
#include "platform/softassert.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace {

// Frame times are sums of 1/60 steps; a delay that ends "exactly" on a frame must not slip
// to the next one through rounding.
constexpr double kTimeTolerance = 1e-9;

// An exception_ptr gives no access to its object, so it is rethrown here to let the catch clauses
// sort it by type. `exception` must not be null.
void logEscapedException(const char* what, std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        qCWarning(lcPlatform, "%s ended by an exception: %s", what, e.what());
    } catch (...) {
        qCWarning(lcPlatform, "%s ended by an unknown exception", what);
    }
}

template <typename Fn>
void invokeGuarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        logEscapedException(what, std::current_exception());
    }
}

}  // namespace

namespace {

// `owned` tells an entry that never had an owner from one whose owner has died: in both cases the
// QPointer is null, but ownerGone() is true for the second alone.
struct Ownership {
    bool owned = false;
    QPointer<QObject> owner;
    QMetaObject::Connection connection;

    bool ownerGone() const { return owned && owner.isNull(); }
    void release() { QObject::disconnect(connection); }
};

struct StepEntry {
    std::shared_ptr<std::function<void()>> fn;
    Ownership ownership;
};

struct CallEntry {
    double due = 0.0;
    // The lowest frameIndex this entry may run on. It is set to one past the current frame, so a
    // call with zero delay added during frame 5 waits for frame 6.
    long long firstFrame = 0;
    std::function<void()> fn;
    Ownership ownership;
};

struct TaskEntry {
    // The outermost coroutine, which the entry owns: completion, exception and destruction go
    // through it, while resuming goes through waitingHandle.
    Task::Handle root;
    std::coroutine_handle<> waitingHandle;  // the innermost awaiting coroutine
    bool waiting = false;
    double due = 0.0;
    long long firstFrame = 0;
    bool running = false;
    bool cancelled = false;
    Ownership ownership;
};

}  // namespace

struct FrameLoop::Impl {
    std::map<Id, StepEntry> steps;
    std::map<Id, CallEntry> calls;
    std::map<Id, TaskEntry> tasks;
    // Shared by all three maps, so an id names at most one entry among them. Ids rise, so walking
    // a map visits older entries first.
    Id lastId = 0;
    long long frameIndex = 0;
    Id currentTask = 0;
    QElapsedTimer clock;
    // Loop time at the moment `clock` was started; realNow() adds the elapsed time to it.
    double clockBase = 0.0;
    bool realClock = false;
    int frameDepth = 0;  // a step may run frames itself
    int intervalMs = 16;
    // The far past as a start value makes the first frame count as overdue, so updateTimer() gives
    // it the shortest delay, 1 ms.
    double lastFrameReal = -1e9;  // real-clock time the last frame began

    // Frame-loop time of the earliest pending work; false when nothing is pending.
    bool nextDue(double now, double& due) const {
        bool any = false;
        auto take = [&](double t) {
            due = any ? std::min(due, t) : t;
            any = true;
        };
        if (!steps.empty()) {
            take(now);
        }
        for (const auto& [id, entry] : calls) {
            // An entry that has to wait for the next frame cannot be due before `now`, whatever
            // its own due time says.
            take(entry.firstFrame > frameIndex ? std::max(entry.due, now) : entry.due);
        }
        for (const auto& [id, entry] : tasks) {
            if (entry.waiting && !entry.running) {
                take(entry.due);
            }
        }
        return any;
    }
};

FrameLoop::FrameLoop(QObject* parent) : QObject(parent), impl_(std::make_unique<Impl>()) {}

FrameLoop::~FrameLoop() {
    stopTimer();
    // Take everything out first: destroying a task frame may run code that calls back into
    // the loop.
    auto steps = std::move(impl_->steps);
    auto calls = std::move(impl_->calls);
    auto tasks = std::move(impl_->tasks);
    impl_->steps.clear();
    impl_->calls.clear();
    impl_->tasks.clear();
    for (auto& [id, entry] : steps) {
        entry.ownership.release();
    }
    for (auto& [id, entry] : calls) {
        entry.ownership.release();
    }
    for (auto& [id, entry] : tasks) {
        entry.ownership.release();
        if (entry.root && !entry.running) {
            entry.root.destroy();
        }
    }
}

// The id is in one map at most, so the calls for the other maps find nothing and return.
void FrameLoop::dropOwned(Id id) {
    removeStep(id);
    cancelCall(id);
    cancelTask(id);
}

namespace {

// `context` is the receiver of the connection, so Qt also drops the connection when the loop
// itself goes. Without an owner the result stays at its defaults, and release() on it does
// nothing.
template <typename DropFn>
Ownership makeOwnership(QObject* owner, QObject* context, DropFn drop) {
    Ownership ownership;
    if (owner) {
        ownership.owned = true;
        ownership.owner = owner;
        ownership.connection = QObject::connect(owner, &QObject::destroyed, context, drop);
    }
    return ownership;
}

}  // namespace

FrameLoop::Id FrameLoop::addStep(std::function<void()> step, QObject* owner) {
    if (!SOFT_ASSERT(step)) {
        return 0;
    }
    // Incrementing first makes 1 the first id and leaves 0 free to report a refused call.
    const Id id = ++impl_->lastId;
    StepEntry entry;
    entry.fn = std::make_shared<std::function<void()>>(std::move(step));
    entry.ownership = makeOwnership(owner, this, [this, id] { dropOwned(id); });
    impl_->steps.emplace(id, std::move(entry));
    updateTimer();
    return id;
}

void FrameLoop::removeStep(Id id) {
    auto it = impl_->steps.find(id);
    if (it == impl_->steps.end()) {
        return;
    }
    // A step running right now keeps its function alive through its own shared_ptr copy.
    StepEntry entry = std::move(it->second);
    // The entry was moved out beforehand, so its function is destroyed at the end of this method,
    // when the map no longer holds the id; destructors of captured objects may then call back into
    // the loop.
    impl_->steps.erase(it);
    entry.ownership.release();
    updateTimer();
}

FrameLoop::Id FrameLoop::callAfter(double seconds, std::function<void()> call, QObject* owner) {
    if (!SOFT_ASSERT(call)) {
        return 0;
    }
    // Must come before `due` is worked out, as it may move now_ forward.
    syncIdleClock();
    const Id id = ++impl_->lastId;
    CallEntry entry;
    entry.due = now_ + std::max(0.0, seconds);
    entry.firstFrame = impl_->frameIndex + 1;
    entry.fn = std::move(call);
    entry.ownership = makeOwnership(owner, this, [this, id] { dropOwned(id); });
    impl_->calls.emplace(id, std::move(entry));
    updateTimer();
    return id;
}

void FrameLoop::cancelCall(Id id) {
    auto it = impl_->calls.find(id);
    if (it == impl_->calls.end()) {
        return;
    }
    CallEntry entry = std::move(it->second);
    impl_->calls.erase(it);
    entry.ownership.release();
    updateTimer();
}

// Takes the coroutine handle out of `task`, so from here on the loop has to destroy it. The task
// does not run inside this call: it is entered as waiting and due now, and the next frame resumes
// it.
FrameLoop::Id FrameLoop::start(Task task, QObject* owner) {
    Task::Handle handle = task.release();
    if (!SOFT_ASSERT(handle)) {
        return 0;
    }
    syncIdleClock();
    const Id id = ++impl_->lastId;
    TaskEntry entry;
    entry.root = handle;
    entry.waitingHandle = handle;
    entry.waiting = true;
    entry.due = now_;
    entry.firstFrame = impl_->frameIndex + 1;
    entry.ownership = makeOwnership(owner, this, [this, id] { dropOwned(id); });
    impl_->tasks.emplace(id, std::move(entry));
    updateTimer();
    return id;
}

void FrameLoop::cancelTask(Id id) {
    auto it = impl_->tasks.find(id);
    if (it == impl_->tasks.end()) {
        return;
    }
    if (it->second.running) {
        // A coroutine cannot be destroyed from inside itself; resumeTask does it once the
        // task has suspended.
        it->second.cancelled = true;
        return;
    }
    TaskEntry entry = std::move(it->second);
    impl_->tasks.erase(it);
    entry.ownership.release();
    entry.root.destroy();
    updateTimer();
}

// True for a suspended task as well. A task cancelled while it executes counts as stopped at once,
// although its entry stays until it suspends.
bool FrameLoop::isRunning(Id id) const {
    auto it = impl_->tasks.find(id);
    return it != impl_->tasks.end() && !it->second.cancelled;
}

long long FrameLoop::frameCount() const {
    return impl_->frameIndex;
}

int FrameLoop::stepCount() const {
    return int(impl_->steps.size());
}

void FrameLoop::NextFrameAwaiter::await_suspend(std::coroutine_handle<> handle) {
    loop->suspendCurrent(handle, 0.0);
}

void FrameLoop::SecondsAwaiter::await_suspend(std::coroutine_handle<> handle) {
    loop->suspendCurrent(handle, seconds);
}

// Runs inside the resume() call of resumeTask(), so the entry is for a moment both waiting and
// running; the `running` flag keeps a nested frame from resuming it too early.
void FrameLoop::suspendCurrent(std::coroutine_handle<> handle, double delaySeconds) {
    auto it = impl_->tasks.find(impl_->currentTask);
    if (!SOFT_ASSERT(it != impl_->tasks.end())) {
        // Awaited outside a task of this loop: nobody would ever resume it. Resuming it on
        // the next frame without owning it is the least harmful recovery.
        callAfter(0.0, [handle] { handle.resume(); });
        return;
    }
    TaskEntry& entry = it->second;
    // May belong to a coroutine nested in the root, so the next resume continues there and not at
    // the outermost level.
    entry.waitingHandle = handle;
    entry.waiting = true;
    entry.due = now_ + std::max(0.0, delaySeconds);
    entry.firstFrame = impl_->frameIndex + 1;
}

void FrameLoop::runFrame(double newNow) {
    now_ = std::max(now_, newNow);
    // Raised before any work runs: entries added since the last frame now qualify, while calls and
    // tasks added during this one get a higher firstFrame.
    ++impl_->frameIndex;
    if (impl_->realClock) {
        impl_->lastFrameReal = realNow();
    }
    // While the depth is above zero updateTimer() returns at once and now() stays at the frame's
    // time. The timer is armed once, after the outermost frame has ended.
    ++impl_->frameDepth;
    runDueCalls();
    runSteps();
    runDueTasks();
    --impl_->frameDepth;
    updateTimer();
}

void FrameLoop::runDueCalls() {
    std::vector<std::pair<double, Id>> due;
    for (const auto& [id, entry] : impl_->calls) {
        if (entry.firstFrame <= impl_->frameIndex && entry.due <= now_ + kTimeTolerance) {
            due.emplace_back(entry.due, id);
        }
    }
    // Orders by due time, then by id for equal times: a call due at 0.5 with id 9 runs before one
    // due at 1.0 with id 7.
    std::sort(due.begin(), due.end());
    for (const auto& [dueTime, id] : due) {
        auto it = impl_->calls.find(id);
        if (it == impl_->calls.end()) {
            continue;
        }
        CallEntry entry = std::move(it->second);
        // Erased before it is invoked, so a frame run from within the call cannot run it a second
        // time.
        impl_->calls.erase(it);
        entry.ownership.release();
        if (entry.ownership.ownerGone()) {
            continue;
        }
        invokeGuarded("delayed call", entry.fn);
    }
}

// Works on the ids present at the start of the pass. A step added by another step waits for the
// next frame, but one added by a delayed call runs in this same frame, since calls come first.
void FrameLoop::runSteps() {
    std::vector<Id> ids;
    ids.reserve(impl_->steps.size());
    for (const auto& [id, entry] : impl_->steps) {
        ids.push_back(id);
    }
    for (Id id : ids) {
        auto it = impl_->steps.find(id);
        if (it == impl_->steps.end()) {
            continue;
        }
        if (it->second.ownership.ownerGone()) {
            removeStep(id);
            continue;
        }
        std::shared_ptr<std::function<void()>> fn = it->second.fn;
        invokeGuarded("frame step", *fn);
    }
}

// Tasks are resumed in id order, not by due time.
void FrameLoop::runDueTasks() {
    std::vector<Id> ids;
    for (const auto& [id, entry] : impl_->tasks) {
        if (entry.waiting && !entry.running && entry.firstFrame <= impl_->frameIndex &&
            entry.due <= now_ + kTimeTolerance) {
            ids.push_back(id);
        }
    }
    for (Id id : ids) {
        resumeTask(id);
    }
}

void FrameLoop::resumeTask(Id id) {
    auto it = impl_->tasks.find(id);
    // An earlier task of this pass may have cancelled this one, or a nested frame may have resumed
    // it already.
    if (it == impl_->tasks.end() || !it->second.waiting || it->second.running) {
        return;
    }
    if (it->second.ownership.ownerGone()) {
        cancelTask(id);
        return;
    }
    it->second.waiting = false;
    it->second.running = true;
    // The outer value is restored afterwards because a task may run a frame itself, which resumes
    // other tasks in between.
    const Id outer = std::exchange(impl_->currentTask, id);
    it->second.waitingHandle.resume();
    impl_->currentTask = outer;

    // The map may have changed while the task ran.
    it = impl_->tasks.find(id);
    if (!SOFT_ASSERT(it != impl_->tasks.end())) {
        return;
    }
    TaskEntry& entry = it->second;
    entry.running = false;
    const bool finished = entry.root.done();
    if (finished && entry.root.promise().exception) {
        logEscapedException("task", entry.root.promise().exception);
    }
    if (finished || entry.cancelled) {
        // Moved out and erased before the coroutine is destroyed, because destructors of its
        // locals may call back into the loop and must not meet a half-dead entry.
        TaskEntry done = std::move(entry);
        impl_->tasks.erase(it);
        done.ownership.release();
        done.root.destroy();
    }
}

void FrameLoop::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        runFrame(now_ + kFrameSeconds);
    }
}

void FrameLoop::advance(double seconds) {
    if (seconds <= 0.0) {
        return;
    }
    const double start = now_;
    const double target = start + seconds;
    // Rounds up to whole frames; the small deduction keeps rounding noise from adding one. For
    // 0.04 s the quotient is 2.4, giving three frames: at 1/60, at 2/60 and at 0.04 exactly. Times
    // are computed from `start`, so errors do not add up.
    const auto frames = static_cast<long long>(std::ceil(seconds / kFrameSeconds - 1e-6));
    for (long long i = 1; i < frames; ++i) {
        runFrame(start + static_cast<double>(i) * kFrameSeconds);
    }
    // Runs even when `frames` comes out as 0 for a tiny delay, so the clock still reaches the
    // target.
    runFrame(target);
}

// May be called again to change the interval: the QTimer is reused, and loop time carries on from
// now_ because the clock restarts with that as its base.
void FrameLoop::startTimer(int intervalMs) {
    if (!timer_) {
        timer_ = new QTimer(this);
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setSingleShot(true);
        connect(timer_, &QTimer::timeout, this, [this] { runFrame(realNow()); });
    }
    impl_->intervalMs = std::max(1, intervalMs);
    impl_->clockBase = now_;
    impl_->clock.start();
    impl_->realClock = true;
    updateTimer();
}

void FrameLoop::stopTimer() {
    // Cleared first of all so that later changes to the pending work do not arm the timer again
    // through updateTimer().
    impl_->realClock = false;
    if (timer_) {
        timer_->stop();
    }
}

bool FrameLoop::isTimerActive() const {
    return timer_ && timer_->isActive();
}

// Inside a frame the time stands still, so everything that runs in it reads the same value.
double FrameLoop::now() const {
    if (impl_->realClock && impl_->frameDepth == 0) {
        return std::max(now_, realNow());
    }
    return now_;
}

double FrameLoop::realNow() const {
    return impl_->clockBase + static_cast<double>(impl_->clock.nsecsElapsed()) / 1e9;
}

// While the timer sleeps no frame moves the clock on; a delay added now must count from now,
// not from the last frame.
void FrameLoop::syncIdleClock() {
    if (impl_->realClock && impl_->frameDepth == 0) {
        now_ = std::max(now_, realNow());
    }
}

// Called after each change to the pending work. When the earliest entry is cancelled but others
// remain, the armed timer may fire too early; that frame finds nothing due and arms the timer for
// the rest.
void FrameLoop::updateTimer() {
    if (!timer_ || !impl_->realClock || impl_->frameDepth > 0) {
        return;
    }
    double due = 0.0;
    if (!impl_->nextDue(now_, due)) {
        timer_->stop();
        return;
    }
    const double frameMs = impl_->intervalMs;
    const double real = realNow();
    // Frames keep their pace (the time a frame took counts towards the next one); a wait
    // longer than a frame sleeps until the earliest due time.
    const double nextFrameMs =
        std::clamp(frameMs - (real - impl_->lastFrameReal) * 1000.0, 1.0, frameMs);
    const double waitMs = std::ceil((due - real) * 1000.0);
    // Work due by now_, which includes any step, follows the frame pace. Later work sleeps for its
    // wait, at least one frame and at most a day: due in 0.5 s gives 500 ms, due in 5 ms gives a
    // full frame. The upper bound keeps the value within an int, and a longer wait is simply armed
    // again after the wake-up.
    const int delayMs =
        static_cast<int>(due <= now_ + kTimeTolerance ? std::ceil(nextFrameMs)
                                                      : std::clamp(waitMs, frameMs, 24.0 * 3600e3));
    // Restarting a running timer later than it would fire could starve the frames when work
    // keeps arriving; only an earlier wake-up replaces the armed one.
    if (!timer_->isActive() || delayMs < timer_->remainingTime()) {
        timer_->start(delayMs);
    }
}
