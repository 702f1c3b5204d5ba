/*
 * Checks which scope owns a running task and when its coroutine frame is destroyed: with its
 * component, its scene, the runtime or a scope held by hand. Tasks run at the call up to their
 * first wait and join the scope that is current then; StartRoutine hands them to a component.
 * FrameEnd objects inside the coroutines and OnDestroy hooks write to one journal, so its order
 * shows what went first. Frames moves time on, and scope counts show which tasks are still alive.
 */
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Scheduler.h"
#include "Engine/Tasks/TaskScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Its destructor tells when the frame holding it is destroyed.
struct FrameEnd {
    std::vector<std::string>* Journal;
    std::string Name;
    ~FrameEnd() { Journal->push_back(Name + " frame gone"); }
};

class TaskScopeTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the runtime, whose teardown still ends frames
    // Held by pointer so that a test can end it early with reset() and still read the journal.
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    // A step of 0.1 matches the Delay(0.1) used below, so such a delay lasts one frame.
    void Frames(int n) { runtime->StepFrames(n, 0.1); }
};

class Board : public Component {
public:
    explicit Board(std::vector<std::string>& journal) : _journal(journal) {}
    // Eight cells of 1, more than the sweep visits before its scene goes, so the sum equals the
    // number of steps that ran.
    std::vector<int> Cells = std::vector<int>(8, 1);

protected:
    void OnDestroy() override { _journal.push_back("board OnDestroy"); }

private:
    std::vector<std::string>& _journal;
};

struct Host : Component {};

Task<int> Link(Task<int> previous) { co_return co_await previous + 1; }

TEST_F(TaskScopeTest, AHundredThousandChainedAwaitsCompleteWithoutGrowingTheStack) {
    TaskCompletionSource<int> start;
    Task<int> last = start.GetTask();
    // Built one link at a time, so only the completion could nest.
    for (int i = 0; i < 100000; ++i) last = Link(last);
    // No scene has been asked for yet, so all the waiting links sit in the runtime's default
    // scope.
    EXPECT_EQ(runtime->DefaultTaskScope().Count(), 100000u);
    // The whole chain has to finish inside this call, as no frame is stepped before the checks.
    // Each link adds 1 to the 0 set here, which gives 100000.
    start.TrySetResult(0);
    ASSERT_TRUE(last.IsCompleted());
    EXPECT_EQ(last.Result(), 100000);
    EXPECT_EQ(runtime->DefaultTaskScope().Count(), 0u);
}

TEST_F(TaskScopeTest, EveryWaiterOfATaskResumesInTheOrderItStartedWaiting) {
    TaskCompletionSource<> gate;
    auto step = [&]() -> Task<> { co_await gate.GetTask(); };
    Task<> shared = step();
    auto waiter = [&](std::string name) -> Task<> {
        co_await shared;
        journal.push_back(name);
    };
    // Each waiter runs to its wait on shared before the next is created, which fixes the order a,
    // b, c.
    Task<> a = waiter("a"), b = waiter("b"), c = waiter("c");
    gate.TrySetResult();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(a.IsCompleted() && b.IsCompleted() && c.IsCompleted());
}

TEST_F(TaskScopeTest, SceneUnloadDestroysItsFramesBeforeItsComponentsGo) {
    auto& board = runtime->ActiveScene().CreateNode("Board").AddComponent<Board>(journal);
    int sum = 0;
    // A service-like sweep holding a plain reference to a component of the scene.
    auto sweep = [&](Board& target) -> Task<> {
        FrameEnd end{&journal, "sweep"};
        for (int& cell : target.Cells) {
            sum += cell;
            co_await NextFrame();
        }
    };
    sweep(board).Forget();
    EXPECT_EQ(runtime->ActiveScene().Tasks().Count(), 1u);
    Frames(2);
    // The new scene replaces the one that owns the sweep. The suspended loop still refers to the
    // board's Cells, so its frame has to go before the board does.
    runtime->Scenes().CreateEmpty("Next");
    EXPECT_EQ(journal, (std::vector<std::string>{"sweep frame gone", "board OnDestroy"}));
    Frames(10);
    // One cell at the call and one in each of two frames; the ten frames after the unload add
    // nothing.
    EXPECT_EQ(sum, 3);
}

