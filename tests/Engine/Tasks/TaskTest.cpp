/*
 * Checks how coroutine tasks start, suspend, resume and end, with a hand-stepped runtime standing
 * in for real time. Test bodies start a task, then drive it either by completing a source, which
 * resumes the waiter inside that call, or by stepping frames, which ends frame waits and delays.
 * What ran is read back from counters, flags or the log vector. The later tests cover how waits
 * end early: by cancellation, by losing their source, with the runtime, or with the component that
 * hosts them.
 */
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class TaskTest : public ::testing::Test {
protected:
    // Held by pointer so that a test can destroy the runtime midway and look at what it released.
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    std::vector<std::string> log;
    // Every frame is 0.1 s long; the delay lengths and frame counts below are worked out from
    // that.
    void Frames(int n) { runtime->StepFrames(n, 0.1); }
};

// No frame is stepped here, so "got 7" can only come from TrySetResult running the waiter before
// it returns. The second TrySetResult gives false because a source takes one result.
TEST_F(TaskTest, StartsEagerlyAndResumesInsideTheCompletingCall) {
    TaskCompletionSource<int> tcs;
    // The captures live in the lambda object, not in the coroutine's frame. The lambda must
    // therefore be a named local that outlives the task; a temporary would leave the resumed body
    // with dangling references.
    auto body = [&]() -> Task<> {
        log.push_back("start");
        int v = co_await tcs.GetTask();
        log.push_back("got " + std::to_string(v));
    };
    Task<> t = body();
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    tcs.TrySetResult(7);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "got 7"}));
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_FALSE(tcs.TrySetResult(8));
}

// The inner task is finished before it is awaited, so the outer one runs to its end inside the
// call. Awaiting does not use the result up: 5 + 5 gives 10.
TEST_F(TaskTest, AwaitingAFinishedTaskDoesNotSuspendAndResultsFlow) {
    auto inner = []() -> Task<int> { co_return 5; };
    auto outer = [&]() -> Task<int> {
        Task<int> a = inner();
        int x = co_await a;
        int y = co_await a;  // awaited twice
        co_return x + y;
    };
    auto t = outer();
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), 10);
}

// The throw happens a frame after the await began, so the error has to be stored in the inner task
// and rethrown at the co_await. Since outer catches it, outer itself ends normally.
TEST_F(TaskTest, ErrorsPropagateThroughAwait) {
    auto failing = []() -> Task<> {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    std::string caught;
    auto outer = [&]() -> Task<> {
        try {
            co_await failing();
        } catch (const std::exception& e) {
            caught = e.what();
        }
    };
    auto t = outer();
    Frames(2);
    EXPECT_EQ(caught, "boom");
    EXPECT_TRUE(t.IsCompleted());
}

// Nobody awaits this task, so the log is the one place its error can show. The capture is set up
// first to be there when the error is written.
TEST_F(TaskTest, ForgottenTaskLogsItsError) {
    LogCapture capture;
    auto failing = []() -> Task<> {
        co_await NextFrame();
        throw std::runtime_error("lost");
    };
    failing().Forget();
    Frames(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "lost"));
}

// With a time scale of 0.5 the same 0.2 s takes 0.2 / 0.05 = 4 frames scaled and 0.2 / 0.1 = 2
// unscaled. Realtime is expected to follow the stepped 0.1 s too. Each entry records the frame
// count at the moment of resuming.
TEST_F(TaskTest, NextFrameAndDelaysOnTheThreeClocks) {
    std::vector<std::string> order;
    auto wait = [&](std::string name, auto awaitable) -> Task<> {
        co_await std::move(awaitable);
        order.push_back(name + "@" + std::to_string(runtime->GetTime().FrameCount()));
    };
    runtime->GetTime().SetTimeScale(0.5f);
    auto a = wait("next", NextFrame());
    auto b = wait("scaled", Delay(0.2, TimeKind::Scaled));      // 0.05 s of scaled time a frame: frame 4
    auto c = wait("unscaled", Delay(0.2, TimeKind::Unscaled));  // 0.1 s a frame: frame 2
    auto d = wait("real", Delay(0.3, TimeKind::Realtime));      // frame 3
    Frames(4);
    EXPECT_EQ(order, (std::vector<std::string>{"next@1", "unscaled@2", "real@3", "scaled@4"}));
}

