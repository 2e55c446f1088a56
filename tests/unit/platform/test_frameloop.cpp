/*
 * Drives FrameLoop through its three kinds of work, delayed calls, per-frame steps and coroutine
 * tasks, and pins when each runs, in which order, and when it is dropped. Most tests move a manual
 * clock with runFrames() or advance(), so their results depend on no real time. The
 * FrameLoopRealClock tests call startTimer() and, apart from the first, let Qt's event loop
 * produce the frames. The coroutines report through references into the test's locals, which
 * therefore have to outlive each task that still runs.
 */
#include "platform/frameloop.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Sets a flag when the coroutine frame holding it is destroyed.
struct DestroyFlag {
    // Points at a local of the test, which must outlive the coroutine. The flag is also set when
    // the body ends or an exception leaves it, since locals are destroyed then too.
    bool* destroyed;
    ~DestroyFlag() { *destroyed = true; }
};

// The coroutine frame keeps references to the loop and the flag, not copies, so both must stay
// alive until the task is gone.
Task waitThenMark(FrameLoop& loop, double seconds, bool& done) {
    co_await loop.seconds(seconds);
    done = true;
}

// Has no end of its own: it counts its first run and then each later resume, and only destroying
// the frame from outside sets the flag.
Task countFrames(FrameLoop& loop, int& resumed, bool& destroyed) {
    DestroyFlag flag{&destroyed};
    for (;;) {
        ++resumed;
        co_await loop.nextFrame();
    }
}

// Needs three runs to finish: the first up to the delay, one when the second has passed, and one
// on the frame after that.
Task child(FrameLoop& loop, std::vector<std::string>& log) {
    log.push_back("child start");
    co_await loop.seconds(1.0);
    log.push_back("child after 1s");
    co_await loop.nextFrame();
    log.push_back("child end");
}

Task parent(FrameLoop& loop, std::vector<std::string>& log) {
    log.push_back("parent start");
    co_await child(loop, log);
    log.push_back("parent after child");
    co_await loop.seconds(0.5);
    log.push_back("parent end");
}

Task throwAfterFrame(FrameLoop& loop, bool& destroyed) {
    DestroyFlag flag{&destroyed};
    co_await loop.nextFrame();
    throw std::runtime_error("boom");
}

// Tests that a failure crosses the co_await: the exception leaves the child's body and is thrown
// again here, where an ordinary catch can take it.
Task catchChildFailure(FrameLoop& loop, bool& caught, bool& childDestroyed) {
    try {
        co_await throwAfterFrame(loop, childDestroyed);
    } catch (const std::runtime_error&) {
        caught = true;
    }
}

}  // namespace

TEST(FrameLoop, TwoSecondDelayRunsOnTheManualClockAndNotBefore) {
    FrameLoop loop;
    int calls = 0;
    bool taskDone = false;
    loop.start(waitThenMark(loop, 2.0, taskDone));
    loop.runFrames(1);  // the task begins its wait on its first frame
    // Taken after the first frame, because the task's two seconds count from there. Both waits
    // then fall due at begin + 2.0.
    const double begin = loop.now();
    loop.callAfter(2.0, [&] { ++calls; });

    // At 60 frames a second 1.99 s is 119.4 frames, so advance() has to land on the time asked for
    // and not on a whole frame. Rounding up to 120 frames would fire both waits too early.
    loop.advance(1.99);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(taskDone);

    loop.advance(0.01);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(taskDone);
    EXPECT_DOUBLE_EQ(loop.now(), begin + 2.0);

    loop.advance(5.0);
    EXPECT_EQ(calls, 1) << "a delayed call runs once";
}

TEST(FrameLoop, AdvanceStepsFrameByFrameSoPollingStepsSeeEveryFrame) {
    FrameLoop loop;
    int frames = 0;
    // Below any time the loop can show, so the first frame passes the check as well.
    double lastSeen = -1.0;
    bool monotonic = true;
    loop.addStep([&] {
        ++frames;
        monotonic = monotonic && loop.now() > lastSeen;
        lastSeen = loop.now();
    });
    loop.advance(1.0);
    // One second is cut into steps of 1/60 s. A single jump of 1.0 would call the step just once,
    // and code that polls each frame would miss everything in between.
    EXPECT_EQ(frames, 60);
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(loop.frameCount(), 60);
}