TEST_F(TaskScopeTest, ATaskThatEndsItsSceneInItsFirstStepStopsAtItsFirstWait) {
    // Brings the scene into being first, so that the task starts in its scope and not in the
    // default one.
    runtime->ActiveScene();
    int steps = 0;
    auto body = [&]() -> Task<> {
        FrameEnd end{&journal, "body"};
        // Ends the task's own scene while its frame is executing, so the frame can only be
        // destroyed once it suspends.
        runtime->Scenes().CreateEmpty("Next");
        ++steps;  // the step that is running still finishes
        co_await NextFrame();
        ++steps;
    };
    Task<> task = body();
    EXPECT_EQ(steps, 1);
    Frames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"body frame gone"}));
    // A stopped task never counts as completed, even though its frame is gone.
    EXPECT_FALSE(task.IsCompleted());
}

TEST_F(TaskScopeTest, RuntimeEndDestroysFramesOfScenesAndOutsideThem) {
    TaskCompletionSource<> never;
    auto wait = [&](std::string name) -> Task<> {
        FrameEnd end{&journal, name};
        co_await never.GetTask();
    };
    wait("outside").Forget();
    // This call separates the two tasks: the one started before it belongs to the default scope,
    // the one after it to the scene.
    runtime->ActiveScene();
    wait("in scene").Forget();
    // Scene frames are destroyed before those of the default scope, the reverse of the order in
    // which they started here.
    runtime.reset();
    EXPECT_EQ(journal, (std::vector<std::string>{"in scene frame gone", "outside frame gone"}));
}

TEST_F(TaskScopeTest, DestroyedComponentStopsItsRoutineAndTheStepItAwaitsAtTheirNextWait) {
    auto& node = runtime->ActiveScene().CreateNode("Host");
    auto& host = node.AddComponent<Host>();
    int routineSteps = 0, awaitedSteps = 0;
    // Started inside the routine's first step, so it lives in the scene's scope.
    auto awaited = [&]() -> Task<> {
        FrameEnd end{&journal, "awaited"};
        for (;;) {
            ++awaitedSteps;
            co_await NextFrame();
        }
    };
    auto routine = [&]() -> Task<> {
        FrameEnd end{&journal, "routine"};
        for (;;) {
            ++routineSteps;
            co_await awaited();
        }
    };
    // The argument is evaluated first, so routine() has already called awaited() before the host
    // receives it. Only the routine moves to the host's scope.
    host.StartRoutine(routine());
    Frames(3);
    EXPECT_EQ(routineSteps, 1);
    // One step at the start and one in each of three frames.
    EXPECT_EQ(awaitedSteps, 4);
    EXPECT_EQ(runtime->ActiveScene().Tasks().Count(), 1u) << "the awaited step";
    EXPECT_EQ(host.Tasks().Count(), 1u) << "the routine";

    // Both frames are suspended here, so both go during this call, although the awaited one
    // belongs to the scene's scope.
    Destroy(node);
    EXPECT_EQ(journal, (std::vector<std::string>{"routine frame gone", "awaited frame gone"}));
    Frames(3);
    EXPECT_EQ(awaitedSteps, 4);
    EXPECT_EQ(runtime->ActiveScene().Tasks().Count(), 0u);
}

TEST_F(TaskScopeTest, AComponentDestroyedByItsOwnTaskStopsAtThatTasksNextWait) {
    auto& node = runtime->ActiveScene().CreateNode("Host");
    auto& host = node.AddComponent<Host>();
    int steps = 0;
    auto step = [&]() -> Task<> {
        FrameEnd end{&journal, "step"};
        co_await NextFrame();
        ++steps;
        // Destroys the host whose routine is waiting for this very step. The frame is in use, so
        // it lasts until the wait below.
        Destroy(node);
        ++steps;  // the step that is running still finishes
        co_await NextFrame();
        ++steps;
    };
    auto routine = [&]() -> Task<> {
        co_await step();
        journal.push_back("routine went on");
    };
    host.StartRoutine(routine());
    Frames(4);
    EXPECT_EQ(steps, 2);
    // A routine resumed by the end of its step would have added a second line.
    EXPECT_EQ(journal, (std::vector<std::string>{"step frame gone"}));
}

