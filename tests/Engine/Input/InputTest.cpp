/*
 * Drives Input frame by frame from a scripted source and checks the touches, mouse buttons and
 * keys it reports. A test queues raw events on the script, then calls BeginFrame once per frame
 * and reads the state, which holds until the next BeginFrame. Touch phases are covered by a table
 * that compares whole runs of frames as text; deltas, finger order, screen mapping and the mouse
 * standing in for a finger have tests of their own. The last test lets a Runtime do the stepping
 * through ScopedInput.
 */
#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScopedInput.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Runtime/Runtime.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    // Reached only by a value outside the enumerators; it stays out of the switch so that the
    // compiler can still point out a phase without a case.
    return "?";
}

class InputTest : public ::testing::Test {
protected:
    // Must stay above input, which is constructed from it: members are built in the order
    // declared. Tests add events after both exist, and input picks them up on its next BeginFrame.
    ScriptedInputSource script;
    Input input{script};

    // The first touch's phase and position per frame ("-" when there is no touch).
    std::vector<std::string> Run(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            // One pass is one frame. Leaving this out would report the same state again and again.
            input.BeginFrame();
            if (input.TouchCount() == 0) {
                out.push_back("-");
                continue;
            }
            const Touch& t = input.GetTouch(0);
            // The casts cut off fractions, so a position that is off by less than a pixel would go
            // unnoticed here.
            out.push_back(std::string(PhaseName(t.Phase)) + " " + std::to_string(static_cast<int>(t.Position.x)) + "," +
                          std::to_string(static_cast<int>(t.Position.y)));
        }
        return out;
    }
};

struct PhaseCase {
    const char* Name;
    // Stored as a function because the table is built before any fixture exists; the test runs it
    // on its own source.
    std::function<void(ScriptedInputSource&)> Script;
    // Its length also sets how many frames are run, so a trailing "-" is a real check that the
    // touch has gone.
    std::vector<std::string> Expected;
};
// Printed by name, so test listings show no raw bytes.
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.Name; }

class InputPhaseTest : public InputTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(InputPhaseTest, FramesReportThePhases) {
    GetParam().Script(script);
    EXPECT_EQ(Run(static_cast<int>(GetParam().Expected.size())), GetParam().Expected);
}

// Each scripted call takes a frame of its own. Idle(n) adds n frames without events, and
// InSameFrame() joins just the next call to the frame before it.
const PhaseCase kPhaseCases[] = {
    {"Tap",
     [](ScriptedInputSource& s) {
         s.Tap({5, 6});
     },
     {"Began 5,6", "Ended 5,6", "-", "-"}},
    {"Drag",
     [](ScriptedInputSource& s) {
         // Three moves from (10,10) to (40,70) go 10 across and 20 down per frame: 20,30, then
         // 30,50, then 40,70. The release has a frame of its own at the last point.
         s.Drag({10, 10}, {40, 70}, 3);
     },
     {"Began 10,10", "Moved 20,30", "Moved 30,50", "Moved 40,70", "Ended 40,70", "-"}},
    {"HeldStillIsStationary",
     [](ScriptedInputSource& s) {
         s.TouchDown({1, 2}).Idle(2).TouchUp({1, 2});
     },
     {"Began 1,2", "Stationary 1,2", "Stationary 1,2", "Ended 1,2", "-"}},
    {"MoveToTheSamePointIsStationary",
     [](ScriptedInputSource& s) {
         // A move event alone does not make a touch Moved; the position has to change.
         s.TouchDown({1, 2}).TouchMove({1, 2});
     },
     {"Began 1,2", "Stationary 1,2"}},
    {"CancelIsReportedOnceThenANewTouchBegins",
     [](ScriptedInputSource& s) {
         // Cancel() is given no point, so the report carries the last known one, 3,3. The idle
         // frame shows that the touch is gone before the new one begins.
         s.TouchDown({1, 1}).TouchMove({3, 3}).Cancel().Idle().TouchDown({9, 9});
     },
     {"Began 1,1", "Moved 3,3", "Canceled 3,3", "-", "Began 9,9"}},
    {"DownAndUpInOneFrameStillBegin",
     [](ScriptedInputSource& s) {
         // Both events arrive in frame one, but a touch has one phase per frame. The release is
         // held for the next frame, so code that waits for Began does not miss a quick tap.
         s.TouchDown({4, 4}).InSameFrame().TouchUp({4, 4});
     },
     {"Began 4,4", "Ended 4,4", "-"}},
    {"MoveAfterDownInOneFrameWaitsForTheNextFrame",
     [](ScriptedInputSource& s) {
         // Here the move is what gets held back. It is reported in frame two, and frame three has
         // nothing left to report.
         s.TouchDown({4, 4}).InSameFrame().TouchMove({8, 4});
     },
     {"Began 4,4", "Moved 8,4", "Stationary 8,4"}},
    {"ReleaseAfterAMoveInOneFrameWaits",
     [](ScriptedInputSource& s) {
         s.TouchDown({0, 0}).TouchMove({30, 0}).InSameFrame().TouchUp({30, 0});
     },
     {"Began 0,0", "Moved 30,0", "Ended 30,0", "-"}},
    {"UpAndMoveOfAnUnknownFingerAreDropped",
     [](ScriptedInputSource& s) {
         // Without a TouchDown before them these events belong to no touch, and they must not
         // create one.
         s.TouchMove({1, 1}).TouchUp({1, 1});
     },
     {"-", "-"}},
};

