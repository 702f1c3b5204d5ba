/*
 * Feeds pointers to the event system of a test scene and checks which widgets hear which events,
 * and in what order. Most tests place boxes, attach components that append a tagged line per event
 * to a shared vector, and compare that vector with the expected sequence. One fixture hands over
 * pointer states directly; the other scripts touches that travel through the input system as the
 * runtime steps. Box positions name centres, so a size reaches half its length to each side.
 */
#include "Engine/Input/Input.h"
#include "Engine/Input/ScopedInput.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/Text.h"
#include "UITestSupport.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

class EventSystemTest : public UITest {
protected:
    std::vector<std::string> lines;

    // Builds a box whose log lines carry its own name. A parent nests it in that node, which the
    // tests on canvases and masks rely on.
    Image& Logged(const std::string& name, glm::vec2 position, glm::vec2 size, SceneNode* parent = nullptr) {
        Image& image = ImageBox(name, position, size, parent);
        image.Node().AddComponent<EventLog>(lines, name);
        return image;
    }
};

TEST_F(EventSystemTest, ATapSendsDownUpClick) {
    Logged("A", {0, 0}, {200, 200});
    Tap(At({10, 10}));
    EXPECT_THAT(lines, ElementsAre("A down", "A up", "A click"));
}

TEST_F(EventSystemTest, ADragSendsBeginDragEndAndUpButNoClick) {
    Logged("A", {0, 0}, {400, 400});
    // Each of the three steps covers 20 pixels, so the first already passes the threshold and
    // gives both a begin and a drag. The end comes before the up.
    Drag(At({0, 0}), At({60, 0}), 3);
    EXPECT_THAT(lines, ElementsAre("A down", "A begin", "A drag", "A drag", "A drag", "A end", "A up"));
}

TEST_F(EventSystemTest, MovingNoMoreThanTheThresholdIsStillAClick) {
    Logged("A", {0, 0}, {400, 400});
    // A drag starts only beyond the threshold, so landing exactly on it still leaves a click.
    Drag(At({0, 0}), At({10, 0}), 2);  // exactly 10 pixels
    EXPECT_THAT(lines, ElementsAre("A down", "A up", "A click"));
}

// Takes presses and clicks but no drags.
class ClickOnly : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
    ClickOnly(std::vector<std::string>& lines, std::string tag) : _lines(lines), _tag(std::move(tag)) {}
    void OnPointerDown(const PointerEventData&) override { _lines.push_back(_tag + " down"); }
    void OnPointerClick(const PointerEventData&) override { _lines.push_back(_tag + " click"); }

private:
    std::vector<std::string>& _lines;
    std::string _tag;
};

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedWidget) {
    ImageBox("A", {-200, 0}, {200, 200}).Node().AddComponent<ClickOnly>(lines, "A");
    ImageBox("B", {200, 0}, {200, 200}).Node().AddComponent<ClickOnly>(lines, "B");
    // A spans x from -300 to -100 and B from 100 to 300. The release lands on B, which was not
    // pressed, so neither of them clicks.
    Press(At({-200, 0}));
    MoveTo(At({200, 0}));
    Release(At({200, 0}));
    EXPECT_THAT(lines, ElementsAre("A down"));

    // Without a drag handler, wandering off and coming back still clicks.
    lines.clear();
    Press(At({-200, 0}));
    MoveTo(At({200, 0}));
    MoveTo(At({-190, 0}));
    Release(At({-190, 0}));
    EXPECT_THAT(lines, ElementsAre("A down", "A click"));
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerAboveTheHit) {
    Image& panel = Logged("Panel", {0, 0}, {600, 600});
    Image& label = ImageBox("Label", {0, 0}, {100, 100}, &panel.Node());
    // The tap hits this innermost box, but neither it nor Label has a handler, so the events climb
    // two levels to Panel.
    ImageBox("Deep", {0, 0}, {50, 50}, &label.Node());
    Tap(At({0, 0}));
    EXPECT_THAT(lines, ElementsAre("Panel down", "Panel up", "Panel click"));
}

