/*
 * Checks that a sequence runs its tweens, intervals and callbacks in timeline order, whatever the
 * frame length. Helpers build tweens whose callbacks write to a journal, each entry stamped with
 * the current frame number, and the tests compare that journal or the tweened values. Further
 * tests cover looping, nesting, killing, jumping to the end, and the calls a sequence refuses.
 */
#include "Engine/Core/Log.h"
#include "TweenFixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr double Unit = 1.0 / 32.0;  // binary fractions: no rounding at the item boundaries

class SequenceTest : public TweenFixture {
protected:
    float second = 0;
    int frame = 0;

    // The frame number is read when the callback runs, not when it is made, so an entry shows the
    // frame in which the event fired.
    std::function<void()> Log(std::string what) {
        return [this, what] { journal.push_back(std::to_string(frame) + " " + what); };
    }
    // The tween keeps a reference to target, which must outlive it; the tests pass fixture
    // members. Linear easing makes the value at each whole unit easy to work out.
    Tween Part(std::string name, float& target, float end, double units) {
        return Tweens::To([&target] { return target; }, [&target](float v) { target = v; }, end, static_cast<float>(units * Unit))
            .SetEase(Ease::Linear)
            .OnStart(Log(name + " start"))
            .OnComplete(Log(name + " complete"));
    }
    void Step(double units = 1) {
        // Counted before stepping, so that callbacks fired by the first step are stamped 1.
        ++frame;
        runtime->Step(units * Unit);
    }

    // A: value 0 -> 1 over [1, 3]; callback at 3; B: value -> 3 over [4, 6]; C: second over
    // [4, 5]; "early" at 1.5. Built in another order and shifted by PrependInterval.
    Sequence Build() {
        // Before the last call A covers [0, 2] and "early" sits at 0.5; PrependInterval moves
        // everything on by one unit. Join starts C together with B, the item appended last. The
        // length is 1 + 2 + 1 + 2 = 6 units.
        Sequence s = Tweens::NewSequence();
        s.Append(Part("A", value, 1, 2))
            .AppendCallback(Log("cb1"))
            .AppendInterval(static_cast<float>(Unit))
            .Append(Part("B", value, 3, 2))
            .Join(Part("C", second, 1, 1))
            .InsertCallback(static_cast<float>(0.5 * Unit), Log("early"))
            .PrependInterval(static_cast<float>(Unit));
        s.OnComplete(Log("seq complete")).OnKill(Log("seq kill"));
        return s;
    }
};

TEST_F(SequenceTest, TimelineRunsChildrenAndCallbacksInTimeOrder) {
    Sequence s = Build();
    EXPECT_FLOAT_EQ(s.Duration(), static_cast<float>(6 * Unit));
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_EQ(value, 1.0f);
    // Unit 5 is halfway through B. It gives 2 because B reads its start value, 1, when it begins;
    // read at build time it would have been 0, giving 1.5.
    Step();
    EXPECT_NEAR(value, 2.0f, 1e-5) << "B starts from where A left the value";
    EXPECT_EQ(second, 1.0f);
    Step();
    EXPECT_EQ(value, 3.0f);
    // One step past the end: the journal must not grow any more.
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"1 A start", "2 early", "3 A complete", "3 cb1", "4 B start", "4 C start", "5 C complete",
                                                 "6 B complete", "6 seq complete", "6 seq kill"}));
    EXPECT_FALSE(s.IsActive());
}

// Eight units cover the whole timeline of six in one step, so every entry is stamped 2. The order
// must still follow the timeline, with C's end at 5 before B's at 6.
TEST_F(SequenceTest, OneLongFrameStillFiresEverythingInOrder) {
    Sequence s = Build();
    Step(0);  // the sequence starts
    Step(8);
    EXPECT_EQ(journal, (std::vector<std::string>{"2 A start", "2 early", "2 A complete", "2 cb1", "2 B start", "2 C start", "2 C complete",
                                                 "2 B complete", "2 seq complete", "2 seq kill"}));
    EXPECT_EQ(value, 3.0f);
}

// The value expected after each frame, and how often the callback at the end of the timeline
// fires.
struct SequenceLoopCase {
    const char* Name;
    LoopType Type;
    std::vector<float> Values;
    int Callbacks;
};
// Printed by name, so test listings show no raw bytes.
void PrintTo(const SequenceLoopCase& c, std::ostream* os) { *os << c.Name; }

