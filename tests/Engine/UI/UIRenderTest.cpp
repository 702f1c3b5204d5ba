#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CachedLayer.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/ModalBackdrop.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRenderer.h"
#include "UITestSupport.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Compares the colour channels only and ignores alpha. The default tolerance is three steps of an
// 8-bit channel, and blended colours pass a wider one.
bool Near(const Rgba& a, const Rgba& b, float tolerance = 3.0f / 255.0f) {
    return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance && std::abs(a.B - b.B) <= tolerance;
}

// The reference canvas drawn at a fifth of its size: one pixel is five canvas units.
class UIRenderTest : public UITest {
protected:
    static constexpr float PixelsPerUnit = 0.2f;
    // The size must agree with PixelsPerUnit: 1080 * 0.2 = 216 and 1920 * 0.2 = 384.
    std::unique_ptr<HeadlessRenderer> renderer = MakeHeadlessRenderer(216, 384);

    void SetUp() override {
        UITest::SetUp();
        ASSERT_NE(renderer, nullptr);
    }
    void Frame(const Rgba& clear = Rgba::Black) {
        renderer->Begin(clear);
        UIRenderer::Draw(*renderer, scene);
    }
    // The pixel under a canvas point given from the canvas centre.
    Rgba Pixel(glm::vec2 fromCentre) const {
        const glm::vec2 p = At(fromCentre) * PixelsPerUnit;
        return renderer->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Pointers land on the drawn screen, a fifth of the reference one.
    static glm::vec2 OnScreen(glm::vec2 fromCentre) { return At(fromCentre) * PixelsPerUnit; }
    // The output shows what the same scene drawn whole on a renderer of its own shows.
    ::testing::AssertionResult MatchesAFreshFrame() {
        std::unique_ptr<HeadlessRenderer> fresh = MakeHeadlessRenderer(216, 384);
        fresh->Begin(Rgba::Black);
        UIRenderer::Draw(*fresh, scene);
        for (int y = 0; y < 384; ++y)
            for (int x = 0; x < 216; ++x) {
                const Rgba a = renderer->ReadPixel(x, y);
                const Rgba b = fresh->ReadPixel(x, y);
                if (a.R != b.R || a.G != b.G || a.B != b.B)
                    return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " differs";
            }
        return ::testing::AssertionSuccess();
    }
    Image& Coloured(const std::string& name, glm::vec2 position, glm::vec2 size, const Rgba& colour, SceneNode* parent = nullptr) {
        Image& image = ImageBox(name, position, size, parent);
        image.Color = colour;
        return image;
    }
};

TEST_F(UIRenderTest, ImagesDrawInSceneOrderWithGroupAlpha) {
    Coloured("Red", {0, 0}, {500, 500}, Rgba::Red);
    // Green covers x 0 to 500 and red -250 to 250, so they overlap from 0 to 250. The samples at
    // -150 and 100 fall outside and inside that overlap.
    Image& green = Coloured("Green", {250, 0}, {500, 500}, Rgba::Green);
    Frame();
    EXPECT_TRUE(Near(Pixel({-150, 0}), Rgba::Red));
    EXPECT_TRUE(Near(Pixel({100, 0}), Rgba::Green));  // the later sibling on top
    EXPECT_TRUE(Near(Pixel({0, 400}), Rgba::Black));

    green.Node().AddComponent<CanvasGroup>().Alpha = 0.5f;
    Frame();
    // Half green over red keeps half of the red, while at x 400 there is only the black clear
    // colour beneath.
    EXPECT_TRUE(Near(Pixel({100, 0}), {0.5f, 0.5f, 0}, 0.02f));
    EXPECT_TRUE(Near(Pixel({400, 0}), {0, 0.5f, 0}, 0.02f));
}

TEST_F(UIRenderTest, InactiveAndFadedOutBranchesDrawNothing) {
    Image& a = Coloured("A", {-200, 0}, {300, 300}, Rgba::Red);
    Image& b = Coloured("B", {200, 0}, {300, 300}, Rgba::Red);
    a.Node().SetActive(false);
    b.Node().AddComponent<CanvasGroup>().Alpha = 0.0f;
    Frame();
    EXPECT_TRUE(Near(Pixel({-200, 0}), Rgba::Black));
    EXPECT_TRUE(Near(Pixel({200, 0}), Rgba::Black));
}

TEST_F(UIRenderTest, ARectMaskClipsItsChildren) {
    RectTransform& viewport = Box("Viewport", {0, 0}, {400, 400});
    viewport.Node().AddComponent<RectMask>();
    Coloured("Big", {0, 0}, {1000, 1000}, Rgba::Red, &viewport.Node());
    // A sibling drawn after the masked branch shows that the clip ends with that branch.
    Coloured("After", {0, 600}, {200, 200}, Rgba::Green);  // outside the mask, not clipped
    Frame();
    EXPECT_TRUE(Near(Pixel({0, 0}), Rgba::Red));
    EXPECT_TRUE(Near(Pixel({190, 190}), Rgba::Red));
    // x 300 lies within the big image, which reaches 500, but beyond the mask's edge at 200, so
    // only clipping can make it black.
    EXPECT_TRUE(Near(Pixel({300, 0}), Rgba::Black));
    EXPECT_TRUE(Near(Pixel({0, -300}), Rgba::Black));
    EXPECT_TRUE(Near(Pixel({0, 600}), Rgba::Green));
}

TEST_F(UIRenderTest, ACutoutMaskDarkensAllButItsHoleAndLetsPointersThroughTheHole) {
    Image& background = Coloured("Background", {0, 0}, {0, 0}, Rgba::Blue);
    // Anchors at opposite corners with a zero size delta make the image fill the canvas.
    background.Rect().SetAnchors({0, 0}, {1, 1});
    Image& inHole = Coloured("InHole", {0, 0}, {150, 150}, Rgba::White);
    Image& outside = Coloured("Outside", {0, 500}, {150, 150}, Rgba::White);
    int holeClicks = 0, outsideClicks = 0;
    inHole.Node().AddComponent<Button>().OnClick.Add([&] { ++holeClicks; });
    outside.Node().AddComponent<Button>().OnClick.Add([&] { ++outsideClicks; });
    // Created after the buttons so that it draws over them and meets the pointer first.
    RectTransform& overlay = Box("Tutorial", {0, 0}, {0, 0}, nullptr, {0, 0}, {1, 1});
    CutoutMask& cutout = Box("Unmask", {0, 0}, {200, 200}, &overlay.Node()).Node().AddComponent<CutoutMask>();
    cutout.Color = Rgba::Black;

    Frame();
    EXPECT_TRUE(Near(Pixel({0, 0}), Rgba::White));
    // The hole reaches 100 from the centre and the button 75, so x 90 shows the background and x
    // 150 is already covered.
    EXPECT_TRUE(Near(Pixel({90, 0}), Rgba::Blue));  // in the hole, beside the button
    EXPECT_TRUE(Near(Pixel({150, 0}), Rgba::Black));
    EXPECT_TRUE(Near(Pixel({0, 500}), Rgba::Black));

    Tap(OnScreen({0, 0}));
    Tap(OnScreen({0, 500}));
    EXPECT_EQ(holeClicks, 1);
    // The button lies under the dark area, which takes the tap while RaycastTarget is on.
    EXPECT_EQ(outsideClicks, 0);

    cutout.RaycastTarget = false;  // darkens only
    Tap(OnScreen({0, 500}));
    EXPECT_EQ(outsideClicks, 1);
}

TEST_F(UIRenderTest, OtherScreenShapesGetBarsBesideTheCanvas) {
    renderer = MakeHeadlessRenderer(300, 384);
    ASSERT_NE(renderer, nullptr);
    Image& full = Coloured("Full", {0, 0}, {0, 0}, Rgba::White);
    full.Rect().SetAnchors({0, 0}, {1, 1});
    // Clearing to red tells the two cases apart: black at the sides must come from drawn bars, not
    // from the clear.
    Frame(Rgba::Red);
    // The 9:16 canvas is 216 wide, centred: bars on x 0..42 and 258..300.
    EXPECT_TRUE(Near(renderer->ReadPixel(20, 200), Rgba::Black));
    EXPECT_TRUE(Near(renderer->ReadPixel(280, 200), Rgba::Black));
    EXPECT_TRUE(Near(renderer->ReadPixel(150, 200), Rgba::White));
    EXPECT_TRUE(Near(renderer->ReadPixel(44, 5), Rgba::White));
    // Height sets the scale: 384 / 1920 = 0.2 is smaller than 300 / 1080, so the canvas fits
    // whole.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.2f);

    full.Node().SetActive(false);
    renderer->Begin(Rgba::Red);
    UIRenderer::Draw(*renderer, scene, std::nullopt);  // no bars: the world shows there
    EXPECT_TRUE(Near(renderer->ReadPixel(20, 200), Rgba::Red));
}

TEST_F(UIRenderTest, AFilledImageShowsItsFillAmount) {
    Image& bar = Coloured("Bar", {0, 0}, {1000, 200}, Rgba::Green);
    bar.Type = ImageType::Filled;
    bar.Method = FillMethod::Horizontal;
    // The bar runs from -500 to 500 and fills from the left, so half of it ends at the centre,
    // between the two samples.
    bar.SetFillAmount(0.5f);
    Frame();
    EXPECT_TRUE(Near(Pixel({-300, 0}), Rgba::Green));
    EXPECT_TRUE(Near(Pixel({300, 0}), Rgba::Black));
    bar.SetFillAmount(0.0f);
    Frame();
    EXPECT_TRUE(Near(Pixel({-300, 0}), Rgba::Black));
}

TEST_F(UIRenderTest, ShapesAndIconsDrawInsideTheirRectangle) {
    Image& circle = Coloured("Circle", {-300, 0}, {300, 300}, Rgba::Red);
    circle.SetSprite(Sprite::Circle());
    Image& icon = Coloured("Icon", {300, 0}, {300, 300}, Rgba::White);
    // A triangle over the left half of the rectangle, in green.
    icon.SetSprite(Sprite::MakeIcon({{{{0, 0}, {0.5f, 0}, {0, 1}}, Rgba::Green}}));
    // An outline 50 units wide inside the rectangle, rounded by 100.
    Image& outline = Coloured("Outline", {0, 600}, {400, 400}, Rgba::Blue);
    outline.SetSprite(Sprite::Outline(100, 50));
    Frame();
    EXPECT_TRUE(Near(Pixel({-300, 0}), Rgba::Red));
    EXPECT_TRUE(Near(Pixel({-440, -140}), Rgba::Black));  // the corner outside the circle
    EXPECT_TRUE(Near(Pixel({180, -120}), Rgba::Green));
    EXPECT_TRUE(Near(Pixel({420, 120}), Rgba::Black));
    EXPECT_TRUE(Near(Pixel({-180, 600}), Rgba::Blue));
    EXPECT_TRUE(Near(Pixel({0, 600}), Rgba::Black));     // the hole
    EXPECT_TRUE(Near(Pixel({-195, 405}), Rgba::Black));  // the rounded corner
}

TEST_F(UIRenderTest, APressedButtonDrawsSmaller) {
    Image& image = Coloured("Button", {0, 0}, {500, 500}, Rgba::White);
    image.Node().AddComponent<Button>();
    const glm::vec2 nearEdge{240, 0};  // 10 units inside the right edge
    Frame();
    EXPECT_TRUE(Near(Pixel(nearEdge), Rgba::White));
    Press(OnScreen({0, 0}));
    // Gives the press time to shrink the button before the frame is drawn. The edge of 250 must
    // come in past 240, so the scale has to drop below 0.96.
    runtime.StepSeconds(0.2, Dt);
    Frame();
    EXPECT_TRUE(Near(Pixel(nearEdge), Rgba::Black));
    EXPECT_TRUE(Near(Pixel({0, 0}), Rgba::White));
    Release(OnScreen({0, 0}));
    runtime.StepSeconds(0.2, Dt);
    Frame();
    EXPECT_TRUE(Near(Pixel(nearEdge), Rgba::White));
}

TEST_F(UIRenderTest, TextDrawsInsideItsRectangle) {
    Text& text = Box("Label", {0, 0}, {800, 200}).Node().AddComponent<Text>();
    text.SetText("Score: 120");
    text.FontSize = 120;
    text.HorizontalAlign = HAlign::Centre;
    text.VerticalAlign = VAlign::Middle;
    Frame();
    int lit = 0, litOutside = 0;
    for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 216; ++x) {
            const bool on = !Near(renderer->ReadPixel(x, y), Rgba::Black);
            // From the centre (540, 960), 800 by 200 spans x 140 to 940 and y 860 to 1060, and a
            // fifth of these gives the bounds.
            const bool inside = x >= 28 && x < 188 && y >= 172 && y < 212;  // the rectangle in pixels
            lit += on && inside;
            litOutside += on && !inside;
        }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(litOutside, 0);
}