TEST(FrameLoop, AFrameRunsDueCallsThenStepsInTheirOrderThenTasks) {
    FrameLoop loop;
    std::vector<std::string> order;
    loop.addStep([&] { order.push_back("step 1"); });
    loop.addStep([&] { order.push_back("step 2"); });
    // The calls are added after the steps and still run before them, so the kind of work decides
    // the order first and the order of adding only within a kind.
    loop.callAfter(0.0, [&] { order.push_back("late call"); });
    loop.callAfter(0.0, [&] { order.push_back("second call"); });
    // Takes the log as a parameter instead of capturing it: captures live in the lambda object,
    // while parameters are kept in the coroutine frame.
    auto task = [](FrameLoop&, std::vector<std::string>& log) -> Task {
        log.push_back("task");
        co_return;
    };
    loop.start(task(loop, order));
    loop.runFrames(1);
    EXPECT_EQ(order,
              (std::vector<std::string>{"late call", "second call", "step 1", "step 2", "task"}));
}

TEST(FrameLoop, CallsDueOnTheSameFrameRunInOrderOfTheirDueTime) {
    FrameLoop loop;
    std::vector<int> order;
    // A frame lasts about 0.0167 s, so the delays of 0.010 and 0.005 are both due on the first
    // one. The shorter is added last, which tells due time apart from order of adding.
    loop.callAfter(0.010, [&] { order.push_back(2); });
    loop.callAfter(0.005, [&] { order.push_back(1); });
    loop.runFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(FrameLoop, StepsAddedOrRemovedDuringAFrameTakeEffectSafely) {
    FrameLoop loop;
    std::vector<std::string> order;
    // Both ids are captured by reference, as addStep() returns them only after the lambda has been
    // made.
    FrameLoop::Id second = 0;
    FrameLoop::Id self = 0;
    bool added = false;
    self = loop.addStep([&] {
        order.push_back("first");
        loop.removeStep(second);
        loop.removeStep(self);  // removing itself while running
        // The lambda goes on using its captures after it has removed itself, so the loop must keep
        // the callable alive until it returns.
        if (!added) {
            added = true;
            loop.addStep([&] { order.push_back("added"); });
        }
    });
    second = loop.addStep([&] { order.push_back("second"); });

    loop.runFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first"})) << "a new step waits for the next frame";
    loop.runFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
}

TEST(FrameLoop, ACallCancelledOrRescheduledByAnotherCallBehaves) {
    FrameLoop loop;
    int cancelledRuns = 0;
    int rescheduledRuns = 0;
    FrameLoop::Id victim = 0;
    loop.callAfter(0.0, [&] {
        loop.cancelCall(victim);
        loop.callAfter(0.0, [&] { ++rescheduledRuns; });
    });
    // Due at the same time as the call above but added later, so it is still waiting when that
    // call cancels it. The cancellation has to count even though the frame is already working
    // through its due calls.
    victim = loop.callAfter(0.0, [&] { ++cancelledRuns; });

    loop.runFrames(1);
    EXPECT_EQ(cancelledRuns, 0);
    EXPECT_EQ(rescheduledRuns, 0) << "a zero delay set during a frame runs on the next one";
    loop.runFrames(1);
    EXPECT_EQ(rescheduledRuns, 1);
}

TEST(FrameLoop, EverythingOwnedByADestroyedObjectIsDroppedAndNeverResumed) {
    FrameLoop loop;
    auto owner = std::make_unique<QObject>();
    int stepRuns = 0;
    int callRuns = 0;
    int taskResumes = 0;
    bool taskDestroyed = false;
    const FrameLoop::Id step = loop.addStep([&] { ++stepRuns; }, owner.get());
    loop.callAfter(
        1.0, [&] { ++callRuns; }, owner.get());
    const FrameLoop::Id task =
        loop.start(countFrames(loop, taskResumes, taskDestroyed), owner.get());
    int unownedRuns = 0;
    loop.addStep([&] { ++unownedRuns; });

    // Two frames are about 0.033 s: the step and the task have run twice, while the call due after
    // 1.0 s still waits.
    loop.runFrames(2);
    EXPECT_EQ(stepRuns, 2);
    EXPECT_EQ(taskResumes, 2);

    owner.reset();
    EXPECT_TRUE(taskDestroyed) << "the task frame dies with its owner";
    EXPECT_FALSE(loop.isRunning(task));
    // Passes the moment the owned call was due, so the zero below means it was dropped and not
    // merely pending. The step without an owner shows that the loop really ran: 2 frames before
    // and 2.0 * 60 = 120 after.
    loop.advance(2.0);
    EXPECT_EQ(stepRuns, 2);
    EXPECT_EQ(callRuns, 0);
    EXPECT_EQ(taskResumes, 2);
    EXPECT_EQ(unownedRuns, 2 + 120);
    loop.removeStep(step);  // removing an entry that is already gone is harmless
}

TEST(FrameLoop, AnOwnerDestroyedByAStepStopsItsOwnedStepsThatFrame) {
    FrameLoop loop;
    auto* owner = new QObject;
    int ownedRuns = 0;
    loop.addStep([&] {
        delete owner;
        // The step runs again on frames two and three, where deleting a null pointer does nothing.
        owner = nullptr;
    });
    // Added second, so it would run right after the deletion in the same frame. The loop must look
    // at the owner just before each step and not only when the frame begins.
    loop.addStep([&] { ++ownedRuns; }, owner);
    loop.runFrames(3);
    EXPECT_EQ(ownedRuns, 0);
}

TEST(FrameLoop, NestedAwaitsRunAChildTaskToItsEndBeforeTheParentContinues) {
    FrameLoop loop;
    std::vector<std::string> log;
    const FrameLoop::Id id = loop.start(parent(loop, log));
    EXPECT_TRUE(log.empty()) << "a task starts on the next frame";

    // Awaiting the child starts it at once, so both first lines appear in one frame.
    loop.runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    loop.advance(1.0);
    EXPECT_EQ(log.back(), "child after 1s");
    // The child ends on this frame and the parent goes on within it, without waiting for another:
    // the last entry is already the parent's.
    loop.runFrames(1);
    EXPECT_EQ(log.back(), "parent after child");
    EXPECT_TRUE(loop.isRunning(id));
    loop.advance(0.5);
    EXPECT_EQ(log.back(), "parent end");
    EXPECT_FALSE(loop.isRunning(id));
}

TEST(FrameLoop, AFinishedTaskIsDestroyed) {
    FrameLoop loop;
    bool destroyed = false;
    auto task = [](FrameLoop& loop, bool& destroyed) -> Task {
        DestroyFlag flag{&destroyed};
        co_await loop.nextFrame();
    };
    const FrameLoop::Id id = loop.start(task(loop, destroyed));
    loop.runFrames(1);
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(loop.isRunning(id));
    // The second resume runs off the end of the body. The loop then forgets the task by itself,
    // with no cancelTask().
    loop.runFrames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(loop.isRunning(id));
}

TEST(FrameLoop, AnExceptionEscapingATaskDropsOnlyThatTask) {
    FrameLoop loop;
    bool destroyed = false;
    int otherResumes = 0;
    bool otherDestroyed = false;
    const FrameLoop::Id failing = loop.start(throwAfterFrame(loop, destroyed));
    const FrameLoop::Id other = loop.start(countFrames(loop, otherResumes, otherDestroyed));
    // Frame 1 brings both tasks to their first wait, frame 2 makes one throw, and frame 3 shows
    // that the other still runs, which gives it 3 resumes.
    loop.runFrames(3);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(loop.isRunning(failing));
    EXPECT_TRUE(loop.isRunning(other));
    EXPECT_EQ(otherResumes, 3);
}

TEST(FrameLoop, AnExceptionInAChildTaskReachesTheAwaitingParent) {
    FrameLoop loop;
    bool caught = false;
    bool childDestroyed = false;
    const FrameLoop::Id id = loop.start(catchChildFailure(loop, caught, childDestroyed));
    loop.runFrames(2);
    EXPECT_TRUE(caught);
    EXPECT_TRUE(childDestroyed);
    EXPECT_FALSE(loop.isRunning(id));
}

TEST(FrameLoop, AnExceptionEscapingAStepOrCallIsContained) {
    FrameLoop loop;
    int laterRuns = 0;
    loop.addStep([] { throw std::runtime_error("step failed"); });
    loop.callAfter(0.0, [] { throw std::runtime_error("call failed"); });
    // Added after the throwing step, so 2 runs in 2 frames show that neither exception cut the
    // rest of the frame short.
    loop.addStep([&] { ++laterRuns; });
    loop.runFrames(2);
    EXPECT_EQ(laterRuns, 2);
}

TEST(FrameLoop, ATaskCanCancelItselfAndIsDestroyedOnceSuspended) {
    FrameLoop loop;
    bool destroyed = false;
    int afterCancel = 0;
    FrameLoop::Id id = 0;
    // The id is taken by reference because the coroutine is created before start() returns it. The
    // body first runs on a later frame, when id is already set.
    auto task = [](FrameLoop& loop, FrameLoop::Id& id, bool& destroyed, int& after) -> Task {
        DestroyFlag flag{&destroyed};
        // The frame is executing here, so it cannot be destroyed yet. The cancellation is carried
        // out once the co_await below suspends it, and the line after that is never reached.
        loop.cancelTask(id);
        co_await loop.nextFrame();
        ++after;
    };
    id = loop.start(task(loop, id, destroyed, afterCancel));
    loop.runFrames(3);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(afterCancel, 0);
    EXPECT_FALSE(loop.isRunning(id));
}

TEST(FrameLoop, CancellingATaskFromOutsideDestroysIt) {
    FrameLoop loop;
    int resumes = 0;
    bool destroyed = false;
    const FrameLoop::Id id = loop.start(countFrames(loop, resumes, destroyed));
    loop.runFrames(1);
    loop.cancelTask(id);
    // Checked before another frame runs: a suspended task is destroyed inside cancelTask() itself.
    EXPECT_TRUE(destroyed);
    loop.runFrames(2);
    EXPECT_EQ(resumes, 1);
}

TEST(FrameLoop, ATaskStartedByAStepRunsFromTheNextFrame) {
    FrameLoop loop;
    int resumes = 0;
    bool destroyed = false;
    bool started = false;
    loop.addStep([&] {
        if (!started) {
            started = true;
            loop.start(countFrames(loop, resumes, destroyed));
        }
    });
    loop.runFrames(1);
    // Tasks run after steps, yet this one sits out the frame in which a step started it.
    EXPECT_EQ(resumes, 0);
    loop.runFrames(1);
    EXPECT_EQ(resumes, 1);
}

TEST(FrameLoop, DestroyingTheLoopDestroysTasksThatWereNeverStartedOrStillWait) {
    bool waitingDestroyed = false;
    bool unstartedDestroyed = false;
    int resumes = 0;
    {
        FrameLoop loop;
        loop.start(countFrames(loop, resumes, waitingDestroyed));
        loop.runFrames(1);
        // Never handed to the loop, so its own Task object owns it. Its body has not been entered,
        // so there is no DestroyFlag whose destructor could set the flag.
        Task unstarted = countFrames(loop, resumes, unstartedDestroyed);
    }
    EXPECT_TRUE(waitingDestroyed);
    EXPECT_FALSE(unstartedDestroyed) << "a task never resumed has not built its locals";
    EXPECT_EQ(resumes, 1);
}

// A modal dialog opened by a step runs the event loop, and with it further frames.
TEST(FrameLoop, AStepThatRunsFramesItselfNeverResumesATaskTwicePerFrame) {
    FrameLoop loop;
    int resumes = 0;
    bool destroyed = false;
    loop.start(countFrames(loop, resumes, destroyed));
    bool nested = false;
    loop.addStep([&] {
        if (!nested) {
            nested = true;
            loop.runFrames(1);
        }
    });
    loop.runFrames(1);
    // The step runs in frame 1 and its runFrames(1) is frame 2, which begins and ends inside frame
    // 1. Two frames are counted, but the task gets one resume between them.
    EXPECT_EQ(loop.frameCount(), 2);
    EXPECT_EQ(resumes, 1);
    loop.runFrames(1);
    EXPECT_EQ(resumes, 2);
}

TEST(FrameLoop, TimeNeverRunsBackwards) {
    FrameLoop loop;
    loop.runFrame(3.0);
    // runFrame() takes a point in time, not a step length. An earlier point leaves the clock at
    // 3.0.
    loop.runFrame(1.0);
    EXPECT_DOUBLE_EQ(loop.now(), 3.0);
}

// The real clock: the timer is armed only while something is pending.

namespace {

// An hour is far beyond the length of a test, so the task stays pending without coming due again.
Task waitForever(FrameLoop& loop) {
    for (;;) {
        co_await loop.seconds(3600.0);
    }
}

}  // namespace

TEST(FrameLoopRealClock, TimerSleepsWhileNothingIsPendingAndWakesForEachKindOfWork) {
    FrameLoop loop;
    loop.startTimer();
    // No event loop runs in this test, so the timer has to be switched inside the calls that add
    // and remove work.
    EXPECT_FALSE(loop.isTimerActive());

    const FrameLoop::Id step = loop.addStep([] {});
    EXPECT_TRUE(loop.isTimerActive());
    loop.removeStep(step);
    EXPECT_FALSE(loop.isTimerActive());

    const FrameLoop::Id call = loop.callAfter(60.0, [] {});
    EXPECT_TRUE(loop.isTimerActive());
    loop.cancelCall(call);
    EXPECT_FALSE(loop.isTimerActive());

    const FrameLoop::Id task = loop.start(waitForever(loop));
    EXPECT_TRUE(loop.isTimerActive());
    loop.cancelTask(task);
    EXPECT_FALSE(loop.isTimerActive());

    loop.addStep([] {});
    // Stops the timer although a step is still pending.
    loop.stopTimer();
    EXPECT_FALSE(loop.isTimerActive());
}

TEST(FrameLoopRealClock, TimerStopsOnceTheLastDelayedCallHasRun) {
    FrameLoop loop;
    loop.startTimer();
    bool called = false;
    loop.callAfter(0.02, [&] { called = true; });
    // The 5000 ms are an upper limit: the wait handles events, which lets the timer fire, and
    // returns as soon as the call has run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return called; }, 5000));
    EXPECT_FALSE(loop.isTimerActive());
    const long long frames = loop.frameCount();
    QTest::qWait(100);
    EXPECT_EQ(loop.frameCount(), frames) << "an idle loop runs no frames";
}

TEST(FrameLoopRealClock, AWaitingTaskAloneWakesTheLoopOnlyWhenItIsDue) {
    FrameLoop loop;
    loop.startTimer();
    loop.start(waitForever(loop));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loop.frameCount() >= 1; }, 5000));
    QTest::qWait(200);  // about 12 frames if the timer still ticked every frame
    // The one frame is the task's first run. After it the next due time is an hour away, so the
    // timer stays armed but does not tick.
    EXPECT_EQ(loop.frameCount(), 1);
    EXPECT_TRUE(loop.isTimerActive());
}