// Delay without a kind is expected to use scaled time: 50 frames are 5 s unscaled, yet the 0.2 s
// wait must not end.
TEST_F(TaskTest, TimeScaleZeroHoldsScaledDelays) {
    runtime->GetTime().SetTimeScale(0.0f);
    bool done = false;
    auto tBody = [&]() -> Task<> {
        co_await Delay(0.2);
        done = true;
    };
    auto t = tBody();
    Frames(50);
    EXPECT_FALSE(done);
    runtime->GetTime().SetTimeScale(1.0f);
    // Two frames would cover the 0.2 s; the third leaves room for rounding.
    Frames(3);
    EXPECT_TRUE(done);
}

// A zero delay must still suspend, so a loop awaiting it gives way to the frame instead of
// spinning.
TEST_F(TaskTest, DelayZeroStillWaitsForALaterFrame) {
    bool done = false;
    auto tBody = [&]() -> Task<> {
        co_await Delay(0.0);
        done = true;
    };
    auto t = tBody();
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(TaskTest, WaitUntilChecksOncePerFrameAndSkipsWhenAlreadyTrue) {
    int checks = 0;
    bool flag = false;
    bool done = false;
    auto tBody = [&]() -> Task<> {
        auto holds = [&] {
            ++checks;
            return flag;
        };
        co_await WaitUntil(holds);
        done = true;
    };
    auto t = tBody();
    Frames(3);
    EXPECT_EQ(checks, 4);  // once at the await, then once per frame
    flag = true;
    Frames(1);
    EXPECT_TRUE(done);

    // A condition that already holds must not cost a frame: the body finishes inside the call,
    // with no step in between.
    bool immediate = false;
    auto uBody = [&]() -> Task<> {
        const auto always = [] { return true; };
        co_await WaitUntil(always);
        immediate = true;
    };
    auto u = uBody();
    EXPECT_TRUE(immediate);
}

// The sources complete in the reverse of their order in the list, so the result can't depend on
// that order. The waiter resumes inside the last TrySetResult.
TEST_F(TaskTest, WhenAllWaitsForEvery) {
    TaskCompletionSource<> a, b;
    bool done = false;
    auto tBody = [&]() -> Task<> {
        std::vector<Task<>> all{a.GetTask(), b.GetTask()};
        co_await WhenAll(std::move(all));
        done = true;
    };
    auto t = tBody();
    b.TrySetResult();
    EXPECT_FALSE(done);
    a.TrySetResult();
    EXPECT_TRUE(done);
}

// The 10 s delay can't run out in two frames, so only the cancellation can end it. The co_await
// throws, which skips the line after it.
TEST_F(TaskTest, CancellationEndsWaitsWithAnError) {
    CancellationSource cts;
    bool canceled = false, ranOn = false;
    auto tBody = [&]() -> Task<> {
        try {
            co_await Delay(10.0, TimeKind::Scaled, cts.Token());
            ranOn = true;
        } catch (const OperationCanceledError&) {
            canceled = true;
        }
    };
    auto t = tBody();
    Frames(1);
    cts.Cancel();
    Frames(1);
    EXPECT_TRUE(canceled);
    EXPECT_FALSE(ranOn);
}

// A wait takes over the scheduler's record of one that has ended: nothing of the old one may carry over.
TEST_F(TaskTest, AWaitAfterACanceledOneStartsClean) {
    CancellationSource cts;
    auto first = [&]() -> Task<> {
        try {
            co_await NextFrame(cts.Token());
        } catch (const OperationCanceledError&) {
            log.push_back("canceled");
        }
    };
    auto t1 = first();
    cts.Cancel();
    Frames(1);
    auto second = [&]() -> Task<> {
        // 0.25 s ends on the third frame (0.3 s), not the second (0.2 s). A leftover cancel flag
        // would throw here, and leftover elapsed time would log "delayed" too early.
        co_await Delay(0.25);
        log.push_back("delayed");
        co_await NextFrame();
        log.push_back("next");
    };
    auto t2 = second();
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"canceled"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"canceled", "delayed"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"canceled", "delayed", "next"}));
}

