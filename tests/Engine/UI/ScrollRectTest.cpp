/*
 * Feeds presses, moves and releases to a scroll rect and checks where its content ends up. The
 * content's anchored position is the main measure: zero at the top, falling to -1200 at the
 * bottom, as 2000 of content moves behind a view of 800. Callbacks record button clicks and value
 * changes, which shows whether a gesture became a click or a scroll. Tests of exact drag distances
 * turn inertia off, while the others let the runtime step until the content settles.
 */
#include "Engine/UI/Button.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/ScrollRect.h"
#include "UITestSupport.h"

using namespace Engine;

namespace {

// A vertical list: a 600 x 800 viewport over a 600 x 2000 content pinned at the top, with a
// button on the content.
class ScrollRectTest : public UITest {
protected:
    // These members are initialised in the order they are declared, and each uses the ones above
    // it, so reordering them would break the setup.
    RectTransform& view = Box("Scroll", {0, 0}, {600, 800});
    RectTransform& content = Box("Content", {0, 0}, {0, 2000}, &view.Node(), {0, 0}, {1, 0}, {0.5f, 0});
    Image& item = ImageBox("Item", {0, 0}, {500, 200}, &content.Node());
    Button& button = item.Node().AddComponent<Button>();
    ScrollRect& scroll = MakeScroll();
    int clicks = 0;
    std::vector<glm::vec2> changes;

    // Runs before clicks and changes are initialised, so it may register the callbacks but must
    // not fire them.
    ScrollRect& MakeScroll() {
        view.Node().AddComponent<Image>();
        view.Node().AddComponent<RectMask>();
        // The item sits 100 below the content's top, in the viewport's middle column.
        RectTransform& itemRect = item.Rect();
        itemRect.SetAnchors({0.5f, 0}, {0.5f, 0});
        itemRect.SetPivot({0.5f, 0});
        itemRect.SetAnchoredPosition({0, 100});
        button.OnClick.Add([this] { ++clicks; });
        ScrollRect& s = view.Node().AddComponent<ScrollRect>();
        s.Content = &content;
        s.Horizontal = false;
        s.OnValueChanged.Add([this](glm::vec2 p) { changes.push_back(p); });
        return s;
    }
    float ContentY() const { return content.AnchoredPosition().y; }
    // The viewport's top edge on screen is at 560.
    static glm::vec2 InView(float y) { return {540, 560 + y}; }
};

TEST_F(ScrollRectTest, StartsAtTheTop) {
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    Tap(InView(150));  // over the item
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, DraggingOverAButtonScrollsAndDoesNotClick) {
    scroll.Inertia = false;
    Drag(InView(300), InView(100), 10);  // up 200; the first 20 start the drag, the rest scroll
    EXPECT_EQ(clicks, 0);
    // Each of the ten moves covers 20, so nine scrolling moves give 180. With inertia off, nothing
    // is added after the release.
    EXPECT_NEAR(ContentY(), -180.0f, 0.01f);
    EXPECT_FALSE(button.IsPressed());
    ASSERT_FALSE(changes.empty());
    EXPECT_LT(changes.back().y, 1.0f);
}

TEST_F(ScrollRectTest, InertiaGlidesOnAndDecaysToRest) {
    Drag(InView(600), InView(300), 5);  // a quick flick upwards
    const float released = ContentY();
    ASSERT_LT(scroll.Velocity().y, -100.0f);
    runtime.StepSeconds(0.1, Dt);
    EXPECT_LT(ContentY(), released - 10.0f);  // still going

    // Starts at a value the content can't have, so rest takes two checks in a row at the same
    // position with zero velocity.
    float last = 1e9f;
    ASSERT_TRUE(runtime.StepUntil(
        [&] {
            const bool still = ContentY() == last && scroll.Velocity() == glm::vec2(0.0f);
            last = ContentY();
            return still;
        },
        2000, Dt));
    const float rest = ContentY();
    runtime.StepSeconds(0.5, Dt);
    EXPECT_EQ(ContentY(), rest);
    // Inside the scrollable room (the content is 1200 taller than the viewport).
    EXPECT_LE(rest, 0.0f);
    EXPECT_GE(rest, -1200.0f);
}

TEST_F(ScrollRectTest, PulledPastTheTopItStretchesLessAndSpringsBack) {
    Press(InView(100));
    // The content is already at its top limit, so the whole movement is overshoot.
    for (int i = 1; i <= 10; ++i) MoveTo(InView(100 + 40.0f * i));  // 400 down past the top
    const float pulled = ContentY();
    EXPECT_GT(pulled, 0.0f);
    EXPECT_LT(pulled, 400.0f);  // rubber band
    Release(InView(500));
    runtime.StepSeconds(1.0, Dt);
    EXPECT_NEAR(ContentY(), 0.0f, 0.01f);
    EXPECT_EQ(scroll.Velocity(), glm::vec2(0.0f));
}

TEST_F(ScrollRectTest, ClampedNeverLeavesTheRoom) {
    scroll.Movement = ScrollMovement::Clamped;
    Drag(InView(100), InView(500), 8);
    EXPECT_EQ(ContentY(), 0.0f);
    // Two moves of 350 make a fast flick, so both the drag and the glide after it are tested
    // against the lower limit.
    Drag(InView(700), InView(0), 2);
    runtime.StepSeconds(3.0, Dt);
    EXPECT_GE(ContentY(), -1200.0f);
    EXPECT_LE(ContentY(), 0.0f);
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContent) {
    scroll.SetVerticalNormalizedPosition(0.0f);  // the bottom
    EXPECT_NEAR(ContentY(), -1200.0f, 0.01f);
    scroll.SetVerticalNormalizedPosition(0.25f);
    // Normalized 1 is the top and 0 the bottom, so 0.25 gives -1200 * (1 - 0.25) = -900.
    EXPECT_NEAR(ContentY(), -900.0f, 0.01f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.25f, 1e-4f);
    runtime.Step(Dt);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 0.25f, 1e-4f);
}