TEST_F(UIRenderTest, WrapBreaksBetweenWordsToFitTheWidth) {
    const float size = 20;
    const std::string wrapped = WrapText(*renderer, "one two three four five", size, false, 80);
    ASSERT_NE(wrapped.find('\n'), std::string::npos);
    std::size_t start = 0;
    while (start <= wrapped.size()) {
        // The last line has no break, so find returns npos and min cuts it to the text's length.
        // The next start then passes the end and stops the loop.
        const std::size_t end = std::min(wrapped.find('\n', start), wrapped.size());
        const std::string line = wrapped.substr(start, end - start);
        // A line of one word has no space to break at, so it is let off the width check.
        if (line.find(' ') != std::string::npos) {
            EXPECT_LE(renderer->MeasureText(line, size).x, 80.0f) << line;
        }
        start = end + 1;
    }
    // Nothing is lost but the spaces that became breaks.
    std::string joined = wrapped;
    // Turning the breaks back into spaces must restore the input, which would show any lost,
    // repeated or reordered word.
    for (char& c : joined)
        if (c == '\n') c = ' ';
    EXPECT_EQ(joined, "one two three four five");
    // A break already in the text is kept, and a wide limit adds no more.
    EXPECT_EQ(WrapText(*renderer, "first\nsecond", size, false, 1000), "first\nsecond");
    EXPECT_EQ(WrapText(*renderer, "", size, false, 10), "");
}

