/*
 * Plays scripted touches and mouse actions through a runtime and compares the click, begin, drag,
 * end and cancel events that the input handlers raise. A test queues actions on a scripted source,
 * a recorder steps the runtime and ticks the handler in the update stage, and each event lands in
 * a list of strings. The script has to be queued before the run, which steps until no frames are
 * pending. The mobile and the PC handler share the recorder, so their gestures are compared in the
 * same form. One test steps the runtime by hand, because it reads the pointer position between
 * frames.
 */
#include "Engine/Input/Input.h"
#include "Engine/Input/ScopedInput.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Runtime/Runtime.h"
#include "Infrastructure/Inputs/MobileInputHandler.h"
#include "Infrastructure/Inputs/PCInputHandler.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Infrastructure;
using Engine::ScriptedInputSource;

namespace {

// Steps a runtime with scripted input and writes down every event a handler raises.
template <class THandler>
class GestureRecorder {
public:
    // Members are built in the order they are declared, not in the order written here. Source
    // comes before _input, which reads it, and _runtime comes before _scoped, which needs both.
    GestureRecorder() : _input(Source), _scoped(_input, _runtime) {
        Handler.OnClick().Add([this](glm::vec2 p) { Log.push_back(Format("click", p)); });
        Handler.OnDragBegin().Add([this](glm::vec2 p) { Log.push_back(Format("begin", p)); });
        Handler.OnDrag().Add([this](glm::vec2 p) { Log.push_back(Format("drag", p)); });
        Handler.OnDragEnd().Add([this](glm::vec2 p) { Log.push_back(Format("end", p)); });
        Handler.OnCancel().Add([this] { Log.push_back("cancel"); });
        // Ticking inside the update stage gives the handler one tick per frame. The id is kept so
        // the callback can be removed.
        _tick = _runtime.AddStageCallback(Engine::FrameStage::Update, [this] { Handler.Tick(); });
    }
    // The callback captures this and uses Handler, so it is taken out before the members are
    // destroyed.
    ~GestureRecorder() { _runtime.RemoveStageCallback(_tick); }

    std::vector<std::string> Run() {
        while (Source.PendingFrames() > 0) _runtime.Step(1.0 / 60.0);
        // Two frames beyond the script give a handler the chance to raise something late, which
        // would then show up as an extra entry.
        _runtime.StepFrames(2, 1.0 / 60.0);
        return Log;
    }

    ScriptedInputSource Source;
    THandler Handler;
    std::vector<std::string> Log;

private:
    // Whole coordinates print without decimals, so 110.0f becomes "110" as in the expected
    // strings.
    static std::string Format(const char* name, glm::vec2 p) { return fmt::format("{0} {1},{2}", name, p.x, p.y); }
    Engine::Runtime _runtime;
    Engine::Input _input;
    Engine::ScopedInput _scoped;
    std::uint64_t _tick = 0;
};

struct GestureCase {
    const char* Name;
    // Queues the actions. They are played later, when the recorder runs.
    std::function<void(ScriptedInputSource&)> Script;
    std::vector<std::string> Expected;
};
// Printed by name, so test listings show no raw bytes.
void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.Name; }

class MobileInputHandlerTest : public ::testing::TestWithParam<GestureCase> {};

