/*
 * Checks how anchored rectangles become screen rectangles and how screen points turn back into
 * local ones. Tests build boxes on the fixture's 1080 x 1920 canvas, then change the screen, a
 * parent, an offset or a scale and compare the result with hand-computed numbers. After an
 * accepted screen size, UpdateLayout runs before any result is read, while changes to a box or its
 * node are often read back at once. The fixture's scaler letterboxes unless a test turns that off.
 */
#include "Engine/UI/UIGeometry.h"
#include "UITestSupport.h"

#include <cmath>

using namespace Engine;

namespace {

struct LayoutCase {
    // Also becomes part of the test's name, so it must stay unique once punctuation and spaces
    // have turned into underscores.
    const char* Name;
    // Size is added to the span between the anchors, and Position moves the pivot from its place
    // within that span. For the bottom-right case, x = 1080 - 10 - 100 = 970 and y = 1920 - 10 -
    // 50 = 1860. With stretched anchors a Size of -80 leaves 1080 - 80 = 1000 across.
    glm::vec2 AnchorMin, AnchorMax, Pivot, Position, Size;
    RectF Expected;  // screen rectangle on the reference screen (canvas units = pixels)
};
// Printed by name, so test listings show no raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.Name; }

// Canvas 1080 x 1920 at scale 1; y grows downwards, anchors (0, 0) at the top-left.
const LayoutCase Cases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
    {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {540, 860, 200, 100}},
    {"top-left corner, pivot top-left", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}, {20, 30, 100, 50}},
    {"bottom-right corner, pivot bottom-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {970, 1860, 100, 50}},
    {"top edge, centred pivot", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 100}, {300, 200}, {390, 0, 300, 200}},
    {"stretched over the whole canvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
    {"stretched with an inset of 40", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}, {40, 40, 1000, 1840}},
    {"stretched across the bottom, 150 tall", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1770, 1080, 150}},
    {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 540, 1920}},
};

// UITest already brings the googletest fixture base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class LayoutTableTest : public UITest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTableTest, AnchorsPivotPositionAndSizeGiveTheScreenRect) {
    const LayoutCase& c = GetParam();
    RectTransform& rect = Box("Box", c.Position, c.Size, nullptr, c.AnchorMin, c.AnchorMax, c.Pivot);
    EXPECT_TRUE(RectNear(rect.ScreenRect(), c.Expected));
    EXPECT_EQ(rect.AnchoredPosition(), c.Position);

    // Half the reference resolution: the same layout at half the pixels.
    canvas.SetScreenSize({540, 960});
    canvas.UpdateLayout();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    // Position and size shrink together: {440, 910, 200, 100} becomes {220, 455, 100, 50}.
    EXPECT_TRUE(RectNear(rect.ScreenRect(), {c.Expected.X * 0.5f, c.Expected.Y * 0.5f, c.Expected.W * 0.5f, c.Expected.H * 0.5f}));

    // A wider screen (3:4): the portrait canvas is centred with bars left and right.
    canvas.SetScreenSize({1440, 1920});
    canvas.UpdateLayout();
    // The smaller ratio wins: min(1440 / 1080, 1920 / 1920) = 1, and the spare 360 pixels split
    // into two bars of 180.
    EXPECT_TRUE(RectNear(canvas.Viewport(), {180, 0, 1080, 1920}));
    EXPECT_TRUE(RectNear(rect.ScreenRect(), {c.Expected.X + 180, c.Expected.Y, c.Expected.W, c.Expected.H}));
    EXPECT_EQ(rect.AnchoredPosition(), c.Position);
}