TEST_F(UIRenderTest, BestFitPicksTheLargestSizeThatFits) {
    Text& text = Box("Label", {0, 0}, {400, 100}).Node().AddComponent<Text>();
    text.SetText("Next heart in: 01:15");
    text.BestFit = true;
    text.MinFontSize = 10;
    text.MaxFontSize = 200;
    const float unit = PixelsPerUnit;
    // No frame is drawn here, so the screen size is set and the layout updated by hand before the
    // text is measured.
    canvas.SetScreenSize({216, 384});
    canvas.UpdateLayout();
    const float chosen = text.ResolvedFontSize(*renderer, unit);
    EXPECT_LT(chosen, 200.0f);
    EXPECT_GE(chosen, 10.0f);
    // Takes a size in canvas units and converts it and the box to pixels, so the text must fit 80
    // by 20, with half a pixel of slack for rounding.
    const auto fits = [&](float s) {
        const glm::vec2 m = renderer->MeasureText(text.LayoutLines(*renderer, s * unit, 400 * unit), s * unit);
        return m.x <= 400 * unit + 0.5f && m.y <= 100 * unit + 0.5f;
    };
    EXPECT_TRUE(fits(chosen));
    // Failing at one unit more shows that the chosen size is the largest to within one unit, not
    // just one that fits.
    EXPECT_FALSE(fits(chosen + 1));
}

}  // namespace

