/*
 * Steps a runtime by hand to check three per-frame helpers: the update events, the coroutine host
 * and the frame rate setter. A step of the runtime reaches the update service through the ticker
 * attached to its container, and the service then raises its fixed, normal and late events.
 * Routines are started through the host's interface and advance one step per frame until they
 * finish, are stopped or lose their host. Calls and step counts record what ran and in which
 * order.
 */
#include "Engine/Container/Container.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/Injection/ContainerTicker.h"
#include "Infrastructure/Misc/CoroutineHost.h"
#include "Infrastructure/Misc/FPSSetter.h"
#include "Infrastructure/Misc/MiscInstaller.h"
#include "Infrastructure/Misc/UpdateService.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;
using namespace Infrastructure;

namespace {

// A scene container with the misc bindings, ticked by a runtime stepped by hand.
class UpdateServiceTest : public ::testing::Test {
protected:
    // The bindings go in before the container starts, and the ticker is attached last, so that
    // frames reach services that are already running.
    UpdateServiceTest() {
        MiscInstaller().InstallBindings(Services);
        Services.Start();
        Ticker.Attach(Services);
    }
    // The body runs before any member is destroyed, so the ticker lets go while the container and
    // the string written by the handlers are still alive.
    ~UpdateServiceTest() override { Ticker.Detach(); }

    IUpdateService& Updates() { return Services.Resolve<IUpdateService>(); }