// The names become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Phases, InputPhaseTest, ::testing::ValuesIn(kPhaseCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InputTest, MovesWithinAFrameAddUpIntoOneDelta) {
    // Frame two holds two moves, (0,0) to (5,0) and on to (5,7). They merge into one Moved with
    // the delta (5,7), not just the last step (0,7).
    script.TouchDown({0, 0}).TouchMove({5, 0}).InSameFrame().TouchMove({5, 7});
    input.BeginFrame();
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).DeltaPosition, glm::vec2(5, 7));
    // A frame without events must reset the delta, or the touch would seem to keep moving.
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).DeltaPosition, glm::vec2(0, 0));
}

TEST_F(InputTest, FingersKeepTheOrderTheyBeganIn) {
    // The ids run against the order of arrival, 7 before 3, so sorting by id would be caught. The
    // release of 7 falls in frame two.
    script.TouchDown({1, 1}, 7).InSameFrame().TouchDown({2, 2}, 3).TouchUp({1, 1}, 7);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).FingerId, 7);
    EXPECT_EQ(input.GetTouch(1).FingerId, 3);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).Phase, TouchPhase::Stationary);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    // The index of a touch shifts once an earlier one is gone, here from 1 to 0. Follow a finger
    // by its FingerId, not by its index.
    EXPECT_EQ(input.GetTouch(0).FingerId, 3);
    EXPECT_THROW((void)input.GetTouch(1), std::out_of_range);
    EXPECT_THROW((void)input.GetTouch(-1), std::out_of_range);
}

TEST_F(InputTest, LeftMouseButtonIsTouchZeroWithoutFingers) {
    // The first move comes with no button held and makes no touch. Five scripted frames and one
    // more show the touch ending.
    script.MouseMove({3, 3}).MouseDown(0, {10, 20}).MouseMove({15, 20}).Idle().MouseUp(0, {15, 20});
    const auto phases = Run(6);
    EXPECT_EQ(phases, (std::vector<std::string>{"-", "Began 10,20", "Moved 15,20", "Stationary 15,20", "Ended 15,20", "-"}));
}

TEST_F(InputTest, MouseButtonsReportDownHeldAndUp) {
    script.MouseDown(1, {0, 0}).Idle().MouseUp(1, {0, 0});
    input.BeginFrame();
    // In the frame of the press both the edge and the held state are true; in the frame of the
    // release the held state is already false. Each edge lasts one frame.
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButtonUp(1));
    EXPECT_EQ(input.TouchCount(), 0);  // only the left button touches
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButton(1));
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_FALSE(input.GetMouseButton(1));
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonUp(1));
    // Button numbers out of range answer false, unlike GetTouch, which throws.
    EXPECT_FALSE(input.GetMouseButton(7));
    EXPECT_FALSE(input.GetMouseButtonDown(-1));
}