namespace {

// Only an opaque plain rectangle over the whole output hides what the world drew beneath.
TEST_F(UIRenderTest, CoversOutputOnlyWithAnOpaquePlainFullScreenRectangle) {
    struct Case {
        const char* Name;
        std::function<void(Image&)> Change;
        bool Covers;
    };
    const Case cases[] = {
        {"Opaque", [](Image&) {}, true},
        {"Translucent", [](Image& i) { i.Color = Rgba::Red.WithAlpha(0.9f); }, false},
        {"Rounded", [](Image& i) { i.SetSprite(Sprite::Rect(40)); }, false},
        {"Additive", [](Image& i) { i.Blend = BlendMode::Additive; }, false},
        {"FadedByAGroup", [](Image& i) { i.Node().AddComponent<CanvasGroup>().Alpha = 0.5f; }, false},
        {"Inactive", [](Image& i) { i.Node().SetActive(false); }, false},
        {"Smaller",
         [](Image& i) {
             i.Node().GetComponent<RectTransform>()->SetSizeDelta({1000, 1920});
         },
         false},
    };
    for (const Case& c : cases) {
        Image& cover = Coloured(c.Name, {0, 0}, {1080, 1920}, Rgba::Red);
        c.Change(cover);
        Frame();
        EXPECT_EQ(UIRenderer::CoversOutput(*renderer, scene), c.Covers) << c.Name;
        Destroy(cover.Node());
        scene.FlushDestroyed();
    }
}

}  // namespace