// googletest accepts only letters, digits and underscores here and rejects duplicates, so "left
// half" becomes "left_half".
INSTANTIATE_TEST_SUITE_P(Cases, LayoutTableTest, ::testing::ValuesIn(Cases), [](const auto& info) {
    std::string name = info.param.Name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

class CanvasScalerTest : public UITest {};

TEST_F(CanvasScalerTest, WithoutLetterboxTheMatchChoosesTheKeptSide) {
    scaler.Letterbox = false;
    struct Case {
        glm::vec2 Screen;
        float Match;
        float Scale;
        glm::vec2 CanvasSize;
    } cases[] = {
        {{1440, 1920}, 0.0f, 1440.0f / 1080.0f, {1080, 1440}},  // keeps the width
        {{1440, 1920}, 1.0f, 1.0f, {1440, 1920}},               // keeps the height
        {{540, 1920}, 0.0f, 0.5f, {1080, 3840}},
        {{2160, 3840}, 0.5f, 2.0f, {1080, 1920}},  // same shape: every match agrees
        {{2160, 1920}, 0.5f, std::sqrt(2.0f), {2160 / std::sqrt(2.0f), 1920 / std::sqrt(2.0f)}},
    };
    for (const Case& c : cases) {
        scaler.MatchWidthOrHeight = c.Match;
        canvas.SetScreenSize(c.Screen);
        canvas.UpdateLayout();
        EXPECT_NEAR(canvas.ScaleFactor(), c.Scale, 1e-4f) << c.Screen.x << "x" << c.Screen.y << " match " << c.Match;
        EXPECT_NEAR(canvas.Size().x, c.CanvasSize.x, 0.05f);
        EXPECT_NEAR(canvas.Size().y, c.CanvasSize.y, 0.05f);
        EXPECT_TRUE(RectNear(canvas.Viewport(), {0, 0, c.Screen.x, c.Screen.y}));
    }
}

TEST_F(CanvasScalerTest, ATallerScreenGetsBarsAboveAndBelow) {
    canvas.SetScreenSize({1080, 2400});
    canvas.UpdateLayout();
    // The width limits the scale to 1, so 2400 - 1920 = 480 spare pixels become two bars of 240.
    EXPECT_TRUE(RectNear(canvas.Viewport(), {0, 240, 1080, 1920}));
    // Anchors count from the viewport, not the screen, so the canvas corner lies below the upper
    // bar.
    RectTransform& topLeft = Box("TopLeft", {0, 0}, {10, 10}, nullptr, {0, 0}, {0, 0}, {0, 0});
    EXPECT_TRUE(RectNear(topLeft.ScreenRect(), {0, 240, 10, 10}));
}

TEST_F(CanvasScalerTest, BadScreenSizeIsLoggedAndIgnored) {
    // Created before the call so that it is there when the warning is written.
    LogCapture log;
    canvas.SetScreenSize({0, 1920});
    // One zero side is enough to refuse the whole size; the previous one stays.
    EXPECT_EQ(canvas.ScreenSize(), glm::vec2(1080, 1920));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "screen size"));
}

TEST_F(CanvasScalerTest, ACanvasWithoutScalerUsesScreenPixels) {
    SceneNode& plain = scene.CreateNode("Plain");
    Canvas& c = plain.AddComponent<Canvas>();
    c.SetScreenSize({800, 600});
    c.UpdateLayout();
    EXPECT_FLOAT_EQ(c.ScaleFactor(), 1.0f);
    EXPECT_EQ(c.Size(), glm::vec2(800, 600));
}

class RectTransformTest : public UITest {};

TEST_F(RectTransformTest, ChildrenFollowAParentThatChangesSize) {
    RectTransform& panel = Box("Panel", {0, 0}, {400, 400});
    RectTransform& corner = Box("Corner", {-10, 10}, {50, 50}, &panel.Node(), {1, 0}, {1, 0}, {1, 0});
    RectTransform& fill = Box("Fill", {0, 0}, {0, 0}, &panel.Node(), {0, 0}, {1, 1});
    // The panel's top-right corner is (740, 760); x goes back 10 for the position and 50 for the
    // width, giving 680, and y is 770.
    EXPECT_TRUE(RectNear(corner.ScreenRect(), {540 + 200 - 60, 960 - 200 + 10, 50, 50}));

    panel.SetSizeDelta({600, 200});
    // Read with no UpdateLayout in between: a parent's new size must reach its children at once.
    EXPECT_TRUE(RectNear(corner.ScreenRect(), {540 + 300 - 60, 960 - 100 + 10, 50, 50}));
    EXPECT_TRUE(RectNear(fill.ScreenRect(), panel.ScreenRect()));
    EXPECT_EQ(corner.AnchoredPosition(), glm::vec2(-10, 10));
}

TEST_F(RectTransformTest, OffsetsPlaceTheCornersAgainstTheAnchors) {
    RectTransform& rect = Box("Inset", {0, 0}, {0, 0}, nullptr, {0, 0}, {1, 1});
    // 10 from the left, 20 from the top, 30 from the right, 40 from the bottom.
    rect.SetOffsetMin({10, 20});
    // Measured from the bottom-right anchor, so moving inwards is negative. Setting this corner
    // must leave the one set before in place.
    rect.SetOffsetMax({-30, -40});
    EXPECT_TRUE(RectNear(rect.ScreenRect(), {10, 20, 1080 - 40, 1920 - 60}));
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(-30, -40));
}