TEST_F(InputTest, ClickInOneFrameIsSeenDownThenUp) {
    // The release is held back a frame, as with fingers, and the button edges stay in step with
    // the touch made from them.
    script.MouseDown(0, {8, 8}).InSameFrame().MouseUp(0, {8, 8});
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).FingerId, Input::MouseFingerId);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
}

TEST_F(InputTest, RealFingerTakesOverAndTheInterruptedMousePressStaysOut) {
    // Frame by frame: the mouse press begins a touch, then the finger replaces it as the first
    // touch and ends. The mouse is still down in frames four and five, yet its move and release
    // give no touch. Only the fresh press in frame six begins one.
    script.MouseDown(0, {1, 1}).TouchDown({50, 50}).TouchUp({50, 50}).MouseMove({2, 2}).MouseUp(0, {2, 2}).MouseDown(0, {3, 3});
    EXPECT_EQ(Run(7), (std::vector<std::string>{"Began 1,1", "Began 50,50", "Ended 50,50", "-", "-", "Began 3,3", "Stationary 3,3"}));
}

TEST_F(InputTest, KeysReportDownOnceAndHeldUntilReleased) {
    script.KeyDown(SDLK_d).Idle().KeyUp(SDLK_d);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(SDLK_d));
    EXPECT_TRUE(input.GetKey(SDLK_d));
    EXPECT_FALSE(input.GetKey(SDLK_e));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(SDLK_d));
    EXPECT_TRUE(input.GetKey(SDLK_d));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(SDLK_d));
}

TEST_F(InputTest, ScreenMappingTurnsWindowPixelsIntoLogicalPixels) {
    // Drawn at twice the size with 100 pixels of letterbox on the left.
    input.SetScreenMapping(glm::vec2(2.0f), glm::vec2(100.0f, 0.0f));
    // The offset comes off first, then the scale divides: (300 - 100) / 2 = 100 and 200 / 2 = 100.
    // The offset cancels out of a delta, so a move of 20 window pixels gives 10.
    script.TouchDown({300, 200}).TouchMove({320, 220}).MouseMove({100, 0});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).Position, glm::vec2(100, 100));
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).DeltaPosition, glm::vec2(10, 10));
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), glm::vec2(0, 0));

    LogCapture log;
    // Positions are divided by the scale, so a zero in either axis cannot be used. The call
    // changes nothing, and 300 still maps to (300 - 100) / 2 = 100.
    input.SetScreenMapping(glm::vec2(0.0f, 1.0f), glm::vec2(0.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ignored screen mapping"));
    script.MouseMove({300, 0});
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), glm::vec2(100, 0));  // the earlier mapping still holds
}

TEST_F(InputTest, NoSourceReadsNothing) {
    Input idle;
    idle.BeginFrame();
    EXPECT_EQ(idle.TouchCount(), 0);
    EXPECT_EQ(idle.MousePosition(), glm::vec2(0, 0));
}

TEST(ScopedInputTest, RegistersTheCurrentInputAndRunsItEachFrame) {
    Runtime runtime;
    ScriptedInputSource script;
    script.TouchDown({1, 1});
    Input outer, inner(script);
    // Starts at a count that cannot occur, so a callback that never ran is told apart from one
    // that saw no touches.
    int seenInUpdate = -1;
    runtime.AddStageCallback(FrameStage::Update, [&] { seenInUpdate = Input::Current().TouchCount(); });
    EXPECT_FALSE(Input::HasCurrent());
    EXPECT_THROW((void)Input::Current(), std::logic_error);
    {
        ScopedInput outerScope(outer);
        {
            // Given the runtime as well, so Step begins the input's frame, and does so before the
            // Update callback reads it. Scopes nest: leaving this one puts outer back as the
            // current input.
            ScopedInput innerScope(inner, runtime);
            EXPECT_EQ(&Input::Current(), &inner);
            runtime.Step(1.0 / 60.0);
            EXPECT_EQ(seenInUpdate, 1);
        }
        EXPECT_EQ(&Input::Current(), &outer);
        script.TouchUp({1, 1});
        runtime.Step(1.0 / 60.0);
        // The TouchUp queued above is never polled, so inner keeps the state of its last frame.
        EXPECT_EQ(inner.GetTouch(0).Phase, TouchPhase::Began);  // no longer stepped by the runtime
    }
    EXPECT_FALSE(Input::HasCurrent());
}

}  // namespace