namespace {

// Alone on the frame, what lies beneath a modal backdrop is painted once and shown from one picture
// until something in it changes; the popup above it draws live.
TEST_F(UIRenderTest, BeneathAModalBackdropIsOnePictureUntilItChanges) {
    Image& menu = Coloured("Menu", {0, 0}, {1080, 1920}, Rgba::Blue);
    Image& dim = Coloured("Dim", {0, 0}, {1080, 1920}, Rgba::Black.WithAlpha(0.5f));
    auto& modal = dim.Node().AddComponent<ModalBackdrop>();
    Image& panel = Coloured("Panel", {0, 0}, {400, 400}, Rgba::Red, &dim.Node());
    const auto frame = [&] {
        renderer->Begin(Rgba::Black);
        UIRenderer::Draw(*renderer, scene, Rgba::Black, true);
    };
    frame();
    frame();
    EXPECT_EQ(modal.Beneath.PaintCount(), 1);
    EXPECT_TRUE(Near(Pixel({0, 0}), Rgba::Red));
    EXPECT_TRUE(Near(Pixel({400, 600}), {0, 0, 0.5f}, 0.02f));

    panel.Color = Rgba::Green;  // above: no new picture
    frame();
    EXPECT_EQ(modal.Beneath.PaintCount(), 1);
    EXPECT_TRUE(Near(Pixel({0, 0}), Rgba::Green));

    menu.Color = Rgba::White;  // beneath: drawn straight, painted again once it holds still
    frame();
    EXPECT_EQ(modal.Beneath.PaintCount(), 1);
    EXPECT_TRUE(Near(Pixel({400, 600}), {0.5f, 0.5f, 0.5f}, 0.02f));
    frame();
    EXPECT_EQ(modal.Beneath.PaintCount(), 2);
    EXPECT_TRUE(Near(Pixel({400, 600}), {0.5f, 0.5f, 0.5f}, 0.02f));

    // Not alone on the frame (the world drew first): everything draws live.
    renderer->Begin(Rgba::Black);
    UIRenderer::Draw(*renderer, scene);
    EXPECT_EQ(modal.Beneath.PaintCount(), 2);
    EXPECT_TRUE(Near(Pixel({400, 600}), {0.5f, 0.5f, 0.5f}, 0.02f));
}

}  // namespace