    Runtime Frames;
    Container Services;
    ContainerTicker Ticker;
    std::string Calls;
};

TEST_F(UpdateServiceTest, OneServiceUnderItsInterfaceAndItsClassRaisesEachStep) {
    // Both lookups must give the same object; with two, handlers added through one would miss the
    // raises of the other.
    EXPECT_EQ(&Updates(), static_cast<IUpdateService*>(&Services.Resolve<UpdateService>()));

    Updates().OnUpdate().Add([&] { Calls += "U"; });
    Updates().OnFixedUpdate().Add([&] { Calls += "F"; });
    Updates().OnLateUpdate().Add([&] { Calls += "L"; });
    // A fixed step as long as the frame gives one fixed raise per frame, hence one F in each group
    // of three.
    Frames.GetTime().SetFixedDeltaTime(0.02f);
    Frames.Step(0.02);
    Frames.Step(0.02);
    EXPECT_EQ(Calls, "FULFUL");  // fixed steps first, late after every per-frame step
}

TEST_F(UpdateServiceTest, AnEventWithoutHandlersIsSkipped) {
    Frames.StepFrames(3);  // nothing subscribed: no effect, no error
    int ticks = 0;
    Updates().OnUpdate().Add([&] { ++ticks; });
    Frames.StepFrames(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(UpdateServiceTest, ARaiseCallsTheHandlersPresentWhenItBegan) {
    auto& onUpdate = Updates().OnUpdate();
    // Captured by reference, because the id exists only once the second handler has been added
    // below.
    std::uint64_t second = 0;
    onUpdate.Add([&] {
        Calls += "a";
        // True in the first raise alone, when Calls is just "a". That raise still calls the
        // removed handler and gives "ab"; the next calls the first handler and the new one and
        // adds "an".
        if (Calls.size() == 1) {
            onUpdate.Add([&] { Calls += "n"; });  // joins from the next raise on
            onUpdate.Remove(second);              // still called in this raise
        }
    });
    second = onUpdate.Add([&] { Calls += "b"; });

    Frames.Step(1.0 / 60);
    EXPECT_EQ(Calls, "ab");
    Frames.Step(1.0 / 60);
    EXPECT_EQ(Calls, "aban");
}

TEST_F(UpdateServiceTest, RemovingAHandlerNeverAddedChangesNothing) {
    struct Listener {
        int Calls = 0;
        void OnTick() { ++Calls; }
        void Other() {}
    } listener, stranger;
    auto& onLate = Updates().OnLateUpdate();
    onLate.Add(&listener, &Listener::OnTick);
    // A removal must match both the object and the method, so neither this call nor the next one
    // touches the real subscription.
    onLate.Remove(&stranger, &Listener::OnTick);
    onLate.Remove(&listener, &Listener::Other);
    onLate.Remove(std::uint64_t{12345});
    Frames.StepFrames(2);
    EXPECT_EQ(listener.Calls, 2);

    onLate.Remove(&listener, &Listener::OnTick);
    Frames.StepFrames(2);
    EXPECT_EQ(listener.Calls, 2);
}

// A routine body whose captures live in the object, not in a temporary closure.
struct Stepper {
    int Steps = 0;
    // Counts before it waits, so the total is one for the start plus one for each frame stepped.
    // The coroutine works through this, so the Stepper must outlive the routine.
    Task<> Forever() {
        while (true) {
            ++Steps;
            co_await NextFrame();
        }
    }
    Task<> Twice() {
        ++Steps;
        co_await NextFrame();
        ++Steps;
    }
};

class CoroutineHostTest : public ::testing::Test {
protected:
    // Host is a reference to a component in the scene of Frames, so Frames has to be declared
    // before it.
    CoroutineHostTest() : Host(Frames.ActiveScene().CreateNode("Main").AddComponent<CoroutineHost>()) { Host.InstallBindings(Services); }

    ICoroutineHandler& Handler() { return Services.Resolve<ICoroutineHandler>(); }

    Runtime Frames;
    CoroutineHost& Host;
    Container Services;
};

TEST_F(CoroutineHostTest, BindsItselfAndRunsRoutinesStepByStep) {
    EXPECT_EQ(&Handler(), static_cast<ICoroutineHandler*>(&Host));
    Stepper stepper;
    CoroutineHandle handle = Handler().StartCoroutine(stepper.Forever());
    EXPECT_TRUE(handle.Valid());
    EXPECT_EQ(stepper.Steps, 1);  // the first step runs inside the call
    Frames.StepFrames(3);
    EXPECT_EQ(stepper.Steps, 4);
    Handler().StopCoroutine(handle);
    Frames.StepFrames(3);
    EXPECT_EQ(stepper.Steps, 4);
}

TEST_F(CoroutineHostTest, StopsARoutineByItsTask) {
    Stepper stepper;
    // Kept in a variable so that the same task can be named again when stopping. The start and two
    // frames make 3 steps, and the frames after the stop add none.
    Task<> routine = stepper.Forever();
    Handler().StartCoroutine(routine);
    Frames.StepFrames(2);
    Handler().StopCoroutine(routine);
    Frames.StepFrames(2);
    EXPECT_EQ(stepper.Steps, 3);
}

TEST_F(CoroutineHostTest, StoppingAFinishedRoutineDoesNothingThroughEitherForm) {
    Stepper finished, running;
    Task<> routine = finished.Twice();
    CoroutineHandle finishedHandle = Handler().StartCoroutine(routine);
    Handler().StartCoroutine(running.Forever());
    Frames.StepFrames(2);
    // The routine must really have finished here, or the stops below would test a running one.
    ASSERT_TRUE(routine.IsCompleted());
    EXPECT_EQ(finished.Steps, 2);

    Handler().StopCoroutine(finishedHandle);
    Handler().StopCoroutine(routine);
    // An empty handle refers to no routine and must be accepted as well.
    Handler().StopCoroutine(CoroutineHandle{});
    Frames.StepFrames(2);
    EXPECT_EQ(finished.Steps, 2);
    EXPECT_EQ(running.Steps, 5);  // the other routine is untouched
}

TEST_F(CoroutineHostTest, RoutinesEndWithTheHost) {
    Stepper stepper;
    Handler().StartCoroutine(stepper.Forever());
    Frames.StepFrames(1);
    // One step at the start and one frame make 2; once the node is gone, three more frames add
    // nothing.
    Destroy(Host.Node());
    Frames.StepFrames(3);
    EXPECT_EQ(stepper.Steps, 2);
}

TEST(FPSSetterTest, SetsSixtyFramesPerSecondWhenCreated) {
    Runtime frames;
    // Starts from another value, so the 60 read below must come from the component. No frame is
    // stepped, so it is set on creation.
    Time::SetTargetFrameRate(30);
    frames.ActiveScene().CreateNode("Fps").AddComponent<FPSSetter>();
    EXPECT_EQ(Time::TargetFrameRate(), 60);
}

}  // namespace