TEST_P(MobileInputHandlerTest, TurnsTheFirstTouchIntoClicksAndDrags) {
    GestureRecorder<MobileInputHandler> recorder;
    // An empty query means that no touch counts as being on a widget, so every press here reaches
    // the gesture logic.
    recorder.Handler.SetPointerOverUIQuery({});
    GetParam().Script(recorder.Source);
    EXPECT_EQ(recorder.Run(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, MobileInputHandlerTest,
    ::testing::Values(
        GestureCase{"TenPixelsIsStillAClick",
                    [](ScriptedInputSource& s) {
                        // A move of exactly 10 pixels is still within the click range, and the
                        // click is reported where the finger lifts, not where it went down.
                        s.TouchDown({100, 100}).TouchMove({110, 100}).TouchUp({110, 100});
                    },
                    {"click 110,100"}},
        GestureCase{"ElevenPixelsBeginsADragFromThePressPoint",
                    [](ScriptedInputSource& s) {
                        // At 11 pixels the drag begins. The begin carries the press point at 100,
                        // and the first drag follows in the same frame with the current point at
                        // 111.
                        s.TouchDown({100, 100}).TouchMove({111, 100}).TouchUp({111, 100});
                    },
                    {"begin 100,100", "drag 111,100", "end 111,100"}},
        GestureCase{"ADragThatComesBackStaysADrag",
                    [](ScriptedInputSource& s) {
                        // The distance decides just the start of a drag. Coming back to the press
                        // point neither ends it nor turns the release into a click.
                        s.TouchDown({100, 100}).TouchMove({130, 100}).TouchMove({100, 100}).TouchUp({100, 100});
                    },
                    {"begin 100,100", "drag 130,100", "drag 100,100", "end 100,100"}},
        GestureCase{"ADragReportsEveryFrameEvenWhenStill",
                    [](ScriptedInputSource& s) {
                        // The move and the two idle frames give one drag each, three in all. The
                        // release frame reports the end without another drag.
                        s.TouchDown({100, 100}).TouchMove({100, 140}).Idle(2).TouchUp({100, 140});
                    },
                    {"begin 100,100", "drag 100,140", "drag 100,140", "drag 100,140", "end 100,140"}},
        GestureCase{"ACancelledDragEndsWithACancelAndTheNextStartsFresh",
                    [](ScriptedInputSource& s) {
                        // The tap after the cancel has to give a plain click, which shows that no
                        // drag state was carried over.
                        s.TouchDown({100, 100}).TouchMove({160, 100}).Cancel().Tap({50, 60});
                    },
                    {"begin 100,100", "drag 160,100", "cancel", "click 50,60"}},
        GestureCase{"ACancelledPressEndsWithACancelOnly",
                    [](ScriptedInputSource& s) {
                        // The press had not moved, so there is a cancel without a begin before it,
                        // and the idle frames add nothing.
                        s.TouchDown({100, 100}).Cancel().Idle(2);
                    },
                    {"cancel"}},
        GestureCase{
            "OnlyTheFirstFingerIsFollowed",
            [](ScriptedInputSource& s) {
                // The second finger moves 200 pixels, far enough for a drag, but the first is
                // still followed and lifts where it went down.
                s.TouchDown({100, 100}, 1).TouchDown({500, 500}, 2).TouchMove({700, 500}, 2).TouchUp({700, 500}, 2).TouchUp({100, 100}, 1);
            },
            {"click 100,100"}},
        // Finger 1 on a tower, finger 2 resting on another cell: once finger 1 lifts, finger 2 is
        // first in the list but made no press of its own, so it neither drags nor clicks.
        GestureCase{"ARestingSecondFingerStartsNothingWhenTheFirstLifts",
                    [](ScriptedInputSource& s) {
                        s.TouchDown({100, 100}, 1)
                            .TouchDown({500, 500}, 2)
                            .TouchUp({100, 100}, 1)
                            .Idle(2)
                            .TouchMove({520, 500}, 2)
                            .TouchUp({520, 500}, 2);
                    },
                    {"click 100,100"}},
        GestureCase{
            "TheSecondFingersOwnNextPressIsFollowed",
            [](ScriptedInputSource& s) {
                // Lifting finger 2 raises nothing because its press came while finger 1 was
                // followed. Its next press finds no followed finger and counts.
                s.TouchDown({100, 100}, 1).TouchDown({500, 500}, 2).TouchUp({100, 100}, 1).TouchUp({500, 500}, 2).Tap({300, 300}, 2);
            },
            {"click 100,100", "click 300,300"}},
        GestureCase{"CancellingAnotherFingerLeavesTheFollowedDragGoing",
                    [](ScriptedInputSource& s) {
                        // Cancel(2) names the finger that is not followed, so finger 1 still makes
                        // its drag of 50 pixels and ends normally.
                        s.TouchDown({100, 100}, 1).TouchDown({500, 500}, 2).Cancel(2).TouchMove({100, 150}, 1).TouchUp({100, 150}, 1);
                    },
                    {"begin 100,100", "drag 100,150", "end 100,150"}},
        GestureCase{
            "AFingerThatInterruptsTheMouseCancelsItsGestureAndIsFollowed",
            [](ScriptedInputSource& s) {
                // The mouse has already begun a drag when the finger lands, so that drag is closed
                // with a cancel first. The later mouse release adds no end, as its gesture is
                // already over.
                s.MouseDown(0, {200, 200}).MouseMove({240, 200}).TouchDown({600, 600}, 3).TouchUp({600, 600}, 3).MouseUp(0, {240, 200});
            },
            {"begin 200,200", "drag 240,200", "cancel", "click 600,600"}},
        GestureCase{"TheLeftMouseButtonCountsAsATouch",
                    [](ScriptedInputSource& s) {
                        s.MouseDown(0, {200, 200}).MouseMove({240, 200}).MouseUp(0, {240, 200});
                    },
                    {"begin 200,200", "drag 240,200", "end 240,200"}}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.Name); });

TEST(MobileInputHandlerUiTest, ATouchThatBeginsOnAWidgetDoesNotActOnTheBoard) {
    GestureRecorder<MobileInputHandler> recorder;
    recorder.Handler.SetPointerOverUIQuery([](glm::vec2 p) { return p.y > 1800.0f; });  // a button bar at the bottom
    recorder.Source.Tap({300, 1850});                                                   // a button press
    // The path starts on the bar, so it gets no begin, but the drags and the end are still
    // reported. Two steps from 1850 to 1000 pass through the midpoint 1425, which is the first
    // drag in the list.
    recorder.Source.Drag({300, 1850}, {300, 1000}, 2);                                  // a drag out of the spawn button
    // The query matters at the press point. This drag starts on the board, so it is reported in
    // full even though it ends at 1900, over the bar.
    recorder.Source.Drag({300, 1000}, {300, 1900}, 1);                                  // a board drag that ends on the bar
    // A normal click at the end shows that the widget presses left nothing behind.
    recorder.Source.Tap({300, 900});
    EXPECT_EQ(recorder.Run(), (std::vector<std::string>{"drag 300,1425", "drag 300,1000", "end 300,1000", "begin 300,1000", "drag 300,1900",
                                                        "end 300,1900", "click 300,900"}));
}

TEST(MobileInputHandlerUiTest, PointerPositionIsTheFollowedFingerElseTheFirstTouchElseTheMouse) {
    ScriptedInputSource source;
    Engine::Runtime runtime;
    Engine::Input input(source);
    Engine::ScopedInput scoped(input, runtime);
    MobileInputHandler handler;
    source.MouseMove({5, 6});
    runtime.Step(1.0 / 60.0);
    // No touch exists and the handler has not been ticked, so the answer comes from the mouse.
    EXPECT_EQ(handler.CurrentPointerScreenPosition(), glm::vec2(5, 6));
    source.TouchDown({70, 80});
    runtime.Step(1.0 / 60.0);
    handler.Tick();
    EXPECT_EQ(handler.CurrentPointerScreenPosition(), glm::vec2(70, 80));
    // A finger resting from before is first in the list; the followed finger is the one that counts.
    source.TouchDown({300, 300}, 1).TouchUp({70, 80}).TouchDown({900, 900}, 2);
    // Three queued actions need three frames, with a tick after each. The first finger is lifted
    // in the second frame, so the one that lands at 900,900 in the third is free to be followed,
    // although the finger at 300,300 has been down longer.
    for (int frame = 0; frame < 3; ++frame) {
        runtime.Step(1.0 / 60.0);
        handler.Tick();
    }
    EXPECT_EQ(handler.CurrentPointerScreenPosition(), glm::vec2(900, 900));
}

TEST(PCInputHandlerTest, TheLeftButtonMakesTheSameGestures) {
    GestureRecorder<PCInputHandler> recorder;
    recorder.Handler.SetPointerOverUIQuery({});
    recorder.Source.MouseDown(0, {10, 10}).MouseUp(0, {10, 10});
    // The move of 20 pixels starts the drag and reports it, and the idle frame reports it again,
    // which gives the two equal drag entries.
    recorder.Source.MouseDown(0, {10, 10}).MouseMove({10, 30}).Idle().MouseUp(0, {10, 30});
    recorder.Source.MouseDown(1, {10, 10}).MouseUp(1, {10, 10});  // other buttons do nothing
    EXPECT_EQ(recorder.Run(), (std::vector<std::string>{"click 10,10", "begin 10,10", "drag 10,30", "drag 10,30", "end 10,30"}));
}

}  // namespace