namespace {

// A branch that changes every frame while Live.
class Pulse : public Component, public ILiveDrawing {
public:
    bool Live = true;
    bool IsLive() const override { return Live; }
};

// Alone on the frame, the whole interface is one picture once it holds still; a frame that changes
// nothing then keeps the last one's pixels and draws nothing at all.
TEST_F(UIRenderTest, TheWholeInterfaceIsOnePictureWhileItHoldsStill) {
    Coloured("Menu", {0, 0}, {1080, 1920}, Rgba::Blue);
    Image& box = Coloured("Box", {0, 0}, {400, 400}, Rgba::Red);
    const auto frame = [&] {
        renderer->Begin(Rgba::Black);
        UIRenderer::Draw(*renderer, scene, Rgba::Black, true);
        renderer->End();
    };
    frame();  // new: drawn straight
    EXPECT_EQ(canvas.Picture.PaintCount(), 0);
    EXPECT_GT(renderer->Stats().DrawCalls, 0);
    frame();  // held: painted
    EXPECT_EQ(canvas.Picture.PaintCount(), 1);
    frame();  // unchanged: nothing drawn, the last frame stays
    EXPECT_EQ(renderer->Stats().DrawCalls, 0);
    EXPECT_TRUE(Near(Pixel({0, 0}), Rgba::Red));
    EXPECT_TRUE(Near(Pixel({400, 600}), Rgba::Blue));

    box.Color = Rgba::Green;
    frame();
    EXPECT_EQ(canvas.Picture.PaintCount(), 1);
    EXPECT_TRUE(Near(Pixel({0, 0}), Rgba::Green));
    frame();
    EXPECT_EQ(canvas.Picture.PaintCount(), 2);
    EXPECT_TRUE(Near(Pixel({0, 0}), Rgba::Green));

    // Not alone on the frame: drawn straight, and the next frame alone cannot keep that one.
    renderer->Begin(Rgba::Black);
    UIRenderer::Draw(*renderer, scene);
    renderer->End();
    frame();
    EXPECT_GT(renderer->Stats().DrawCalls, 0);
    EXPECT_TRUE(Near(Pixel({0, 0}), Rgba::Green));
    EXPECT_EQ(canvas.Picture.PaintCount(), 2);
}

// A live branch moving over the picture: where it was is the picture again, where it is shows it,
// and the picture is not painted again.
TEST_F(UIRenderTest, LiveBranchesDrawOverThePictureOfTheInterface) {
    Coloured("Menu", {0, 0}, {1080, 1920}, Rgba::Blue);
    Image& dot = Coloured("Dot", {-300, 0}, {100, 100}, Rgba::Red);
    auto& pulse = dot.Node().AddComponent<Pulse>();
    Coloured("Later", {300, 600}, {100, 100}, Rgba::White);
    const auto frame = [&] {
        renderer->Begin(Rgba::Black);
        UIRenderer::Draw(*renderer, scene, Rgba::Black, true);
        renderer->End();
    };
    for (int i = 0; i < 6; ++i) {
        RectOf(dot.Node()).SetAnchoredPosition({-300.0f + 100.0f * static_cast<float>(i), 0.0f});
        frame();
        const glm::vec2 at{-300.0f + 100.0f * static_cast<float>(i), 0.0f};
        EXPECT_TRUE(Near(Pixel(at), Rgba::Red)) << i;
        if (i > 0) {
            EXPECT_TRUE(Near(Pixel(at - glm::vec2{100.0f, 0.0f}), Rgba::Blue)) << i;
        }
        EXPECT_TRUE(Near(Pixel({300, 600}), Rgba::White)) << i;
    }
    EXPECT_EQ(canvas.Picture.PaintCount(), 1);

    // No longer live: part of the picture again.
    pulse.Live = false;
    frame();
    frame();
    EXPECT_EQ(canvas.Picture.PaintCount(), 2);
    EXPECT_TRUE(Near(Pixel({200, 0}), Rgba::Red));
}

// A cached layer shows its branch from one picture on any frame, painted again once a change in it
// holds still; a live branch inside it draws over it.
TEST_F(UIRenderTest, ACachedLayerIsOnePictureUntilItChanges) {
    Image& back = Coloured("Back", {0, 0}, {1080, 1920}, Rgba::Blue);
    auto& layer = back.Node().AddComponent<CachedLayer>();
    layer.Opaque = true;
    Coloured("Hill", {300, 0}, {200, 200}, Rgba::Green, &back.Node());
    Image& dot = Coloured("Dot", {-400, 0}, {100, 100}, Rgba::Red, &back.Node());
    dot.Node().AddComponent<Pulse>();
    Image& over = Coloured("Over", {0, 0}, {100, 100}, Rgba::White);

    Frame();
    EXPECT_EQ(layer.Picture.PaintCount(), 0);
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 at{-400.0f + 50.0f * static_cast<float>(i), 0.0f};
        RectOf(dot.Node()).SetAnchoredPosition(at);
        over.Color = i % 2 ? Rgba::White : Rgba::Black;  // outside the layer
        Frame();
        EXPECT_TRUE(Near(Pixel(at), Rgba::Red)) << i;
        EXPECT_TRUE(Near(Pixel({300, 0}), Rgba::Green)) << i;
        EXPECT_TRUE(Near(Pixel({-200, 400}), Rgba::Blue)) << i;
        EXPECT_TRUE(Near(Pixel({0, 0}), over.Color)) << i;
    }
    EXPECT_EQ(layer.Picture.PaintCount(), 1);

    back.Color = Rgba::White;
    Frame();
    EXPECT_TRUE(Near(Pixel({-200, 400}), Rgba::White));
    Frame();
    EXPECT_EQ(layer.Picture.PaintCount(), 2);
    EXPECT_TRUE(Near(Pixel({-200, 400}), Rgba::White));
}

// An image that counts how often it is drawn onto one renderer.
class CountedImage : public Image {
public:
    const IRenderer* Counted = nullptr;
    int Draws = 0;
    void Draw(const UIDrawContext& context) override {
        if (context.Renderer == Counted) ++Draws;
        Image::Draw(context);
    }
};