TEST_F(EventSystemTest, EveryHandlerOnTheNodeGetsTheEvent) {
    Image& a = Logged("First", {0, 0}, {200, 200});
    a.Node().AddComponent<EventLog>(lines, "Second");
    Tap(At({0, 0}));
    // Both components hear one event before either hears the next, in the order they were added.
    EXPECT_THAT(lines, ElementsAre("First down", "Second down", "First up", "Second up", "First click", "Second click"));
}

class HoverLog : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    HoverLog(std::vector<std::string>& lines, std::string tag) : _lines(lines), _tag(std::move(tag)) {}
    void OnPointerEnter(const PointerEventData&) override { _lines.push_back(_tag + " enter"); }
    void OnPointerExit(const PointerEventData&) override { _lines.push_back(_tag + " exit"); }

private:
    std::vector<std::string>& _lines;
    std::string _tag;
};

TEST_F(EventSystemTest, HoverEntersAndExitsAlongTheHierarchy) {
    Image& panel = ImageBox("Panel", {0, 0}, {800, 400});
    panel.Node().AddComponent<HoverLog>(lines, "Panel");
    ImageBox("Left", {-200, 0}, {200, 200}, &panel.Node()).Node().AddComponent<HoverLog>(lines, "Left");
    ImageBox("Right", {200, 0}, {200, 200}, &panel.Node()).Node().AddComponent<HoverLog>(lines, "Right");
    // The points lie on Left, on Right, on the bare panel between them and outside everything.
    // Going from Left to Right does not exit Panel, since it is a parent of both; it exits only at
    // the last point. Enters and exits are reported child first.
    for (glm::vec2 p : {glm::vec2(-200, 0), glm::vec2(200, 0), glm::vec2(0, 0), glm::vec2(0, 600)})
        Feed({Input::MouseFingerId, At(p), false, false});
    EXPECT_THAT(lines, ElementsAre("Left enter", "Panel enter", "Left exit", "Right enter", "Right exit", "Panel exit"));
}

TEST_F(EventSystemTest, LaterSiblingsAreHitFirst) {
    Logged("Bottom", {0, 0}, {300, 300});
    Logged("Top", {100, 0}, {300, 300});
    // Bottom spans x from -150 to 150 and Top from -50 to 250, so 50 lies in both and -120 in
    // Bottom alone.
    Tap(At({50, 0}));    // the overlap
    Tap(At({-120, 0}));  // only the bottom one
    EXPECT_THAT(lines, ElementsAre("Top down", "Top up", "Top click", "Bottom down", "Bottom up", "Bottom click"));
}

TEST_F(EventSystemTest, HigherSortOrderCanvasesAreHitFirst) {
    SceneNode& popupNode = scene.CreateNode("Popup");
    Canvas& popup = popupNode.AddComponent<Canvas>();
    popupNode.AddComponent<CanvasScaler>();
    popup.SortOrder = 5;
    // The popup canvas comes first in the scene but sorts above the main canvas.
    popupNode.SetSiblingIndex(0);
    Logged("Under", {0, 0}, {300, 300});
    Logged("Over", {0, 0}, {300, 300}, &popupNode);
    Tap(At({0, 0}));
    // Changing the order alone flips the result on the next tap, with no rebuild of the canvas.
    popup.SortOrder = -1;
    Tap(At({0, 0}));
    EXPECT_THAT(lines, ElementsAre("Over down", "Over up", "Over click", "Under down", "Under up", "Under click"));
}

TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockLetsPointersThrough) {
    Logged("Under", {0, 0}, {300, 300});
    Image& over = Logged("Over", {0, 0}, {300, 300});
    CanvasGroup& group = over.Node().AddComponent<CanvasGroup>();
    group.BlocksRaycasts = false;
    Tap(At({0, 0}));
    EXPECT_THAT(lines, ElementsAre("Under down", "Under up", "Under click"));

    lines.clear();
    group.BlocksRaycasts = true;
    group.Interactable = false;  // still blocks: it only stops widgets from acting
    Tap(At({0, 0}));
    // The log still gets its events: Interactable does not filter delivery, so a widget has to
    // heed it itself.
    EXPECT_THAT(lines, ElementsAre("Over down", "Over up", "Over click"));
}

TEST_F(EventSystemTest, NonRaycastTargetsAndHiddenNodesAreSkipped) {
    Logged("Under", {0, 0}, {300, 300});
    // This box and the next two cover Under, and each is ruled out in its own way: by its raycast
    // flag, by an inactive node and by a disabled component. The tap must fall through them all.
    Image& text = Logged("Decoration", {0, 0}, {300, 300});
    text.RaycastTarget = false;
    Image& hidden = Logged("Hidden", {0, 0}, {300, 300});
    hidden.Node().SetActive(false);
    Image& disabled = Logged("Disabled", {0, 0}, {300, 300});
    disabled.SetEnabled(false);
    Tap(At({0, 0}));
    EXPECT_THAT(lines, ElementsAre("Under down", "Under up", "Under click"));
}

TEST_F(EventSystemTest, MaskedOutChildrenAreNotHit) {
    Logged("Under", {0, 0}, {1000, 1000});
    RectTransform& viewport = Box("Viewport", {0, 0}, {200, 200});
    // The mask keeps y from -100 to 100, while the item spans -50 to 350. A tap at 150 is on the
    // item but clipped away, so it reaches Under; one at 50 is inside both.
    viewport.Node().AddComponent<RectMask>();
    Logged("Item", {0, 150}, {200, 400}, &viewport.Node());  // from 50 above the centre to 350 below
    Tap(At({0, 150}));                                       // item, but outside the mask
    Tap(At({0, 50}));                                        // item inside the mask
    EXPECT_THAT(lines, ElementsAre("Under down", "Under up", "Under click", "Item down", "Item up", "Item click"));
}

TEST_F(EventSystemTest, PointerOverWidgetIsKnownPerPointer) {
    ImageBox("A", {0, 0}, {200, 200});
    events.ProcessPointer({0, At({0, 0}), true, false});
    events.ProcessPointer({7, At({400, 400}), true, false});
    EXPECT_TRUE(events.IsPointerOverWidget(0));
    EXPECT_FALSE(events.IsPointerOverWidget(7));
    EXPECT_FALSE(events.IsPointerOverWidget(3));  // never seen
    // True as soon as one pointer is over a widget. Pointer 7 is already off, so moving pointer 0
    // away makes it false.
    EXPECT_TRUE(events.IsPointerOverUI());
    events.ProcessPointer({0, At({400, 0}), true, false});
    EXPECT_FALSE(events.IsPointerOverUI());
}

TEST_F(EventSystemTest, ACanceledPressDoesNotClick) {
    Logged("A", {0, 0}, {200, 200});
    Press(At({0, 0}));
    // Not pressed and canceled: the widget still gets its up, so it can leave its pressed state,
    // but no click follows.
    Feed({0, At({0, 0}), false, true});
    EXPECT_THAT(lines, ElementsAre("A down", "A up"));
}

TEST_F(EventSystemTest, AWidgetDestroyedDuringThePressGetsNothingMore) {
    Image& a = Logged("A", {0, 0}, {200, 200});
    Press(At({0, 0}));
    Destroy(a.Node());
    // A whole frame runs between the destruction and the release, so the release meets a press
    // whose widget is gone.
    runtime.Step(Dt);
    Release(At({0, 0}));
    EXPECT_THAT(lines, ElementsAre("A down"));
}

// Driving through the input system, as the game does.
class EventSystemInputTest : public UITest {
protected:
    // Members are built in the order they are declared: the input needs the source, and the scope
    // needs the input.
    ScriptedInputSource source;
    Input input{source};
    ScopedInput scoped{input, runtime};
    std::vector<std::string> lines;
};