TEST_F(TaskTest, AbandonedWaitsAreReleased) {
    auto shared = std::make_shared<int>(0);
    {
        auto tcs = std::make_unique<TaskCompletionSource<>>();
        // Everything is passed by value, so the coroutine's frame owns its own copy of the
        // pointer. The use count then tells whether that frame is still alive: 2 while it waits, 1
        // once it is destroyed.
        auto waiter = [](Task<> t, std::shared_ptr<int> keep) -> Task<> {
            co_await t;
            ++*keep;
        };
        waiter(tcs->GetTask(), shared).Forget();
        EXPECT_EQ(shared.use_count(), 2);
        tcs.reset();  // nothing can complete it any more
    }
    EXPECT_EQ(shared.use_count(), 1);
    // Still 0: the waiter was destroyed where it stood, not resumed.
    EXPECT_EQ(*shared, 0);

    // A wait that never ends is released with the runtime (LeakSanitizer checks the rest).
    auto forever = [](std::shared_ptr<int> keep) -> Task<> {
        // The source lives in the frame that waits on it, so nothing outside can complete or drop
        // it.
        TaskCompletionSource<> never;
        co_await never.GetTask();
        ++*keep;
    };
    forever(shared).Forget();
    auto longDelay = [](std::shared_ptr<int> keep) -> Task<> {
        co_await Delay(1e9);
        ++*keep;
    };
    longDelay(shared).Forget();
    // One reference is the test's own and one belongs to each of the two waiting coroutines.
    EXPECT_EQ(shared.use_count(), 3);
    EXPECT_EQ(runtime->DefaultTaskScope().Count(), 2u);
    runtime.reset();
    EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(TaskTest, RoutinesStepOnTheirHostAndStopWithIt) {
    auto& node = runtime->ActiveScene().CreateNode("Host");
    struct Host : Component {};
    auto& host = node.AddComponent<Host>();
    int steps = 0;
    auto routine = [&]() -> Task<> {
        while (true) {
            ++steps;
            co_await NextFrame();
        }
    };
    auto handle = host.StartRoutine(routine());
    EXPECT_EQ(steps, 1);  // first step inside the call
    Frames(2);
    EXPECT_EQ(steps, 3);
    host.StopRoutine(handle);
    host.StopRoutine(handle);  // stopping twice is harmless
    Frames(2);
    EXPECT_EQ(steps, 3);

    // This start takes steps from 3 to 4 at once, so a final 4 means that no later frame ran the
    // routine.
    host.StartRoutine(routine());
    Destroy(node);  // stops at once, not at the end of the frame
    Frames(3);
    EXPECT_EQ(steps, 4);
}

TEST_F(TaskTest, RoutineStoppedFromInsideItselfEndsAtItsNextWait) {
    auto& node = runtime->ActiveScene().CreateNode("Host");
    struct Host : Component {};
    auto& host = node.AddComponent<Host>();
    RoutineHandle handle;
    int steps = 0;
    auto body = [&]() -> Task<> {
        // This wait is needed: the first step runs inside StartRoutine, before its return value
        // has been stored in handle. After a frame the handle is set and can be used to stop the
        // routine.
        co_await NextFrame();
        ++steps;
        host.StopRoutine(handle);
        ++steps;  // the current step still finishes
        co_await NextFrame();
        ++steps;
    };
    handle = host.StartRoutine(body());
    Frames(3);
    EXPECT_EQ(steps, 2);
}

}  // namespace