// While only what a mask clips moves (a list scrolls), the rest of the last frame stays: only the
// mask's rectangle is drawn again, what lies over it too, nothing outside it, and nothing scrolled
// out of view. Every frame must show what a whole frame drawn afresh shows.
TEST_F(UIRenderTest, WhileOnlyAMaskedListMovesOnlyItsRectangleIsDrawnAgain) {
    Coloured("Menu", {0, 0}, {1080, 1920}, Rgba::Blue);
    RectTransform& view = Box("View", {0, -100}, {600, 800});
    view.Node().AddComponent<RectMask>();
    RectTransform& content = Box("Content", {0, 0}, {600, 2000}, &view.Node());
    std::vector<CountedImage*> rows;
    for (int i = 0; i < 8; ++i) {
        CountedImage& row = Box("Row" + std::to_string(i), {0, -900.0f + 250.0f * static_cast<float>(i)}, {400, 150}, &content.Node())
                                .Node()
                                .AddComponent<CountedImage>();
        row.Color = i % 2 ? Rgba::Red : Rgba::Green;
        row.Counted = renderer.get();
        rows.push_back(&row);
    }
    auto& outside = Box("Outside", {0, 700}, {300, 200}).Node().AddComponent<CountedImage>();
    outside.Color = Rgba::White;
    outside.Counted = renderer.get();
    // Over the list's top edge, drawn after it (a button over a map).
    auto& over = Box("Over", {250, -500}, {200, 200}).Node().AddComponent<CountedImage>();
    over.Color = Rgba::Black;
    over.Counted = renderer.get();

    const auto frame = [&] {
        renderer->Begin(Rgba::Black);
        UIRenderer::Draw(*renderer, scene, Rgba::Black, true);
        renderer->End();
    };

    frame();
    ASSERT_TRUE(MatchesAFreshFrame());
    const int outsideDraws = outside.Draws;
    const int lastRowDraws = rows.back()->Draws;
    for (int i = 1; i <= 5; ++i) {
        RectOf(content.Node()).SetAnchoredPosition({0.0f, -37.0f * static_cast<float>(i)});
        frame();
        EXPECT_TRUE(MatchesAFreshFrame()) << i;
    }
    EXPECT_EQ(outside.Draws, outsideDraws);
    EXPECT_EQ(rows.back()->Draws, lastRowDraws) << "a row far below the view is not drawn";
    EXPECT_EQ(over.Draws, 6);

    // Something outside changes as the list moves: the whole frame is drawn again.
    outside.Color = Rgba::Green;
    RectOf(content.Node()).SetAnchoredPosition({0.0f, -300.0f});
    frame();
    EXPECT_TRUE(MatchesAFreshFrame());
    EXPECT_GT(outside.Draws, outsideDraws);
    // Still again: the list stopped, the frame stays (nothing drawn).
    frame();
    frame();
    EXPECT_EQ(renderer->Stats().DrawCalls, 0);
    EXPECT_TRUE(MatchesAFreshFrame());
}

// A live branch outside a masked list, moving every frame while the list scrolls and after it
// stops: each frame shows both where they are, with nothing left where the live branch was.
TEST_F(UIRenderTest, ALiveBranchBesideAMovingMaskedListLeavesNothingBehind) {
    Coloured("Menu", {0, 0}, {1080, 1920}, Rgba::Blue);
    RectTransform& view = Box("View", {0, -300}, {600, 600});
    view.Node().AddComponent<RectMask>();
    RectTransform& content = Box("Content", {0, 0}, {600, 1200}, &view.Node());
    Coloured("Row", {0, 0}, {400, 150}, Rgba::Red, &content.Node());
    Image& dot = Coloured("Dot", {-300, 600}, {100, 100}, Rgba::Green);
    dot.Node().AddComponent<Pulse>();
    const auto frame = [&] {
        renderer->Begin(Rgba::Black);
        UIRenderer::Draw(*renderer, scene, Rgba::Black, true);
        renderer->End();
    };
    for (int i = 0; i < 10; ++i) {
        // The list moves for the first five frames only.
        if (i < 5) RectOf(content.Node()).SetAnchoredPosition({0.0f, -45.0f * static_cast<float>(i)});
        RectOf(dot.Node()).SetAnchoredPosition({-300.0f + 60.0f * static_cast<float>(i), 600.0f});
        frame();
        EXPECT_TRUE(MatchesAFreshFrame()) << i;
    }
}
}  // namespace