class SequenceLoopTest : public SequenceTest, public ::testing::WithParamInterface<SequenceLoopCase> {};

// Two loops of two units take four frames. Restart is back at 0 on frame 2, as the second loop
// begins right at the boundary. Yoyo peaks there and runs back, and its callback, already passed
// at the turn, does not fire again.
TEST_P(SequenceLoopTest, LoopsReplayTheTimeline) {
    const SequenceLoopCase& c = GetParam();
    int callbacks = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(ValueTo(2, static_cast<float>(2 * Unit))).AppendCallback([&] { ++callbacks; });
    s.SetLoops(2, c.Type);
    for (std::size_t i = 0; i < c.Values.size(); ++i) {
        Step();
        EXPECT_NEAR(value, c.Values[i], 1e-5) << "frame " << i + 1;
    }
    EXPECT_EQ(callbacks, c.Callbacks);
    EXPECT_FALSE(s.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Loops, SequenceLoopTest,
                         ::testing::Values(SequenceLoopCase{"Restart", LoopType::Restart, {1, 0, 1, 2}, 2},
                                           SequenceLoopCase{"Yoyo", LoopType::Yoyo, {1, 2, 1, 0}, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The child would run for 4 units but is killed after one. No frame passes between Kill and the
// checks, so both awaits must end inside that call.
TEST_F(SequenceTest, KillingTheSequenceKillsItsChildrenAndEndsTheirAwaits) {
    Tween child = Part("A", value, 1, 4);
    Sequence s = Tweens::NewSequence();
    s.Append(child);
    Task<> childDone = child.AwaitCompletion();
    Task<> seqDone = s.AwaitCompletion();
    Step();
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_TRUE(childDone.IsCompleted());
    EXPECT_TRUE(seqDone.IsCompleted());
    const float held = value;
    Step();
    EXPECT_EQ(value, held);
}

// Each refused call must warn and change nothing: the child still reaches 1 although Kill and
// Pause were called on it. The warnings are matched by part of their text, so rewording them
// breaks this test.
TEST_F(SequenceTest, ChildrenAreRunByTheirSequenceOnly) {
    LogCapture capture;
    Tween child = Part("A", value, 1, 2);
    Sequence s = Tweens::NewSequence();
    s.Append(child);
    child.Kill();
    child.Pause();
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "controlled by its sequence"));
    Sequence other = Tweens::NewSequence();
    other.Append(child);  // already in a sequence
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "already runs"));
    s.Append(s);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "cannot contain itself"));
    Step();
    Step();
    s.Append(Tweens::DelayedCall(0, [] {}));  // refused once started
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "already started"));
    Step();
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(other.IsActive()) << "an empty sequence completes at once";
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
    Sequence s = Tweens::NewSequence();
    // The callback is at time 0, ahead of everything else. Once it has killed the sequence, the
    // rest must not run, not even in the same step.
    s.AppendCallback([&] { s.Kill(); }).Append(Part("A", value, 1, 2)).AppendCallback(Log("never"));
    Step();
    Step();
    Step();
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompleteJumpsToTheEndFiringWhatItPasses) {
    Sequence s = Build();
    Step();
    s.Complete();
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(second, 1.0f);
    EXPECT_EQ(journal.back(), "1 seq kill");
    // Eight entries from the items plus the sequence's own complete and kill: what the jump passes
    // is neither lost nor fired twice.
    EXPECT_EQ(journal.size(), 10u);
}

// The inner sequence covers [1, 3] of the outer one, and B covers [3, 4]. At unit 3 the inner
// callback must come before B starts, although both fall on the same frame.
TEST_F(SequenceTest, NestedSequence) {
    Sequence inner = Tweens::NewSequence();
    inner.Append(Part("A", value, 1, 2)).AppendCallback(Log("inner end"));
    Sequence outer = Tweens::NewSequence();
    outer.AppendInterval(static_cast<float>(Unit)).Append(inner).Append(Part("B", second, 1, 1));
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"1 A start", "3 A complete", "3 inner end", "3 B start", "4 B complete"}));
    EXPECT_FALSE(outer.IsActive());
}

}  // namespace