TEST_F(TaskScopeTest, AForgottenTaskJoinsTheScopeOfTheTaskThatStartedIt) {
    auto& node = runtime->ActiveScene().CreateNode("Host");
    auto& host = node.AddComponent<Host>();
    int ticks = 0;
    auto ticker = [&]() -> Task<> {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    auto routine = [&]() -> Task<> {
        co_await NextFrame();
        ticker().Forget();  // started after a wait: this routine's scope is current
    };
    host.StartRoutine(routine());
    Frames(3);
    // The routine itself has finished, so the one task left is the ticker.
    EXPECT_EQ(host.Tasks().Count(), 1u);
    EXPECT_EQ(runtime->ActiveScene().Tasks().Count(), 0u);
    const int before = ticks;
    // Stops the ticker too, although it was never passed to StartRoutine: being in the host's
    // scope is enough.
    host.StopAllRoutines();
    Frames(3);
    EXPECT_EQ(ticks, before);
}

TEST_F(TaskScopeTest, ALevelRunOwnsItsTasksThroughAScopeItHolds) {
    int ticks = 0;
    auto ticker = [&]() -> Task<> {
        for (;;) {
            ++ticks;
            co_await Delay(0.1);
        }
    };
    TaskCompletionSource<> popup;
    auto flow = [&]() -> Task<> {
        co_await popup.GetTask();
        ticker().Forget();
    };
    {
        TaskScope levelRun;
        {
            // Makes levelRun the current scope for this block only; the flow started inside
            // remains there after the block ends.
            TaskScope::Use use(levelRun);
            flow().Forget();
        }
        EXPECT_EQ(levelRun.Count(), 1u);
        popup.TrySetResult();  // resumes outside any frame: the flow still starts in its own scope
        // Still one, but another task: the flow has finished and left, and the ticker it started
        // has joined.
        EXPECT_EQ(levelRun.Count(), 1u);
        Frames(2);
        // One tick when the flow starts the ticker, then one for each of the two frames. Leaving
        // the block destroys levelRun and the ticker with it.
        EXPECT_EQ(ticks, 3);
    }
    Frames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(runtime->DefaultTaskScope().Count(), 0u);
}

// Counts its own lives: a wait must destroy every copy it made, and only those.
struct CountingPredicate {
    static inline int Constructed = 0;
    static inline int Destroyed = 0;
    std::shared_ptr<bool> Flag;
    explicit CountingPredicate(std::shared_ptr<bool> flag) : Flag(std::move(flag)) { ++Constructed; }
    CountingPredicate(const CountingPredicate& o) : Flag(o.Flag) { ++Constructed; }
    // A move counts as a construction because the emptied source is still destroyed later. Its
    // Flag is null by then, so it must not be called again.
    CountingPredicate(CountingPredicate&& o) noexcept : Flag(std::move(o.Flag)) { ++Constructed; }
    ~CountingPredicate() { ++Destroyed; }
    bool operator()() const { return *Flag; }
};

TEST_F(TaskScopeTest, AWaitPredicateIsDestroyedOnceForEveryConstruction) {
    // The counters are static and would otherwise carry over from an earlier run in the same
    // process.
    CountingPredicate::Constructed = CountingPredicate::Destroyed = 0;
    auto flag = std::make_shared<bool>(false);
    // The flag is a parameter, not a capture, so the coroutine frame holds its own reference and
    // gives it up when destroyed.
    auto body = [](std::shared_ptr<bool> f) -> Task<> {
        CountingPredicate holds(f);
        co_await WaitUntil(holds);
        co_await WaitUntil(holds);  // already true: no suspension
    };
    {
        Task<> done = body(flag);
        Frames(2);
        *flag = true;
        Frames(1);
        ASSERT_TRUE(done.IsCompleted());
    }
    // Stopped while waiting, the wait's copy goes with the frame.
    *flag = false;
    auto& host = runtime->ActiveScene().CreateNode("Host").AddComponent<Host>();
    host.StartRoutine(body(flag));
    Frames(1);
    host.StopAllRoutines();
    Frames(1);
    // The two runs build holds only twice, so a count above 3 proves that the waits made copies of
    // their own.
    EXPECT_GT(CountingPredicate::Constructed, 3);
    EXPECT_EQ(CountingPredicate::Constructed, CountingPredicate::Destroyed);
    // Only the test's own pointer is left, so no frame or predicate copy survives.
    EXPECT_EQ(flag.use_count(), 1);
}

}  // namespace