TEST_F(RectTransformTest, MovingTheNodeMovesTheAnchoredPosition) {
    RectTransform& rect = Box("Moved", {0, 0}, {100, 100});
    rect.Node().SetPosition({700, 500, 0});  // a screen point
    // Relative to the centre anchor at (540, 960): 700 - 540 = 160 and 500 - 960 = -460.
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(160, -460));
    canvas.UpdateLayout();
    EXPECT_TRUE(RectNear(rect.ScreenRect(), {650, 450, 100, 100}));

    // Still a screen point after the screen halves: the anchored position is what stays.
    canvas.SetScreenSize({540, 960});
    canvas.UpdateLayout();
    // The centre is now (270, 480) and the offset halves to (80, -230), which gives (350, 250).
    EXPECT_EQ(glm::vec2(rect.Node().Position()), glm::vec2(350, 250));
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlaceWhenAsked) {
    RectTransform& a = Box("A", {-200, 0}, {300, 300});
    RectTransform& b = Box("B", {200, 300}, {300, 300});
    RectTransform& item = Box("Item", {10, 20}, {40, 40}, &a.Node());
    const RectF before = item.ScreenRect();
    item.Node().SetParent(&b.Node(), true);
    canvas.UpdateLayout();
    EXPECT_TRUE(RectNear(item.ScreenRect(), before));
    // B's centre lies 400 right of and 300 below A's, so the anchored position drops by that much
    // to hold the same screen place.
    EXPECT_EQ(item.AnchoredPosition(), glm::vec2(10 - 400, 20 - 300));
}

TEST_F(RectTransformTest, LocalScaleScalesTheScreenRectAndWorldCorners) {
    RectTransform& rect = Box("Scaled", {0, 0}, {200, 100});
    rect.Node().SetLocalScale({2, 0.5f, 1});
    // Scaling works around the pivot, here the centre: the left edge is 540 - 400 / 2 = 340 and
    // the top 960 - 50 / 2 = 935.
    EXPECT_TRUE(RectNear(rect.ScreenRect(), {340, 935, 400, 50}));
    const auto corners = rect.GetWorldCorners();
    EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(340, 935));  // top-left
    EXPECT_EQ(glm::vec2(corners[1]), glm::vec2(740, 935));  // top-right
    EXPECT_EQ(glm::vec2(corners[2]), glm::vec2(740, 985));  // bottom-right
    EXPECT_EQ(glm::vec2(corners[3]), glm::vec2(340, 985));  // bottom-left
}

class ScreenToLocalTest : public UITest {};

TEST_F(ScreenToLocalTest, ScreenPointsBecomeLocalPointsAroundThePivot) {
    RectTransform& panel = Box("Panel", {100, 100}, {400, 200}, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    panel.Node().SetLocalScale({2, 2, 1});
    // The pivot (top-left corner) sits at (640, 1060) on screen; local units are 2 pixels.
    struct Case {
        glm::vec2 Screen, Local;
    } cases[] = {{{640, 1060}, {0, 0}}, {{840, 1260}, {100, 100}}, {{600, 1000}, {-20, -30}}};
    for (const Case& c : cases) {
        // Starts at a value no case expects, so an output left unwritten fails even where (0, 0)
        // is right.
        glm::vec2 local(-1);
        // Points outside the rectangle convert too: (600, 1000) gives (-40 / 2, -60 / 2) = (-20,
        // -30).
        ASSERT_TRUE(ScreenPointToLocalPointInRectangle(panel, c.Screen, local));
        EXPECT_NEAR(local.x, c.Local.x, 1e-3f);
        EXPECT_NEAR(local.y, c.Local.y, 1e-3f);
    }
    // The scaled panel spans 800 x 400 pixels. This point is just inside its far corner although x
    // = 1439 lies beyond the 1080 wide screen.
    EXPECT_TRUE(RectangleContainsScreenPoint(panel, {640 + 799, 1060 + 399}));
    EXPECT_FALSE(RectangleContainsScreenPoint(panel, {639, 1100}));
}

TEST_F(ScreenToLocalTest, UsesTheCanvasScaleOnOtherScreens) {
    RectTransform& panel = Box("Panel", {0, 0}, {400, 200});
    canvas.SetScreenSize({540, 960});
    canvas.UpdateLayout();
    glm::vec2 local;
    // The pivot is at the screen centre (270, 480) and a canvas unit is half a pixel, so (50, -25)
    // pixels become (100, -50) units.
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(panel, {270 + 50, 480 - 25}, local));
    EXPECT_NEAR(local.x, 100, 1e-3f);
    EXPECT_NEAR(local.y, -50, 1e-3f);
}

TEST_F(ScreenToLocalTest, ACollapsedRectangleHasNoLocalPoint) {
    RectTransform& panel = Box("Panel", {0, 0}, {400, 200});
    panel.Node().SetLocalScale({0, 1, 1});
    glm::vec2 local(7, 7);
    // A zero scale on one axis cannot be undone, so the conversion reports failure and leaves the
    // output as it was, even for a point right on the pivot.
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle(panel, {540, 960}, local));
    EXPECT_EQ(local, glm::vec2(7, 7));
    EXPECT_FALSE(RectangleContainsScreenPoint(panel, {540, 960}));
}

}  // namespace
