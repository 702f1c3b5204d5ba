/*
 * Drives buttons, toggles, sliders and scrollbars the way a player does: pointer events go in at
 * screen points, frames are stepped where a change needs time, and the tests read back state,
 * raised events and screen rectangles. Each fixture builds its widget in member initialisers, so
 * the declaration order of the members is also the build order. Boxes are placed around the screen
 * centre (540, 960), so a 1000-unit bar runs from x 40 to x 1040.
 */
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Scrollbar.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "UITestSupport.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

class WidgetButtonTest : public UITest {
protected:
    Image& image = ImageBox("Button", {0, 0}, {300, 120});
    // Needs image to be built already. MakeButton only registers the handler that counts in
    // clicks, which is initialised after this member.
    Button& button = MakeButton(image);
    int clicks = 0;

    Button& MakeButton(Image& target) {
        Button& b = target.Node().AddComponent<Button>();
        b.TargetGraphic = &target;
        b.OnClick.Add([this] { ++clicks; });
        return b;
    }
};

TEST_F(WidgetButtonTest, ClickRaisesOnClick) {
    Tap(At({100, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetButtonTest, NonInteractableButtonsDoNotClickButStillBlock) {
    Image& under = ImageBox("Under", {0, 0}, {600, 600});
    // Under was created later and would lie over the button; index 0 puts it below, so a tap that
    // passed through the button would reach it.
    under.Node().SetSiblingIndex(0);
    Button& underButton = under.Node().AddComponent<Button>();
    int underClicks = 0;
    underButton.OnClick.Add([&] { ++underClicks; });

    // Each case makes the button non-interactable in its own way and then undoes exactly that, so
    // the next case starts from a working button.
    struct Case {
        const char* Name;
        std::function<void()> Break, Mend;
    } cases[] = {
        {"flag", [&] { button.SetInteractable(false); }, [&] { button.SetInteractable(true); }},
        {"component disabled", [&] { button.SetEnabled(false); }, [&] { button.SetEnabled(true); }},
        {"canvas group", [&] { image.Node().AddComponent<CanvasGroup>().Interactable = false; },
         [&] { Destroy(*image.Node().GetComponent<CanvasGroup>()); }},
    };
    for (const Case& c : cases) {
        c.Break();
        Tap(At({0, 0}));
        EXPECT_EQ(clicks, 0) << c.Name;
        // The tap lands inside both images. A count of 0 here shows that the disabled button still
        // takes the pointer instead of letting it through.
        EXPECT_EQ(underClicks, 0) << c.Name;
        c.Mend();
        // A frame runs between the mend and the next tap, so the tap meets a button that has seen
        // its restored state.
        runtime.Step(Dt);
        Tap(At({0, 0}));
        EXPECT_EQ(clicks, 1) << c.Name;
        clicks = 0;
    }
}

TEST_F(WidgetButtonTest, PressTintsTheTargetAndReleaseRestoresIt) {
    Press(At({0, 0}));
    // Tints fade over time; 0.2 s is enough for the fade to end, which is why the exact colour can
    // be compared.
    runtime.StepSeconds(0.2, Dt);
    EXPECT_EQ(image.Tint(), button.Colors.Pressed);
    EXPECT_EQ(button.CurrentState(), SelectionState::Pressed);
    Release(At({0, 0}));
    runtime.StepSeconds(0.2, Dt);
    // The pointer is gone on a touch screen, but the last one stays over it until it moves.
    EXPECT_EQ(image.Tint(), button.Colors.Highlighted);

    button.SetInteractable(false);
    runtime.StepSeconds(0.2, Dt);
    EXPECT_EQ(image.Tint(), button.Colors.Disabled);
    EXPECT_EQ(button.CurrentState(), SelectionState::Disabled);
}

TEST_F(WidgetButtonTest, ThePressPunchShrinksTheDrawingAndComesBack) {
    EXPECT_EQ(button.DrawScale(), 1.0f);
    Press(At({0, 0}));
    runtime.StepSeconds(0.2, Dt);
    EXPECT_FLOAT_EQ(button.DrawScale(), button.PressedScale);
    Release(At({0, 0}));
    runtime.StepSeconds(0.2, Dt);
    EXPECT_FLOAT_EQ(button.DrawScale(), 1.0f);
    // The hit area is the node's: the punch does not move it.
    EXPECT_TRUE(RectNear(image.ScreenRect(), {390, 900, 300, 120}));
}

TEST_F(WidgetButtonTest, HandlersMayDestroyTheButtonDuringTheClick) {
    // The counting handler from the fixture was added first, so the click is counted and the node
    // is then destroyed while OnClick is still being raised.
    button.OnClick.Add([&] { Destroy(image.Node()); });
    Tap(At({0, 0}));
    runtime.Step(Dt);
    EXPECT_EQ(clicks, 1);
    // The image and the button are gone by now, so from here on the test reads nothing but its own
    // counter.
    Tap(At({0, 0}));
    EXPECT_EQ(clicks, 1);
}

class WidgetToggleTest : public UITest {
protected:
    ToggleGroup& group = Box("Group", {0, 0}, {900, 200}).Node().AddComponent<ToggleGroup>();
    std::vector<std::string> changes;

    Toggle& MakeToggle(const std::string& name, float x) {
        Image& background = ImageBox(name, {x, 0}, {200, 200}, &group.Node());
        // The check is a child lying over the middle of its background, so a tap at the centre of
        // a toggle falls within both images.
        Image& check = ImageBox(name + "Check", {0, 0}, {100, 100}, &background.Node());
        Toggle& toggle = background.Node().AddComponent<Toggle>();
        toggle.TargetGraphic = &background;
        toggle.Checkmark = &check;
        // The name is captured by copy: the caller passes a temporary that is gone long before the
        // first change is recorded.
        toggle.OnValueChanged.Add([this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        return toggle;
    }
};

TEST_F(WidgetToggleTest, AToggleAloneFlipsOnEveryClick) {
    // The toggle's node sits under the group's node, but SetGroup is not called, so the group has
    // no say and the second tap may switch it off.
    Toggle& t = MakeToggle("T", 0);
    Tap(At({0, 0}));
    EXPECT_TRUE(t.IsOn());
    EXPECT_TRUE(t.Checkmark->Enabled());
    Tap(At({0, 0}));
    EXPECT_FALSE(t.IsOn());
    EXPECT_FALSE(t.Checkmark->Enabled());
    EXPECT_THAT(changes, ElementsAre("T on", "T off"));
}

TEST_F(WidgetToggleTest, TheGroupKeepsOneOn) {
    Toggle& a = MakeToggle("A", -300);
    Toggle& b = MakeToggle("B", 0);
    Toggle& c = MakeToggle("C", 300);
    for (Toggle* t : {&a, &b, &c}) t->SetGroup(&group);
    runtime.Step(Dt);  // the group's first frame switches the first one on
    EXPECT_TRUE(a.IsOn());
    EXPECT_THAT(changes, ElementsAre("A on"));

    changes.clear();
    Tap(At({0, 0}));
    // The toggle that loses its place reports before the one that takes it.
    EXPECT_THAT(changes, ElementsAre("A off", "B on"));
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{&b});

    // The one that is on cannot be switched off...
    changes.clear();
    Tap(At({0, 0}));
    EXPECT_TRUE(b.IsOn());
    EXPECT_TRUE(changes.empty());
    // The rule holds for code as well as for taps: the setter is refused while the group must keep
    // one on.
    b.SetIsOn(false);
    EXPECT_TRUE(b.IsOn());

    // ...unless the group allows it.
    group.AllowSwitchOff = true;
    Tap(At({0, 0}));
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_THAT(changes, ElementsAre("B off"));

    changes.clear();
    // C comes on without a record in changes. When A is then switched on, C goes off with a
    // notice, so the list starts with "C off" and holds no "C on".
    c.SetIsOnWithoutNotify(true);
    a.SetIsOn(true);
    EXPECT_FALSE(c.IsOn());
    EXPECT_THAT(changes, ElementsAre("C off", "A on"));
}

TEST_F(WidgetToggleTest, ALeftOrDestroyedToggleIsNoLongerInTheGroup) {
    Toggle& a = MakeToggle("A", -300);
    Toggle& b = MakeToggle("B", 0);
    a.SetGroup(&group);
    b.SetGroup(&group);
    b.SetGroup(nullptr);
    EXPECT_EQ(group.Toggles(), std::vector<Toggle*>{&a});
    b.SetGroup(&group);
    // Destroys the Toggle component, not its node. The group's list is read straight after, with
    // no frame in between, so the toggle must already have left it.
    Destroy(a);
    EXPECT_EQ(group.Toggles(), std::vector<Toggle*>{&b});
}

class WidgetSliderTest : public UITest {
protected:
    // A 1000-unit track with a fill and a handle, as the game's progress and volume bars.
    RectTransform& track = Box("Slider", {0, 0}, {1000, 40});
    // The anchors span the whole parent and the size is zero, so this area always matches the
    // track; the fill and the handle are then laid out inside it.
    RectTransform& fillArea = Box("FillArea", {0, 0}, {0, 0}, &track.Node(), {0, 0}, {1, 1});
    RectTransform& fill = Box("Fill", {0, 0}, {0, 0}, &fillArea.Node(), {0, 0}, {1, 1});
    RectTransform& handleArea = Box("HandleArea", {0, 0}, {0, 0}, &track.Node(), {0, 0}, {1, 1});
    RectTransform& handle = Box("Handle", {0, 0}, {40, 60}, &handleArea.Node());
    // Comes after the rects because MakeSlider hands them to the slider. It must not raise a value
    // change: values, which the handler writes to, is built after it.
    Slider& slider = MakeSlider();
    std::vector<float> values;

    Slider& MakeSlider() {
        track.Node().AddComponent<Image>();
        handle.Node().AddComponent<Image>();
        Slider& s = track.Node().AddComponent<Slider>();
        s.FillRect = &fill;
        s.HandleRect = &handle;
        s.OnValueChanged.Add([this](float v) { values.push_back(v); });
        // The two rects are set as plain fields, so the visuals are refreshed by hand to place
        // them for the starting value.
        s.UpdateVisuals();
        return s;
    }
    // Screen x of a point of the track (0..1 from its left end).
    static float TrackX(float t) { return 40.0f + 1000.0f * t; }
};

TEST_F(WidgetSliderTest, PressingTheTrackJumpsAndDraggingFollows) {
    // The handle starts at the left end, x 40, so a press at x 290 misses it and the value jumps
    // to (290 - 40) / 1000 = 0.25.
    Press({TrackX(0.25f), 960});
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
    MoveTo({TrackX(0.5f), 970});
    MoveTo({TrackX(0.75f), 1000});  // off the track vertically: still follows
    Release({TrackX(0.75f), 1000});
    EXPECT_NEAR(slider.Value(), 0.75f, 1e-4f);
    // One change for the press and one for each move; the release adds none. The assert also
    // guards the index on the next line.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[1], 0.5f, 1e-4f);
    Feed({0, {TrackX(0.1f), 960}, false, false});  // hovering, not pressed: nothing
    EXPECT_NEAR(slider.Value(), 0.75f, 1e-4f);

    // The fill reaches the value and the handle sits on it.
    EXPECT_TRUE(RectNear(fill.ScreenRect(), {40, 940, 750, 40}, 0.05f));
    EXPECT_NEAR(handle.ScreenRect().Centre().x, TrackX(0.75f), 0.05f);
}

TEST_F(WidgetSliderTest, GrabbingTheHandleKeepsItsOffsetAndDraggingPastTheEndsClamps) {
    slider.SetValue(0.5f);
    // The handle is 40 wide and centred on x 540, so x 555 is still on it. The 15 units are kept
    // as a grab offset: a move to 655 counts as 640, which is 0.6.
    Press({TrackX(0.5f) + 15, 960});  // on the handle, right of its centre
    EXPECT_NEAR(slider.Value(), 0.5f, 1e-4f);
    MoveTo({TrackX(0.6f) + 15, 960});
    EXPECT_NEAR(slider.Value(), 0.6f, 1e-4f);
    MoveTo({5000, 960});
    EXPECT_EQ(slider.Value(), 1.0f);
    MoveTo({-5000, 960});
    EXPECT_EQ(slider.Value(), 0.0f);
    Release({-5000, 960});
}

TEST_F(WidgetSliderTest, RangeWholeNumbersAndDirections) {
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    // Drops anything the two setters reported, so the list below holds the tap alone.
    values.clear();
    // 0.33 of the range 0..10 is 3.3, which rounds to 3.
    Tap({TrackX(0.33f), 960});
    EXPECT_EQ(slider.Value(), 3.0f);
    // 12 is clamped to the maximum of 10, and values shows no notice for it.
    slider.SetValueWithoutNotify(12);
    EXPECT_EQ(slider.Value(), 10.0f);
    EXPECT_THAT(values, ElementsAre(3.0f));

    slider.SetDirection(SlideDirection::RightToLeft);
    // The value now grows from the right end: a point 0.2 from the left is 0.8 from the right, so
    // 8 of 10. The fill covers 800 units and starts at 40 + 200.
    Tap({TrackX(0.2f), 960});
    EXPECT_EQ(slider.Value(), 8.0f);
    EXPECT_TRUE(RectNear(fill.ScreenRect(), {40 + 200, 940, 800, 40}, 0.05f));

    LogCapture log;
    // A minimum above the maximum is refused with a warning, and the old range of 0..10 stays.
    slider.SetRange(5, 1);
    EXPECT_EQ(slider.MaxValue(), 10.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not ordered"));
}

TEST_F(WidgetSliderTest, ANonInteractableSliderIgnoresThePointer) {
    slider.SetInteractable(false);
    Drag({TrackX(0.2f), 960}, {TrackX(0.8f), 960}, 3);
    EXPECT_EQ(slider.Value(), 0.0f);
    EXPECT_TRUE(values.empty());
}

class WidgetScrollbarTest : public UITest {
protected:
    RectTransform& bar = Box("Bar", {0, 0}, {1000, 50});
    RectTransform& area = Box("Area", {0, 0}, {0, 0}, &bar.Node(), {0, 0}, {1, 1});
    RectTransform& handle = Box("Handle", {0, 0}, {0, 0}, &area.Node());
    Scrollbar& scrollbar = MakeBar();

    Scrollbar& MakeBar() {
        bar.Node().AddComponent<Image>();
        handle.Node().AddComponent<Image>();
        Scrollbar& s = bar.Node().AddComponent<Scrollbar>();
        s.HandleRect = &handle;
        return s;
    }
};

TEST_F(WidgetScrollbarTest, SizeAsAProgressBarFillsFromTheStart) {
    // At value 0 the handle rests against the start of the bar, so its width alone shows the
    // progress: a size of 0.3 covers x 40 to 340.
    scrollbar.SetValue(0);
    for (float progress : {0.0f, 0.3f, 1.0f}) {
        scrollbar.SetSize(progress);
        EXPECT_TRUE(RectNear(handle.ScreenRect(), {40, 935, 1000 * progress, 50}, 0.05f)) << progress;
    }
    scrollbar.SetSize(2.0f);
    EXPECT_EQ(scrollbar.Size(), 1.0f);
}

TEST_F(WidgetScrollbarTest, ValuePlacesTheHandleInTheRoomLeftAndDraggingMovesIt) {
    std::vector<float> values;
    scrollbar.OnValueChanged.Add([&](float v) { values.push_back(v); });
    // A handle of 0.2 is 200 units wide and leaves 800 of room. Value 0.5 puts it 400 into that
    // room, at x 440, with its centre at 540.
    scrollbar.SetSize(0.2f);
    scrollbar.SetValue(0.5f);
    EXPECT_TRUE(RectNear(handle.ScreenRect(), {40 + 400, 935, 200, 50}, 0.05f));

    // Grab the handle at its centre (x 540) and move 200 to the right: 200 of 800 room.
    Drag({540, 960}, {740, 960}, 4);
    EXPECT_NEAR(scrollbar.Value(), 0.75f, 1e-4f);
    EXPECT_NEAR(values.back(), 0.75f, 1e-4f);

    // Five steps allow 0, 0.25, 0.5, 0.75 and 1. The dragged value snaps to exactly 0.75, so it
    // can be compared without a tolerance; 0.6 below goes to the nearer 0.5.
    scrollbar.SetNumberOfSteps(5);
    EXPECT_EQ(scrollbar.Value(), 0.75f);
    scrollbar.SetValue(0.6f);
    EXPECT_EQ(scrollbar.Value(), 0.5f);

    scrollbar.SetDirection(SlideDirection::RightToLeft);
    // With the direction turned round, value 0 means the right end: the handle starts after the
    // whole 800 of room.
    scrollbar.SetValue(0.0f);
    EXPECT_TRUE(RectNear(handle.ScreenRect(), {40 + 800, 935, 200, 50}, 0.05f));
}

}  // namespace