TEST(FrameLoopRealClock, ADelayAddedAfterAnIdleSpellCountsFromWhenItWasAdded) {
    FrameLoop loop;
    loop.startTimer();
    QTest::qWait(300);  // idle: no frame moves the loop's clock
    bool called = false;
    loop.callAfter(0.25, [&] { called = true; });
    // If the 0.25 s counted from before the 300 ms of idling, the call would be overdue already
    // and run within this wait.
    QTest::qWait(100);
    EXPECT_FALSE(called) << "ran early: the delay counted from the last frame";
    EXPECT_TRUE(QTest::qWaitFor([&] { return called; }, 5000));
}

// A lockout or an animation started from an event handler reads the clock between frames.
TEST(FrameLoopRealClock, TheClockReadAfterAnIdleSpellIsTheTimeOfDayNotTheLastFrame) {
    FrameLoop loop;
    loop.startTimer();
    QTest::qWait(300);  // idle: no frame runs
    const double idleRead = loop.now();
    EXPECT_GE(idleRead, 0.25);
    // Negative means the call has not run yet, which the wait below tests for.
    double inFrame = -1.0;
    loop.callAfter(0.0, [&] { inFrame = loop.now(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return inFrame >= 0.0; }, 5000));
    EXPECT_GE(inFrame, idleRead) << "time ran backwards";
}

TEST(FrameLoopRealClock, AStepAddedToASleepingLoopRunsEveryFrameUntilRemoved) {
    FrameLoop loop;
    loop.startTimer();
    int frames = 0;
    FrameLoop::Id step = 0;
    step = loop.addStep([&] {
        // Removing the last piece of work from inside a frame must also stop the timer, so the
        // count stays at 5.
        if (++frames == 5) {
            loop.removeStep(step);
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames >= 5; }, 5000));
    EXPECT_FALSE(loop.isTimerActive());
    QTest::qWait(50);
    EXPECT_EQ(frames, 5);
}
