/*
 * Drives tweens frame by frame through a hand-stepped runtime and checks the values they write,
 * the callbacks they fire and the moment they die. A typical test builds a tween that reads and
 * writes a variable through lambdas, advances it with Frames, whose step is 0.1 s unless given,
 * and then compares the variable and some counters. Parameterised suites run one body over a table
 * of cases for loop types, scheduling contexts and kill routes. The await tests add a coroutine
 * that sets a flag once its tween has ended. Most lambdas capture by reference, so what they name
 * must outlive the last frame or kill that can reach them.
 */
#include "Engine/Core/Log.h"
#include "Engine/Render/RenderTypes.h"
#include "TweenFixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace Engine;

namespace {

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, FloatTweenLandsExactlyOnItsEndOnTheLastFrameAndCompletesOnce) {
    int completed = 0, killed = 0, getterCalls = 0;
    value = 2;
    Tween t = Tweens::To(
                  [&] {
                      ++getterCalls;
                      return value;
                  },
                  [&](float v) { value = v; }, 12.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { ++completed; })
                  .OnKill([&] { ++killed; });
    EXPECT_EQ(getterCalls, 0) << "nothing is read before the first tween update";
    Frames(5);
    // Five frames of 0.1 s are half of the 1 s duration, so the linear value is 2 + (12 - 2) * 0.5
    // = 7.
    EXPECT_NEAR(value, 7.0f, 1e-4);
    Frames(4);
    EXPECT_LT(value, 12.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    // Compared exactly, unlike the halfway value: the last write has to be the end itself, not an
    // interpolation with rounding left in it.
    EXPECT_EQ(value, 12.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    Frames(3);
    EXPECT_EQ(completed, 1);
    // One read in the whole life of the tween: the start value is fetched once and kept, so later
    // outside changes to the variable do not shift the path.
    EXPECT_EQ(getterCalls, 1);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, EndIsExactAtSixtyFramesPerSecond) {
    // Replaces the linear ease that ValueTo has already set. Sixty additions of 1/60 need not make
    // exactly 1 in floating point, yet the sixtieth frame must be the last one and must write 0.7
    // exactly.
    ValueTo(0.7f, 1.0f).SetEase(Ease::OutBack);
    Frames(59, 1.0 / 60.0);
    EXPECT_NE(value, 0.7f);
    Frames(1, 1.0 / 60.0);
    EXPECT_EQ(value, 0.7f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndACustomCurveReplacesIt) {
    float custom = 0;
    // The reference tween has to name OutQuad, because ValueTo sets a linear ease and so would not
    // show the default.
    ValueTo(10, 1).SetEase(Ease::OutQuad);
    Tween byDefault = Tweens::To([&] { return custom; }, [&](float v) { custom = v; }, 10.0f, 1.0f);
    float curved = 0;
    Tweens::To([&] { return curved; }, [&](float v) { curved = v; }, 10.0f, 1.0f).SetEase([](float t) { return t * t * t; });
    Frames(5);
    EXPECT_NEAR(custom, value, 1e-5);
    // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75, hence 7.5 of 10; the cubic curve gives 0.5 *
    // 0.5 * 0.5 = 0.125, hence 1.25.
    EXPECT_NEAR(custom, 7.5f, 1e-4);
    EXPECT_NEAR(curved, 1.25f, 1e-4);
}

struct LoopCase {
    const char* Name;
    LoopType Type;
    std::vector<float> Values;  // after each frame of 1/8 s
};
// Printed by name, so test listings show no raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.Name; }

class TweenLoopTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValuesOverFrames) {
    const LoopCase& c = GetParam();
    int completed = 0;
    // Each loop covers 4 units in 0.5 s, which is 1 unit per 0.125 s frame, so two loops fill
    // exactly the eight values of a case.
    ValueTo(4, 0.5f).SetLoops(2, c.Type).OnComplete([&] { ++completed; });
    for (std::size_t i = 0; i < c.Values.size(); ++i) {
        // 0.125 is exact in binary, so the fourth frame falls precisely on the loop boundary and
        // not a hair to one side of it.
        Frames(1, 0.125);
        EXPECT_NEAR(value, c.Values[i], 1e-4) << "frame " << i + 1;
    }
    EXPECT_EQ(completed, 1);
    // Frames after completion must leave the last value alone.
    Frames(2);
    EXPECT_NEAR(value, c.Values.back(), 1e-6);
}

// The boundary frame belongs to the next loop: Restart shows 0 there, not 4, and reaches 4 only at
// the very end. Yoyo runs its second loop backwards and so completes at its start value, while
// Incremental starts its second loop from 4 and ends at 8.
INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, {1, 2, 3, 0, 1, 2, 3, 4}},
                                           LoopCase{"Yoyo", LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0}},
                                           LoopCase{"Incremental", LoopType::Incremental, {1, 2, 3, 4, 5, 6, 7, 8}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TweenTest, EndlessYoyoNeverCompletes) {
    int completed = 0;
    Tween t = ValueTo(1, 0.2f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    // By default Duration counts the loops, so an endless tween reports infinity; passing false
    // asks for the length of one loop.
    EXPECT_TRUE(std::isinf(t.Duration()));
    EXPECT_FLOAT_EQ(t.Duration(false), 0.2f);
    Frames(103);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(completed, 0);
    // 103 frames are 10.3 s, or 51.5 loops of 0.2 s. The loop in progress follows 51 full ones, so
    // it runs backwards and is halfway from 1 to 0, which is why Complete then lands on 0.
    EXPECT_NEAR(value, 0.5f, 1e-3);
    // Completing an endless tween finishes the loop it is in.
    t.Complete();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenTheDelayEnds) {
    int started = 0;
    Tween t = ValueTo(2, 0.2f).SetDelay(0.3f).OnStart([&] { ++started; });
    Frames(2);  // 0.1 s frames sum to a hair under 0.3 s on the third: it still starts there
    EXPECT_EQ(started, 0);
    // Elapsed leaves the delay out; it stays at zero until the tween itself starts.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.0f);
    value = 1;  // changed during the delay: the tween starts from here
    Frames(1);
    EXPECT_EQ(started, 1);
    // The third frame only uses up the delay, so the value is still the start of 1. The two frames
    // after it cover the 0.2 s duration: 1.5, then 2.
    EXPECT_NEAR(value, 1.0f, 1e-4);
    Frames(1);
    EXPECT_NEAR(value, 1.5f, 1e-4);
    Frames(1);
    EXPECT_EQ(value, 2.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 3;
    ValueTo(2, 0.2f).SetRelative();
    Frames(2);
    // The end given is 2, added to the start of 3.
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensButNotUnscaledOnes) {
    float unscaled = 0;
    int scaledCalls = 0, unscaledCalls = 0;
    Tween scaled = ValueTo(1, 1);
    // SetUpdate(true) puts this tween on unscaled time, as the last argument of DelayedCall does
    // for the second call below.
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::DelayedCall(0.3f, [&] { ++scaledCalls; });
    Tweens::DelayedCall(
        0.3f, [&] { ++unscaledCalls; }, true);
    runtime->GetTime().SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(value, 0.0f);
    // With the scale at zero, five frames still bring 0.5 s of unscaled time: half of this tween,
    // and more than the 0.3 s its delayed call waits.
    EXPECT_NEAR(unscaled, 0.5f, 1e-4);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(unscaledCalls, 1);
    EXPECT_TRUE(scaled.IsPlaying());
    // At scale 2 a 0.1 s frame counts as 0.2 s. One frame takes the scaled tween to 0.2, short of
    // the 0.3 s call; the second makes 0.4 s and fires it.
    runtime->GetTime().SetTimeScale(2);
    Frames(1);
    EXPECT_NEAR(value, 0.2f, 1e-4);
    EXPECT_EQ(scaledCalls, 0);
    Frames(1);
    EXPECT_EQ(scaledCalls, 1);
}

// The places a zero-delay call is scheduled from: outside a frame, in a stage callback of a frame,
// or inside the tween update itself.
enum class ScheduleFrom { BetweenFrames, ComponentUpdateStage, TweenCallback };

struct DelayedCallCase {
    const char* Name;
    ScheduleFrom From;
};
void PrintTo(const DelayedCallCase& c, std::ostream* os) { *os << c.Name; }

class DelayedCallTest : public TweenFixture, public ::testing::WithParamInterface<DelayedCallCase> {};

// A zero delay still waits for the tween update of a later frame than the scheduling one.
TEST_P(DelayedCallTest, ZeroDelayRunsOnTheNextFrameNeverInsideTheSchedulingCall) {
    int calls = 0;
    bool ranInsideSchedulingCall = false, once = false;
    auto schedule = [&] {
        Tweens::DelayedCall(
            0, [&] { ++calls; }, true);
        // Read straight after DelayedCall returns, so a callback run synchronously would show up
        // here.
        ranInsideSchedulingCall = calls > 0;
    };
    switch (GetParam().From) {
        case ScheduleFrom::BetweenFrames: schedule(); break;
        case ScheduleFrom::ComponentUpdateStage: {
            runtime->AddStageCallback(FrameStage::Update, [&] {
                // The stage callback runs again on later frames; without this flag each of them
                // would schedule another call and spoil the count.
                if (!once) schedule();
                once = true;
            });
            Frames(1);
            break;
        }
        case ScheduleFrom::TweenCallback:
            // The outer call has no delay either, so it runs in the next frame's tween update and
            // schedules the inner one from there.
            Tweens::DelayedCall(0, schedule);
            Frames(1);
            break;
    }
    EXPECT_FALSE(ranInsideSchedulingCall);
    // In the two cases that have stepped a frame, the call was scheduled within that frame and
    // still must not have run in it.
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(3);
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Contexts, DelayedCallTest,
                         ::testing::Values(DelayedCallCase{"BetweenFrames", ScheduleFrom::BetweenFrames},
                                           DelayedCallCase{"ComponentUpdateStage", ScheduleFrom::ComponentUpdateStage},
                                           DelayedCallCase{"TweenCallback", ScheduleFrom::TweenCallback}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TweenTest, DelayedCallWaitsItsDelay) {
    int calls = 0;
    Tweens::DelayedCall(0.35f, [&] { ++calls; });
    Frames(3);
    // Three frames make 0.3 s, short of 0.35; the fourth reaches 0.4 and fires the call.
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

// What a kill after three frames should leave behind. A tween to 10 over 1 s stands at 3 by then:
// a plain kill keeps 3 with no completion, a completing one jumps to 10 and completes once.
struct KillCase {
    const char* Name;
    bool Complete;
    float ValueAfter;
    int Completions;
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.Name; }

class TweenKillTest : public TweenFixture, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTest, KillStopsAtOnceAndCompletesOnlyWhenAsked) {
    const KillCase& c = GetParam();
    int completed = 0, killed = 0;
    Tween t = ValueTo(10, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Frames(3);
    t.Kill(c.Complete);
    EXPECT_NEAR(value, c.ValueAfter, 1e-4);
    EXPECT_EQ(completed, c.Completions);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.IsActive());
    // A handle may outlive its tween. Calls on it then do nothing: a second kill fires no callback
    // again, and neither Restart nor Play revives it.
    t.Kill(c.Complete);
    t.Restart();
    t.Play();
    Frames(5);
    EXPECT_NEAR(value, c.ValueAfter, 1e-4);
    EXPECT_EQ(completed, c.Completions);
    EXPECT_EQ(killed, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, TweenKillTest,
                         ::testing::Values(KillCase{"WithoutComplete", false, 3, 0}, KillCase{"WithComplete", true, 10, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TweenTest, KillBeforeTheFirstUpdateNeverTouchesTheValue) {
    int getterCalls = 0;
    Tween t = Tweens::To(
        [&] {
            ++getterCalls;
            return value;
        },
        [&](float v) { value = v; }, 5.0f, 1.0f);
    t.Kill();
    Frames(3);
    // A zero count shows the start value was not even fetched, and the untouched value below shows
    // the setter did not run.
    EXPECT_EQ(getterCalls, 0);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, PausePlayAndRestart) {
    Tween t = ValueTo(10, 1);
    Frames(2);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Frames(3);
    EXPECT_NEAR(value, 2, 1e-4);
    t.Play();
    // The three paused frames are not caught up: one frame after Play, the value goes from 2 to 3.
    Frames(1);
    EXPECT_NEAR(value, 3, 1e-4);
    t.Restart();
    // Restart writes the start value at once, without waiting for a frame.
    EXPECT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.0f);
    Frames(1);
    EXPECT_NEAR(value, 1, 1e-4);
}

// Stands for a game component with an interface beside its base class.
class IWidget {
public:
    virtual ~IWidget() = default;
};
// With two polymorphic bases, a pointer to the IWidget part normally holds a different address
// from one to the Component part. Killing by target must still see both as the same object.
class Widget : public Component, public IWidget {};

TEST_F(TweenTest, KillTargetStopsOnlyThatTargetsTweens) {
    auto& node = scene.CreateNode("Node");
    auto& widget = node.AddComponent<Widget>();
    float other = 0;
    int killedA = 0, killedB = 0;
    Tween a = ValueTo(10, 1).SetTarget(&node).OnKill([&] { ++killedA; });
    Tween b = Tweens::LocalMove(node, glm::vec3(1, 0, 0), 1).OnKill([&] { ++killedB; });
    // Targeted through the interface, killed through the component.
    Tween c = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetTarget(static_cast<const IWidget*>(&widget));
    Frames(2);
    // Two, although SetTarget was called for only one of them: LocalMove makes the node it moves
    // its target by itself. The tween on the widget survives, so a kill by node does not reach the
    // node's components.
    EXPECT_EQ(Manager().KillTarget(&node), 2);
    EXPECT_EQ(killedA, 1);
    EXPECT_EQ(killedB, 1);
    EXPECT_TRUE(c.IsActive());
    // The second argument completes the tween before it dies, which is why other jumps to its end
    // of 1.
    EXPECT_EQ(Manager().KillTarget(widget, true), 1);
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(Manager().KillTarget(&node), 0);
    // By now the tweens above are dead, so the node and a null target both report no kills.
    EXPECT_EQ(Manager().KillTarget(nullptr), 0);
}

TEST_F(TweenTest, KillByIdAndKillAll) {
    Tween a = ValueTo(1, 1).SetId("pulse");
    Tween b = Tweens::DelayedCall(5, [] {});
    EXPECT_EQ(Manager().KillById("pulse"), 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    // A delayed call counts as a tween here, so KillAll reports it.
    EXPECT_EQ(Manager().KillAll(), 1);
    EXPECT_FALSE(b.IsActive());
}

class AwaitTest : public TweenFixture {
protected:
    bool resumed = false;
    // Runs on the caller's stack up to the co_await, so the wait is already registered when the
    // call returns. The tween is taken by value, which gives the coroutine its own handle for as
    // long as it is suspended.
    Task<> Waiter(Tween t) {
        co_await t.AwaitCompletion();
        resumed = true;
    }
};

TEST_F(AwaitTest, ResumesWhenTheTweenCompletes) {
    Tween t = ValueTo(1, 0.3f);
    Task<> task = Waiter(t);
    Frames(2);
    EXPECT_FALSE(resumed);
    Frames(1);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(value, 1.0f) << "the await resumes after the end value was written";
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
}

struct AwaitKillCase {
    const char* Name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing; each
    // uses only the arguments its route needs.
    void (*Kill)(Tween&, TweenManager&, const void* target);
};
void PrintTo(const AwaitKillCase& c, std::ostream* os) { *os << c.Name; }

class AwaitKillTest : public AwaitTest, public ::testing::WithParamInterface<AwaitKillCase> {};

TEST_P(AwaitKillTest, AKillEndsTheAwaitWithoutAnError) {
    // The address of a plain float serves as the target, so the key need not be a node or a
    // component.
    Tween t = ValueTo(1, 1).SetTarget(&value);
    Task<> task = Waiter(t);
    Frames(2);
    GetParam().Kill(t, Manager(), &value);
    EXPECT_TRUE(resumed) << "resumed inside the kill";
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
}

INSTANTIATE_TEST_SUITE_P(Kills, AwaitKillTest,
                         ::testing::Values(AwaitKillCase{"Kill", [](Tween& t, TweenManager&, const void*) { t.Kill(); }},
                                           AwaitKillCase{"KillComplete", [](Tween& t, TweenManager&, const void*) { t.Kill(true); }},
                                           AwaitKillCase{"KillTarget", [](Tween&, TweenManager& m, const void* key) { m.KillTarget(key); }},
                                           AwaitKillCase{"KillAll", [](Tween&, TweenManager& m, const void*) { m.KillAll(); }}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AwaitTest, AwaitingADeadOrEmptyTweenDoesNotSuspend) {
    Tween t = ValueTo(1, 1);
    t.Kill();
    Task<> task = Waiter(t);
    // No frame has been stepped: the coroutine ran to its end inside the call. A
    // default-constructed handle behaves the same below.
    EXPECT_TRUE(resumed);
    resumed = false;
    Task<> empty = Waiter(Tween());
    EXPECT_TRUE(resumed);
}

TEST_F(AwaitTest, RuntimeTeardownEndsPendingAwaits) {
    Tween t = ValueTo(1, 10).SetLoops(-1);
    Task<> task = Waiter(t);
    // Ends the runtime early. The fixture's own reset later finds an empty pointer and does
    // nothing.
    runtime.reset();
    EXPECT_TRUE(resumed);
}

TEST_F(TweenTest, CallbacksMayKillOrCompleteTweensDuringTheUpdate) {
    float later = 0;
    int laterCompleted = 0;
    Tween first = ValueTo(1, 0.2f);
    Tween second = Tweens::To([&] { return later; }, [&](float v) { later = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++laterCompleted;
    });
    // The first tween ends on the second frame and is updated before the second one, so this kill
    // arrives ahead of that frame's step: later stays at 0.1 and does not reach 0.2.
    first.OnComplete([&] { second.Kill(); });
    Frames(1);
    EXPECT_NEAR(later, 0.1f, 1e-4);
    Frames(1);
    EXPECT_FALSE(second.IsActive());
    EXPECT_NEAR(later, 0.1f, 1e-4) << "killed earlier in the same update, so it did not advance";
    Frames(3);
    EXPECT_EQ(laterCompleted, 0);
}

TEST_F(TweenTest, ACallbackMayKillOrCompleteItsOwnTween) {
    int completed = 0, updates = 0;
    Tween self = ValueTo(10, 1);
    self.OnUpdate([&] {
            // OnUpdate fires after the frame's value has been written, so killing on the second
            // update leaves the value at 2.
            if (++updates == 2) self.Kill();
        })
        .OnComplete([&] { ++completed; });
    Frames(5);
    EXPECT_EQ(updates, 2);
    EXPECT_NEAR(value, 2, 1e-4);
    EXPECT_EQ(completed, 0);

    float other = 0;
    int otherCompleted = 0, otherUpdates = 0;
    Tween finisher = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 4.0f, 1.0f);
    finisher
        .OnUpdate([&] {
            ++otherUpdates;
            // Completing from inside its own update callback jumps to the end of 4, and the update
            // that is still under way must not complete the tween a second time.
            finisher.Complete();
        })
        .OnComplete([&] { ++otherCompleted; });
    Frames(2);
    EXPECT_EQ(other, 4.0f);
    EXPECT_EQ(otherCompleted, 1);
    EXPECT_FALSE(finisher.IsActive());
}

TEST_F(TweenTest, TweensMadeDuringAnUpdateFirstAdvanceOnTheNextOne) {
    float made = 0;
    Tween inner;
    // Creates the tween in the middle of the first frame's tween update. Advancing it there would
    // already show 0.1 after that frame; it has to wait for the next.
    Tweens::DelayedCall(0, [&] { inner = Tweens::To([&] { return made; }, [&](float v) { made = v; }, 1.0f, 1.0f).SetEase(Ease::Linear); });
    Frames(1);
    EXPECT_TRUE(inner.IsActive());
    EXPECT_EQ(made, 0.0f);
    Frames(1);
    EXPECT_NEAR(made, 0.1f, 1e-4);
}

TEST_F(TweenTest, AFailingSetterIsLoggedAndKillsOnlyItsTween) {
    LogCapture capture;
    auto& node = scene.CreateNode("Gone");
    Ref<SceneNode> ref(node);
    // The setter reaches the node through a Ref, so once the node is destroyed that access is what
    // fails.
    Tween failing = Tweens::To([] { return 0.0f; }, [ref](float v) { ref->SetLocalPosition(glm::vec3(v)); }, 1.0f, 1.0f);
    Tween healthy = ValueTo(1, 1);
    Destroy(node);
    Frames(2);
    EXPECT_FALSE(failing.IsActive());
    EXPECT_TRUE(healthy.IsActive());
    // The healthy tween advanced on both frames, so the failure did not cut the update short for
    // the others.
    EXPECT_NEAR(value, 0.2f, 1e-4);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "A tween failed and was killed"));
}

TEST_F(TweenTest, SelfCapturingCallbacksAreReleasedWhenTheTweenDies) {
    // LeakSanitizer judges: a handle captured in its own callback must not keep the tween forever.
    auto weak = std::weak_ptr<int>();
    {
        auto marker = std::make_shared<int>(1);
        weak = marker;
        Tween t = ValueTo(1, 0.1f);
        // The tween owns this callback and the callback holds a handle to the tween, a cycle that
        // is broken only if the callbacks are dropped when the tween dies. The marker shows
        // whether they were.
        t.OnComplete([t, marker] {});
        Tween endless = Tweens::DelayedCall(100, [] {});
        endless.OnUpdate([endless, marker] {});
    }
    Frames(2);
    // The first tween has finished and let go of its copy; the marker lives on in the 100 s call's
    // callback until the teardown kills that one.
    EXPECT_FALSE(weak.expired()) << "the endless one still runs";
    runtime.reset();
    EXPECT_TRUE(weak.expired());
}

TEST_F(TweenTest, OtherValueTypes) {
    int counter = 0;
    glm::vec2 v2(0);
    Rgba colour = Rgba::White;
    Tweens::To([&] { return counter; }, [&](int v) { counter = v; }, 1500, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return v2; }, [&](const glm::vec2& v) { v2 = v; }, glm::vec2(2, -2), 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return colour; }, [&](const Rgba& c) { colour = c; }, Rgba::Transparent, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_EQ(counter, 750);
    EXPECT_NEAR(v2.x, 1.0f, 1e-4);
    EXPECT_NEAR(colour.A, 0.5f, 1e-4);
    // Red halves together with alpha, so the blend covers the colour channels and not just the
    // transparency.
    EXPECT_NEAR(colour.R, 0.5f, 1e-4);
    Frames(5);
    EXPECT_EQ(counter, 1500);
    EXPECT_EQ(v2, glm::vec2(2, -2));
    EXPECT_EQ(colour, Rgba::Transparent);
}

TEST_F(TweenTest, BadTimesAreLoggedAndTreatedAsZero) {
    LogCapture capture;
    int calls = 0;
    // NaN fails every ordered comparison, so a test for less than zero alone would let it through.
    Tweens::DelayedCall(std::numeric_limits<float>::quiet_NaN(), [&] { ++calls; });
    ValueTo(3, -1);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(value, 3.0f);
    // One warning for each of the two bad times.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
}

TEST_F(TweenTest, EndlessLoopOfNoLengthPlaysOnce) {
    LogCapture capture;
    int completed = 0;
    // A zero-length loop uses up no time, so repeating it endlessly would never get through a
    // frame. It writes its end and completes once instead.
    ValueTo(3, 0).SetLoops(-1).OnComplete([&] { ++completed; });
    Frames(3);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "An endless tween of no length plays once"));
}

}  // namespace