TEST_F(EventSystemInputTest, TouchesFromTheInputReachWidgets) {
    Image& a = ImageBox("A", {0, 0}, {200, 200});
    a.Node().AddComponent<EventLog>(lines, "A");
    // Both flags start opposite to what is expected, so a callback that misses its touch fails the
    // test.
    bool overAtBegin = false, overElsewhere = true;
    runtime.AddStageCallback(FrameStage::Update, [&] {
        for (int i = 0; i < input.TouchCount(); ++i) {
            const Touch& t = input.GetTouch(i);
            if (t.Phase != TouchPhase::Began) continue;
            // Asked in the Update stage of the very frame the touch begins, so the event system
            // must have handled the touch earlier in that frame.
            if (t.FingerId == 0) overAtBegin = events.IsPointerOverWidget(t.FingerId);
            if (t.FingerId == 1) overElsewhere = events.IsPointerOverWidget(t.FingerId);
        }
    });
    source.Tap(At({0, 0}));
    runtime.StepFrames(3, Dt);
    EXPECT_THAT(lines, ElementsAre("A down", "A up", "A click"));
    EXPECT_TRUE(overAtBegin);

    // A second finger off the widget is tracked but drives nothing.
    source.TouchDown(At({0, 0}), 0).InSameFrame().TouchDown(At({400, 400}), 1);
    source.TouchUp(At({0, 0}), 0).InSameFrame().TouchUp(At({400, 400}), 1);
    runtime.StepFrames(3, Dt);
    EXPECT_FALSE(overElsewhere);
    // The log was not cleared, so the first three lines are from the earlier tap and finger 0 adds
    // the same three again.
    EXPECT_THAT(lines, ElementsAre("A down", "A up", "A click", "A down", "A up", "A click"));
}

TEST_F(EventSystemInputTest, ARestingFingerPressesNothingWhenTheDrivingOneLifts) {
    Image& a = ImageBox("A", {0, 0}, {200, 200});
    a.Node().AddComponent<EventLog>(lines, "A");
    Image& b = ImageBox("B", {400, 400}, {200, 200});
    b.Node().AddComponent<EventLog>(lines, "B");
    // Finger 0 taps A while finger 1 rests on B, then lifts from it: B gets nothing.
    source.TouchDown(At({0, 0}), 0).TouchDown(At({400, 400}), 1).TouchUp(At({0, 0}), 0).Idle(2).TouchUp(At({400, 400}), 1);
    // Enough frames to play the whole script, including the late lift of finger 1.
    runtime.StepFrames(8, Dt);
    EXPECT_THAT(lines, ElementsAre("A down", "A up", "A click"));
    // Its own next press drives.
    lines.clear();
    source.Tap(At({400, 400}), 1);
    runtime.StepFrames(3, Dt);
    EXPECT_THAT(lines, ElementsAre("B down", "B up", "B click"));
}

TEST_F(EventSystemInputTest, ScriptedDragScrollsNotClicks) {
    Image& a = ImageBox("A", {0, 0}, {600, 600});
    a.Node().AddComponent<EventLog>(lines, "A");
    // Four steps of 25 pixels, each longer than the click threshold, so the first move already
    // begins the drag.
    source.Drag(At({0, 0}), At({0, 100}), 4);
    runtime.StepFrames(8, Dt);
    // An assertion that stops the test, because front, back and the index below are undefined on
    // an empty vector.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "A down");
    EXPECT_EQ(lines[1], "A begin");
    EXPECT_EQ(lines.back(), "A up");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A click"), 0);
}

TEST_F(EventSystemInputTest, CurrentFindsTheSceneEventSystem) {
    EXPECT_EQ(EventSystem::Current(), &events);
    // Disabling the component is enough for Current to return null, so callers must be ready for
    // that even while the scene still holds an event system.
    events.SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), nullptr);
}

}  // namespace
