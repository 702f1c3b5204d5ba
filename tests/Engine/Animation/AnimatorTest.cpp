/*
 * Tests how an Animator plays a controller and how an AnimatorController is read from JSON. The
 * playback tests step a Runtime in fixed frames and compare the state after each frame, along with
 * a journal that the enter and end events fill. The JSON tests write controller files below a
 * temporary asset root, load them, and check both the result and the captured log lines. The last
 * test loads the tower and enemy controllers from the normal asset root.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Assets.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Scheduler.h"
#include "Engine/Tasks/Task.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// One frame moves Idle, of length 1, by 0.125 in normalized time, and the states of length 0.5 by
// 0.25.
constexpr double kDt = 0.125;  // exact in binary, so normalized times compare exactly

// Idle loops, Attack chains back to Idle, and Die has no next state, so it stays current. Die can
// be reached from any state but Attack only from Idle, which lets a test leave an Attack trigger
// pending by setting it in Die.
AnimatorController UnitController() {
    AnimatorController c;
    c.Name = "Unit";
    c.Entry = "Idle";
    c.States = {
        {"Idle", "", 1.0f, true},
        {"Attack", "Attack", 0.5f, false, "Idle"},
        {"Die", "Unit_Die", 0.5f},
    };
    c.Transitions = {
        {"Any", "Die", "Die"},
        {"Idle", "Attack", "Attack"},
    };
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order and each reference below is obtained through
    // the member above it, so runtime has to stay first.
    Runtime runtime;
    Scene& scene = runtime.ActiveScene();
    SceneNode& node = scene.CreateNode("Unit");
    Animator& animator = node.AddComponent<Animator>();
    std::vector<std::string> journal;

    void SetUp() override {
        // The handlers are added before the controller is set, so that the journal also records
        // the entry state being entered.
        animator.OnStateEnter.Add([this](const AnimatorState& s) { journal.push_back("enter " + s.Name); });
        animator.OnStateEnd.Add([this](const AnimatorState& s) { journal.push_back("end " + s.Name); });
        animator.SetController(UnitController());
    }

    std::string State() const {
        const auto info = animator.GetCurrentStateInfo();
        // to_string prints six decimals, and the first five characters are kept, cut and not
        // rounded: 0.125000 becomes 0.125.
        return info.Name + " " + std::to_string(info.NormalizedTime).substr(0, 5);
    }
    // The state after each of n frames.
    std::vector<std::string> Frames(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            runtime.Step(kDt);
            out.push_back(State());
        }
        return out;
    }
};

// No frame is stepped here, so SetController itself must have entered the entry state.
TEST_F(AnimatorTest, StartsInTheEntryState) {
    EXPECT_TRUE(animator.HasController());
    const auto info = animator.GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_FALSE(info.IsName("Die"));
    EXPECT_EQ(info.NormalizedTime, 0.0f);
    EXPECT_EQ(info.Length, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle"}));
}

// The trigger is taken and the new state advanced within one frame, so the first frame already
// shows 0.125 / 0.5 = 0.250. Die neither loops nor chains: its time runs on past 1, yet its end is
// raised only once.
TEST_F(AnimatorTest, TriggerFromAnyStateReachesATaggedStateThatHoldsPastItsEnd) {
    animator.SetTrigger("Die");
    EXPECT_EQ(Frames(6), (std::vector<std::string>{"Die 0.250", "Die 0.500", "Die 0.750", "Die 1.000", "Die 1.250", "Die 1.500"}));
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsTag("Unit_Die"));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle", "enter Die", "end Die"}));
}

// The fourth frame still shows Attack, at 1.000. The fifth switches to Idle and advances it in the
// same frame, so Idle first appears at 0.125 and not at 0.
TEST_F(AnimatorTest, StateChainsToItsNextOneFrameAfterItsEnd) {
    animator.SetTrigger("Attack");
    EXPECT_EQ(Frames(6),
              (std::vector<std::string>{"Attack 0.250", "Attack 0.500", "Attack 0.750", "Attack 1.000", "Idle 0.125", "Idle 0.250"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle", "enter Attack", "end Attack", "enter Idle"}));
}

// The way game code waits for a state: its tag first, then its normalized time reaching 1.
Task<> WaitForStateByTag(Ref<Animator> animator, std::string tag, std::string& finishedIn) {
    while (animator && !animator->GetCurrentStateInfo().IsTag(tag)) co_await NextFrame();
    while (animator && animator->GetCurrentStateInfo().NormalizedTime < 1.0f) co_await NextFrame();
    // Both loops also end once the animator is gone, and the result then says so. finishedIn is a
    // reference, so the caller's string must outlive the task.
    finishedIn = animator ? animator->GetCurrentStateInfo().Name : "gone";
}

// Attack stands at 1.000 for exactly one frame, the fourth, before Idle replaces it. That frame is
// the only chance for code that polls once a frame; if the state moved on as soon as it ended, the
// waiter would go on to read the time of Idle.
TEST_F(AnimatorTest, AWaiterSeesTheEndOfAStateThatMovesOn) {
    std::string finishedIn;
    auto wait = WaitForStateByTag(animator, "Attack", finishedIn);
    animator.SetTrigger("Attack");
    runtime.StepFrames(4, kDt);
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_EQ(finishedIn, "Attack");
}

// Attack is set in Die, where no transition takes it, and stays pending through three frames. Play
// switches at once and starts at time 0; the next frame then takes the waiting trigger. The second
// half repeats this with a reset before returning to Idle, so Idle simply runs on.
TEST_F(AnimatorTest, UnmatchedTriggerStaysSetUntilTakenOrReset) {
    animator.SetTrigger("Die");
    runtime.Step(kDt);
    animator.SetTrigger("Attack");  // no transition from Die
    Frames(3);
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Die"));
    animator.Play("Idle");
    EXPECT_EQ(State(), "Idle 0.000");
    EXPECT_EQ(Frames(1), (std::vector<std::string>{"Attack 0.250"}));  // taken now

    animator.Play("Die");
    animator.SetTrigger("Attack");
    animator.ResetTrigger("Attack");
    animator.Play("Idle");
    EXPECT_EQ(Frames(1), (std::vector<std::string>{"Idle 0.125"}));
}

// Setting a trigger twice leaves it set once. The five frames are four of Attack and one of Idle;
// if a second trigger were still pending, the sixth would show Attack and not Idle 0.250.
TEST_F(AnimatorTest, TriggerIsConsumedByOneTransition) {
    animator.SetTrigger("Attack");
    animator.SetTrigger("Attack");
    Frames(5);  // attack played and went back to idle
    EXPECT_EQ(Frames(1), (std::vector<std::string>{"Idle 0.250"}));
}

// Normalized time is not wrapped at the end of a loop: 12 frames of 0.125 give 1.5, with one end
// passed. Four more reach 2.0 and raise the second.
TEST_F(AnimatorTest, LoopingStateCountsLoopsAndEndsEachOne) {
    EXPECT_EQ(Frames(12).back(), "Idle 1.500");
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle", "end Idle"}));
    Frames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle", "end Idle", "end Idle"}));
}

// One clock setting with the time it must lead to. Die lasts 0.5 s, so at scale 1 and speed 1 two
// frames give 0.25 / 0.5 = 0.5.
struct TimeCase {
    const char* Name;
    AnimatorUpdateMode Mode;
    float TimeScale;
    float Speed;
    float Expected;  // normalized time of Die after two frames
};
// Printed by name, so test listings show no raw bytes.
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.Name; }

class AnimatorTimeTest : public AnimatorTest, public ::testing::WithParamInterface<TimeCase> {};

// Play enters Die directly, so no part of the two frames is spent in Idle. Die does not chain
// onward, so the time read at the end still belongs to it, even at double speed where it reaches
// 1.
TEST_P(AnimatorTimeTest, NormalizedTimeFollowsTheChosenClock) {
    const auto& c = GetParam();
    animator.SetUpdateMode(c.Mode);
    animator.SetSpeed(c.Speed);
    animator.Play("Die");
    runtime.GetTime().SetTimeScale(c.TimeScale);
    Frames(2);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().NormalizedTime, c.Expected);
}

// Scale and speed both multiply the frame time: half scale gives 0.125 / 0.5 = 0.25. UnscaledTime
// leaves the scale out, and a negative speed holds the state at 0 where it might have run
// backwards.
const TimeCase kTimeCases[] = {
    {"Normal", AnimatorUpdateMode::Normal, 1.0f, 1.0f, 0.5f},
    {"NormalHalfScale", AnimatorUpdateMode::Normal, 0.5f, 1.0f, 0.25f},
    {"NormalHeldByZeroScale", AnimatorUpdateMode::Normal, 0.0f, 1.0f, 0.0f},
    {"UnscaledIgnoresZeroScale", AnimatorUpdateMode::UnscaledTime, 0.0f, 1.0f, 0.5f},
    {"DoubleSpeed", AnimatorUpdateMode::Normal, 1.0f, 2.0f, 1.0f},
    {"NegativeSpeedHolds", AnimatorUpdateMode::Normal, 1.0f, -1.0f, 0.0f},
};

// The lambda puts each case's Name into the test name, so the names must be unique and should hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(Clocks, AnimatorTimeTest, ::testing::ValuesIn(kTimeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Attack is set while Die plays, so it is still pending when the node is switched off. Had it
// survived the restart, the frame after it would show Attack 0.250.
TEST_F(AnimatorTest, EnablingAgainStartsOverInTheEntryState) {
    animator.SetTrigger("Die");
    Frames(2);
    animator.SetTrigger("Attack");
    node.SetActive(false);
    node.SetActive(true);
    EXPECT_EQ(State(), "Idle 0.000");
    EXPECT_EQ(Frames(1), (std::vector<std::string>{"Idle 0.125"}));  // the old trigger went with it
}

TEST_F(AnimatorTest, PlayingAnUnknownStateIsLoggedAndChangesNothing) {
    LogCapture log;
    animator.Play("Explode");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state 'Explode'"));
    EXPECT_EQ(State(), "Idle 0.000");
}

// A state of length 0 reports 1 from the start, as there is no length to divide by, and so it has
// ended as soon as it is entered. Following such a circle to its end within one frame would never
// finish; one step per frame keeps it bounded.
TEST_F(AnimatorTest, ZeroLengthStatesThatChainInACircleStepOncePerFrame) {
    AnimatorController c;
    c.States = {{"A", "", 0.0f, false, "B"}, {"B", "", 0.0f, false, "A"}};
    animator.SetController(c);
    EXPECT_EQ(animator.GetCurrentStateInfo().NormalizedTime, 1.0f);
    EXPECT_EQ(Frames(4), (std::vector<std::string>{"A 1.000", "B 1.000", "A 1.000", "B 1.000"}));
}

// The handler plays Die at the first loop end inside the long frame. The second end of that frame
// must then not be raised for Idle, which is no longer current, hence the count of 1.
TEST_F(AnimatorTest, HandlerThatSwitchesStateAtTheEndOfALoopIsHonoured) {
    animator.OnStateEnd.Add([this](const AnimatorState& s) {
        if (s.Name == "Idle") animator.Play("Die");
    });
    runtime.GetTime().SetTimeScale(20.0f);  // 2.5 s a frame: two loop ends in the first one
    Frames(3);
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Die"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "end Idle"), 1);
}

// Without a controller there is no state to report, so the info is empty with time 0. A trigger
// and a few frames must still pass without failing.
TEST(AnimatorWithoutControllerTest, ReportsNoStateAndUpdatesQuietly) {
    Runtime runtime;
    auto& animator = runtime.ActiveScene().CreateNode("Screen").AddComponent<Animator>();
    EXPECT_FALSE(animator.HasController());
    animator.SetTrigger("Show");
    runtime.StepFrames(3);
    const auto info = animator.GetCurrentStateInfo();
    EXPECT_EQ(info.Name, "");
    EXPECT_EQ(info.NormalizedTime, 0.0f);
}

// Two frames pass about 2500 loop ends, but each update raises at most MaxLoopEndsPerUpdate of
// them. Only the events are limited: normalized time still counts all loops, hence the check above
// 2000.
TEST_F(AnimatorTest, AShortLoopInALongFrameRaisesABoundedNumberOfEnds) {
    AnimatorController c;
    c.States = {{"Spin", "", AnimatorController::MinStateLength, true}};
    animator.SetController(c);
    journal.clear();
    runtime.GetTime().SetTimeScale(100.0f);  // 12.5 s a frame: 1250 loops
    Frames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "end Spin"), 2 * Animator::MaxLoopEndsPerUpdate);
    EXPECT_GT(animator.GetCurrentStateInfo().NormalizedTime, 2000.0f);
}

// SetController accepts a looping state that is too short, logs a warning and raises its length to
// MinStateLength; the state goes on looping. Load with a need is stricter and refuses such a file,
// as the TinyLoop case shows.
TEST_F(AnimatorTest, ALoopShorterThanTheMinimumIsStretched) {
    AnimatorController c;
    c.States = {{"Spin", "", 1e-9f, true}};
    LogCapture log;
    animator.SetController(c);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "state 'Spin' loops every"));
    journal.clear();
    Frames(1);
    EXPECT_TRUE(animator.GetCurrentStateInfo().Loop);
    EXPECT_EQ(animator.GetCurrentStateInfo().Length, AnimatorController::MinStateLength);
    EXPECT_LE(std::count(journal.begin(), journal.end(), "end Spin"), Animator::MaxLoopEndsPerUpdate);
}

// The question goes to the whole controller and not to the current state: Idle is playing while
// Unit_Die is found. Once the controller is cleared, no tag is found.
TEST_F(AnimatorTest, KnowsWhichTagsItsControllerHas) {
    EXPECT_TRUE(animator.HasStateTagged("Unit_Die"));
    EXPECT_FALSE(animator.HasStateTagged("Unit_Move"));
    animator.ClearController();
    EXPECT_FALSE(animator.HasStateTagged("Unit_Die"));
}

// Gives each test its own asset root on disk, named after the test, so that files written by one
// test are not seen by another.
class AnimatorJsonTest : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("animator-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + TestName());

    // A parameterised test's name holds a '/', which would leave the folder above it behind.
    static std::string TestName() {
        // current_test_info is null when no test is running. The call works in the initialiser of
        // dir because gtest builds the fixture as part of the running test.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }

    void SetUp() override {
        std::filesystem::create_directories(dir / "animators");
        Assets::SetRoot(dir);
    }
    void TearDown() override {
        // The asset root is shared by the whole process, so it is put back before the folder goes;
        // tests that follow would otherwise look in a deleted folder.
        Assets::SetRoot({});
        std::filesystem::remove_all(dir);
    }

    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file, so a Load right after it reads the full text.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / "animators" / (name + ".json")) << text; }
};

// A trigger paired with the tag it must lead to: Die has to reach a state tagged Unit_Die. Load
// refuses a controller in which some state does not meet this.
const AnimatorNeed kDieNeed[] = {{"Die", "Unit_Die"}};

// The file leaves some fields out on purpose: without "loop" a state does not loop, a null "next"
// gives an empty name, and a transition without "from" applies to any state.
TEST_F(AnimatorJsonTest, LoadsTheSchemaThroughTheAssetRootAndPlaysIt) {
    Write("Tower", R"({
        "entry": "Idle",
        "states": [
            {"name": "Idle", "tag": "", "length": 1, "loop": true},
            {"name": "Attack", "tag": "Attack", "length": 0.25, "next": "Idle"},
            {"name": "Die", "tag": "Unit_Die", "length": 0.5, "next": null}
        ],
        "transitions": [
            {"from": "Any", "trigger": "Die", "to": "Die"},
            {"from": "Idle", "trigger": "Attack", "to": "Attack"},
            {"trigger": "Hit", "to": "Idle"}
        ]
    })");
    LogCapture log;
    const auto controller = AnimatorController::Load("Tower", kDieNeed);
    ASSERT_TRUE(controller.has_value());
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    EXPECT_EQ(controller->Name, "Tower");
    // ASSERT and not EXPECT, because the indexing below would go out of range with fewer states.
    ASSERT_EQ(controller->States.size(), 3u);
    EXPECT_EQ(controller->States[1].Next, "Idle");
    EXPECT_EQ(controller->States[2].Next, "");
    EXPECT_TRUE(controller->States[0].Loop);
    EXPECT_FALSE(controller->States[1].Loop);
    ASSERT_EQ(controller->Transitions.size(), 3u);
    EXPECT_TRUE(controller->Transitions[2].FromAnyState());

    Runtime runtime;
    auto& animator = runtime.ActiveScene().CreateNode("Tower").AddComponent<Animator>(*controller);
    animator.SetTrigger("Die");
    // Four frames of 0.125 s fill the 0.5 s of Die exactly.
    runtime.StepFrames(4, kDt);
    const auto info = animator.GetCurrentStateInfo();
    EXPECT_TRUE(info.IsTag("Unit_Die"));
    EXPECT_FLOAT_EQ(info.NormalizedTime, 1.0f);
}

// FromJson repairs what it can: a field of the wrong type falls back to its default, an unknown
// next state is cleared, a negative length becomes 0 and the entry falls back to Idle. The second
// Idle and the nameless state are dropped, leaving three of five states; three transitions lack a
// known state or a trigger, leaving one of four.
TEST_F(AnimatorJsonTest, UnknownNamesAndWrongTypesAreLoggedAndDropped) {
    const auto data = nlohmann::json::parse(R"({
        "entry": "Sleep",
        "states": [
            {"name": "Idle", "length": "long", "loop": true},
            {"name": "Die", "tag": 3, "length": 0.5, "next": "Gone"},
            {"name": "Idle", "length": 2},
            {"tag": "Nameless", "length": 1},
            {"name": "Flash", "length": -1}
        ],
        "transitions": [
            {"from": "Any", "trigger": "Die", "to": "Explode"},
            {"from": "Nowhere", "trigger": "Die", "to": "Die"},
            {"from": "Idle", "to": "Die"},
            {"from": "Any", "trigger": "Die", "to": "Die"}
        ]
    })");
    LogCapture log;
    auto controller = AnimatorController::FromJson(data, "Broken");
    for (const char* line :
         {"field 'length' has the wrong type", "field 'tag' has the wrong type", "unknown state 'Gone' as the next state of 'Die'",
          "duplicate state 'Idle'", "a state without a name", "state 'Flash' has length -1",
          "unknown state 'Explode' in the transition on trigger 'Die'", "unknown state 'Nowhere' in the transition on trigger 'Die'",
          "without a trigger", "unknown entry state 'Sleep', starting in 'Idle'"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, line)) << line;

    ASSERT_EQ(controller.States.size(), 3u);  // Idle, Die, Flash
    EXPECT_EQ(controller.States[0].Length, 1.0f);
    EXPECT_EQ(controller.States[1].Tag, "");
    EXPECT_EQ(controller.States[1].Next, "");
    EXPECT_EQ(controller.States[2].Length, 0.0f);
    EXPECT_EQ(controller.Entry, "Idle");
    ASSERT_EQ(controller.Transitions.size(), 1u);
    EXPECT_EQ(controller.Transitions[0].To, "Die");

    // The earlier lines are cleared so that the count covers Validate alone. The repaired
    // controller must pass without a further warning.
    log.Clear();
    EXPECT_TRUE(controller.Validate());  // what is left is sound
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// A controller file that must be refused, with the part of the error line that tells why.
struct RefusedCase {
    const char* Name;
    const char* Json;
    const char* Shortfall;
};

// Each case parses, but cannot serve a unit that waits for its death clip.
const RefusedCase kRefusedCases[] = {
    {"StatesNotAList", R"({"states": {"name": "Die", "tag": "Unit_Die"}})", "it has no states"},
    {"EmptyStates", R"({"states": [], "transitions": []})", "it has no states"},
    {"NotAnObject", R"([1, 2])", "it has no states"},
    {"WrongTypedTag", R"({"states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Die", "tag": 7, "length": 0.4}],
        "transitions": [{"trigger": "Die", "to": "Die"}]})",
     "no state is tagged 'Unit_Die'"},
    {"UnknownTargetName", R"({"states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Die", "tag": "Unit_Die", "length": 0.4}],
        "transitions": [{"trigger": "Die", "to": "Dead"}]})",
     "trigger 'Die' does not lead from state 'Idle'"},
    {"UnreachableFromOneState", R"({"states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Move", "length": 1, "loop": true},
        {"name": "Die", "tag": "Unit_Die", "length": 0.4}], "transitions": [{"from": "Idle", "trigger": "Die", "to": "Die"}]})",
     "trigger 'Die' does not lead from state 'Move'"},
    {"FirstTransitionGoesElsewhere",
     R"({"states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Die", "tag": "Unit_Die", "length": 0.4}],
        "transitions": [{"trigger": "Die", "to": "Idle"}, {"trigger": "Die", "to": "Die"}]})",
     "trigger 'Die' does not lead from state 'Idle'"},
    {"TinyLoop", R"({"states": [{"name": "Idle", "length": 1e-9, "loop": true}, {"name": "Die", "tag": "Unit_Die", "length": 0.4}],
        "transitions": [{"trigger": "Die", "to": "Die"}]})",
     "state 'Idle' has length"},
    {"ZeroLength", R"({"states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Die", "tag": "Unit_Die", "length": 0}],
        "transitions": [{"trigger": "Die", "to": "Die"}]})",
     "state 'Die' has length 0"},
    {"NegativeLength", R"({"states": [{"name": "Idle", "length": -3, "loop": true}, {"name": "Die", "tag": "Unit_Die", "length": 0.4}],
        "transitions": [{"trigger": "Die", "to": "Die"}]})",
     "state 'Idle' has length 0"},
    {"HugeLength", R"({"states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Die", "tag": "Unit_Die", "length": 1e30}],
        "transitions": [{"trigger": "Die", "to": "Die"}]})",
     "state 'Die' has length 1e+30"},
};

class AnimatorRefusedTest : public AnimatorJsonTest, public ::testing::WithParamInterface<RefusedCase> {};

// Two error lines are looked for, the refusal with the file's name and the reason for it. Repairs
// come before the need is checked, which shows in the reasons: a length of -3 is reported as
// length 0, and a tag of the wrong type as a tag no state has.
TEST_P(AnimatorRefusedTest, IsRefusedWithAnErrorLine) {
    Write("unit", GetParam().Json);
    LogCapture log;
    EXPECT_FALSE(AnimatorController::Load("unit", kDieNeed).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator 'unit' is refused")) << GetParam().Name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().Shortfall)) << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(Files, AnimatorRefusedTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// No need is passed, so these failures come from the file alone: the first does not exist, and the
// second breaks off inside its list.
TEST_F(AnimatorJsonTest, MissingOrMalformedFilesGiveNothing) {
    LogCapture log;
    EXPECT_FALSE(AnimatorController::Load("Nope").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not found"));
    Write("Bad", "{\"states\": [");
    EXPECT_FALSE(AnimatorController::Load("Bad").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not valid JSON"));
}

// Sets no asset root of its own, so it relies on AnimatorJsonTest having put the root back after
// each test.
TEST(ShippedAnimatorsTest, ServeUnits) {
    for (const char* name : {"tower", "enemy"}) {
        LogCapture log;
        EXPECT_TRUE(AnimatorController::Load(name, kDieNeed).has_value()) << name;
        // Warnings count as well, so a file that loads only after repairs fails here.
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << name;
    }
}

}  // namespace