TEST_F(ScrollRectTest, HorizontalScrollingOnAWideContent) {
    scroll.Horizontal = true;
    scroll.Vertical = false;
    // Pinned to the left edge and stretched in height, the content is 1800 wide in a view of 600,
    // which leaves 1200 to scroll.
    content.SetAnchors({0, 0}, {0, 1});
    content.SetPivot({0, 0.5f});
    content.SetSizeDelta({1800, 0});
    content.SetAnchoredPosition({0, 0});
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 0.0f);
    scroll.SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(content.AnchoredPosition().x, -600.0f, 0.01f);
    scroll.Movement = ScrollMovement::Clamped;
    scroll.Inertia = false;
    Drag(InView(400), InView(400) + glm::vec2(-300, 250), 6);  // the first step starts the drag
    // Each move is 50 to the left: five scrolling moves take -600 to -850, and the vertical part
    // of the drag is ignored.
    EXPECT_NEAR(content.AnchoredPosition().x, -850.0f, 0.01f);
    EXPECT_EQ(content.AnchoredPosition().y, 0.0f);
}

TEST_F(ScrollRectTest, AContentSmallerThanTheViewStaysAtItsPivotEdge) {
    // A height of 300 in a view of 800 leaves no room to scroll, so the content must return to the
    // top, where its pivot is.
    content.SetSizeDelta({0, 300});
    Drag(InView(400), InView(100), 5);
    runtime.StepSeconds(1.0, Dt);
    EXPECT_NEAR(ContentY(), 0.0f, 0.01f);
}

TEST_F(ScrollRectTest, ItScrollsWhileTheGameIsPaused) {
    // With the time scale at zero, the glide can only go on if it runs on unscaled time.
    runtime.GetTime().SetTimeScale(0.0f);
    Drag(InView(600), InView(300), 5);
    const float released = ContentY();
    runtime.StepSeconds(0.2, Dt);
    EXPECT_LT(ContentY(), released);
}

}  // namespace
