/*
 * Draws into off-screen textures and checks both what lands in them and what they look like once
 * shown on the frame. BeginTarget sets the frame's size and clip aside until the matching
 * EndTarget, and the tests follow that pairing through nesting, misuse and a frame begun too
 * early. The CachedDrawing tests build on it: a counting painter shows when the cache reuses its
 * texture and when it paints again. The last two tests cover opaque copies, where skipping work
 * must not change a pixel.
 */
#include "RenderTestSupport.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/CachedDrawing.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Engine;

namespace {

class RenderTargetTest : public RenderFrameTest {};

TEST_F(RenderTargetTest, DrawsGoIntoTheTargetUntilItEnds) {
    const TextureId target = Renderer().CreateRenderTarget(20, 10);
    ASSERT_TRUE(target.IsValid());
    EXPECT_EQ(Renderer().TextureSize(target), glm::ivec2(20, 10));
    // Set before the target opens, so that the test can see it put aside inside and given back
    // afterwards.
    Renderer().PushClip({0, 0, 50, 50});

    ASSERT_TRUE(Renderer().BeginTarget(target, Rgba::Blue));
    EXPECT_EQ(Renderer().OutputSize(), glm::ivec2(20, 10));
    // A target starts without a clip; the frame's rectangle would mean nothing in its own
    // coordinates.
    EXPECT_FALSE(Renderer().Clip().has_value());
    Renderer().FillRect({0, 0, 10, 10}, Rgba::Red);
    Renderer().EndTarget();

    // Nothing reached the frame, whose size and clip are back.
    EXPECT_EQ(LitPixels(0, 0, Width, Height), 0);
    EXPECT_EQ(Renderer().OutputSize(), glm::ivec2(Width, Height));
    ASSERT_TRUE(Renderer().Clip().has_value());
    EXPECT_EQ(Renderer().Clip()->W, 50);
    Renderer().PopClip();

    // Shown 1:1 at (30, 30): red on the left half, the clear colour on the right.
    Renderer().DrawTexture(target, {30, 30, 20, 10});
    EXPECT_TRUE(ColourNear(At(35, 35), Rgba::Red, 0.05f)) << ::testing::PrintToString(At(35, 35));
    EXPECT_TRUE(ColourNear(At(45, 35), Rgba::Blue, 0.05f)) << ::testing::PrintToString(At(45, 35));
    // The picture covers columns 30 to 49 and rows 30 to 39, so this pixel and the next lie just
    // outside it.
    EXPECT_TRUE(IsBackground(29, 35));
    EXPECT_TRUE(IsBackground(35, 40));
}

TEST_F(RenderTargetTest, TargetsNestAndGiveBackTheOuterOne) {
    const TextureId outer = Renderer().CreateRenderTarget(10, 10);
    const TextureId inner = Renderer().CreateRenderTarget(4, 4);
    ASSERT_TRUE(Renderer().BeginTarget(outer, Rgba::Green));
    ASSERT_TRUE(Renderer().BeginTarget(inner, Rgba::Red));
    EXPECT_EQ(Renderer().OutputSize(), glm::ivec2(4, 4));
    // Closes only the inner target. Drawing goes on in the outer one, whose size of 10 by 10 is
    // reported again.
    Renderer().EndTarget();
    EXPECT_EQ(Renderer().OutputSize(), glm::ivec2(10, 10));
    // Allowed now that the inner target is closed: its red fills the outer one's top left 4 by 4,
    // and the rest keeps the green clear, as (8, 8) shows.
    Renderer().DrawTexture(inner, {0, 0, 4, 4});
    Renderer().EndTarget();

    Renderer().DrawTexture(outer, {0, 0, 10, 10});
    EXPECT_TRUE(ColourNear(At(1, 1), Rgba::Red, 0.05f));
    EXPECT_TRUE(ColourNear(At(8, 8), Rgba::Green, 0.05f));
}

TEST_F(RenderTargetTest, MisuseIsRefusedWithOneWarning) {
    LogCapture log;
    // Two by two pixels of four bytes, 16 in all. A texture made this way is valid but cannot be
    // drawn into.
    const TextureId plain = Renderer().CreateTexture(2, 2, std::vector<std::uint8_t>(16, 255));
    EXPECT_FALSE(Renderer().BeginTarget(plain, Rgba::Red));
    EXPECT_FALSE(Renderer().BeginTarget(TextureId{999}, Rgba::Red));
    const TextureId target = Renderer().CreateRenderTarget(4, 4);
    ASSERT_TRUE(Renderer().BeginTarget(target, Rgba::Red));
    // The refused call opens nothing, so a single EndTarget still closes the target.
    EXPECT_FALSE(Renderer().BeginTarget(target, Rgba::Red)) << "a target cannot draw into itself";
    Renderer().DestroyTexture(target);  // refused while open
    EXPECT_TRUE(Renderer().TextureSize(target).has_value());
    Renderer().EndTarget();
    Renderer().EndTarget();  // one too many
    // The surplus EndTarget must leave drawing on the frame and not disturb its size.
    EXPECT_EQ(Renderer().OutputSize(), glm::ivec2(Width, Height));
    EXPECT_FALSE(Renderer().CreateRenderTarget(0, 4).IsValid());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

TEST_F(RenderTargetTest, AFrameBegunWithATargetOpenDrawsOnTheFrameAgain) {
    const TextureId target = Renderer().CreateRenderTarget(4, 4);
    ASSERT_TRUE(Renderer().BeginTarget(target, Rgba::Red));
    // Created after BeginTarget, so the one warning counted is the one Begin gives for the target
    // left open.
    LogCapture log;
    Renderer().Begin(Background);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // Pixel (5, 5) is outside the 4 by 4 target, so white there shows that the fill went to the
    // frame.
    Renderer().FillRect({0, 0, 10, 10}, Rgba::White);
    EXPECT_TRUE(ColourNear(At(5, 5), Rgba::White));
}

// Paints a red square over a blue ground at the origin it is given.
struct Picture {
    int Calls = 0;
    CachedDrawing::Paint Paint() {
        // The function keeps a pointer to this Picture, which therefore has to outlive any call to
        // it. It places both squares from the origin, because a cache may run it in a texture or
        // straight on the frame.
        return [this](IRenderer& r, glm::vec2 origin) {
            ++Calls;
            r.FillRect({origin.x, origin.y, 20, 20}, Rgba::Blue);
            r.FillRect({origin.x, origin.y, 10, 10}, Rgba::Red);
        };
    }
};

class CachedDrawingTest : public RenderFrameTest {};

TEST_F(CachedDrawingTest, PaintsOnceAndShowsThePictureWhereverItIsPlaced) {
    Picture picture;
    CachedDrawing cache;
    cache.Draw(Renderer(), {20, 20}, 1, picture.Paint(), {0, 0});
    // Clears away the first showing, so (5, 5) proves that the second one appears only at its new
    // place.
    Renderer().Begin(Background);
    cache.Draw(Renderer(), {20, 20}, 1, picture.Paint(), {50, 60});
    EXPECT_EQ(picture.Calls, 1);
    EXPECT_EQ(cache.PaintCount(), 1);
    EXPECT_TRUE(cache.IsCached());
    // Shown at (50, 60), this is (5, 5) of the picture, in the red square; the next pixel is (15,
    // 15), in the blue.
    EXPECT_TRUE(ColourNear(At(55, 65), Rgba::Red, 0.05f));
    EXPECT_TRUE(ColourNear(At(65, 75), Rgba::Blue, 0.05f));
    EXPECT_TRUE(IsBackground(5, 5));
}

struct RepaintCase {
    const char* Name;
    glm::ivec2 Size;
    std::uint64_t Key;
    bool Invalidate;
    bool LoseTargets;
    // Counts the first paint too, so 1 means the cached picture was reused throughout.
    int Paints;
};

class CachedDrawingRepaintTest : public CachedDrawingTest, public ::testing::WithParamInterface<RepaintCase> {};

TEST_P(CachedDrawingRepaintTest, PaintsAgainOnlyWhenSomethingItDependsOnChanged) {
    const RepaintCase& c = GetParam();
    Picture picture;
    CachedDrawing cache;
    cache.Draw(Renderer(), {20, 20}, 1, picture.Paint(), {0, 0});
    if (c.Invalidate) cache.Invalidate();
    if (c.LoseTargets) _headless->MarkTargetsLost();
    // Drawn twice with the same values: a change may cost one repaint but not one per draw. With a
    // new key that is 1 + 1 + 0 = 2.
    cache.Draw(Renderer(), c.Size, c.Key, picture.Paint(), {0, 0});
    cache.Draw(Renderer(), c.Size, c.Key, picture.Paint(), {0, 0});
    EXPECT_EQ(picture.Calls, c.Paints);
    EXPECT_TRUE(ColourNear(At(5, 5), Rgba::Red, 0.05f));
}

INSTANTIATE_TEST_SUITE_P(Cases, CachedDrawingRepaintTest,
                         ::testing::Values(RepaintCase{"Unchanged", {20, 20}, 1, false, false, 1},
                                           RepaintCase{"NewKey", {20, 20}, 2, false, false, 2},
                                           RepaintCase{"NewSize", {30, 20}, 1, false, false, 2},
                                           RepaintCase{"Invalidated", {20, 20}, 1, true, false, 2},
                                           RepaintCase{"TargetsLost", {20, 20}, 1, false, true, 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CachedDrawingTest, AnotherRendererGetsItsOwnPictureAndADeadOneIsNotTouched) {
    Picture picture;
    CachedDrawing cache;
    {
        auto other = MakeHeadlessRenderer(30, 30);
        ASSERT_NE(other, nullptr);
        other->Begin(Background);
        cache.Draw(*other, {20, 20}, 1, picture.Paint(), {0, 0});
    }  // the texture went with its renderer; the cache must not free it again
    // The cache still remembers a texture of the renderer just destroyed. It must notice the
    // different renderer and paint afresh, which makes the second call, without handing the old
    // texture back.
    cache.Draw(Renderer(), {20, 20}, 1, picture.Paint(), {0, 0});
    EXPECT_EQ(picture.Calls, 2);
    EXPECT_TRUE(ColourNear(At(5, 5), Rgba::Red, 0.05f));
    cache.Release();
    EXPECT_FALSE(cache.IsCached());
}

// A renderer that draws but has no render targets.
class NoTargets final : public SdlRenderer {
public:
    using SdlRenderer::SdlRenderer;
    // An id that is not valid is how the renderer says it has no target to give.
    TextureId CreateRenderTarget(int, int) override { return {}; }
};

TEST_F(CachedDrawingTest, WithoutRenderTargetsItPaintsStraightOntoTheFrameEveryTime) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    NoTargets renderer(sdl, surface, {});
    renderer.Begin(Background);
    Picture picture;
    CachedDrawing cache;
    cache.Draw(renderer, {20, 20}, 1, picture.Paint(), {40, 40});
    cache.Draw(renderer, {20, 20}, 1, picture.Paint(), {40, 40});
    renderer.End();
    EXPECT_EQ(picture.Calls, 2);
    // Two paints of two fills each, blue then red; nothing is joined because the colours differ.
    EXPECT_EQ(renderer.Stats().DrawCalls, 4);
    EXPECT_FALSE(cache.IsCached());
}

// A target with a transparent rim, an opaque middle and a light bar over it is shown 1:1 with
// its opaque part copied outright (the software rasteriser's cheap path): the pixels are what blending
// the whole would give, and a repainted target shows its new pixels.
TEST_F(RenderTargetTest, AnOpaqueMiddleIsCopiedAndARepaintShowsTheNewPixels) {
    const TextureId target = Renderer().CreateRenderTarget(96, 90);
    ASSERT_TRUE(target.IsValid());
    // Leaves a transparent rim of 6 or more pixels around a middle from (6, 6) to (89, 75), whose
    // last six rows lie under the half white bar. ASSERT_TRUE in here leaves only the lambda,
    // which has to return void for it.
    const auto paint = [&](const Rgba& middle) {
        ASSERT_TRUE(Renderer().BeginTarget(target, Rgba::Transparent));
        Renderer().FillRect({6, 6, 84, 70}, middle);
        Renderer().FillRect({6, 70, 84, 6}, Rgba::White.WithAlpha(0.5f));  // a light bar over its bottom
        Renderer().EndTarget();
    };
    const Rgba under = Rgba::FromHex(0x2050A0);
    // The second round repaints the same texture in green, so anything remembered about its red
    // pixels would show up as a wrong colour.
    for (const Rgba& middle : {Rgba::Red, Rgba::Green}) {
        Renderer().Begin(Background);
        // Painted after Begin, which resets the statistics, so its two fills count towards this
        // frame's total.
        paint(middle);
        Renderer().FillRect({0, 0, Width, Height}, under);
        // Drawn at its own size, shifted by (2, 5). Frame pixel (8, 11) is thus (6, 6) in the
        // target, the first opaque one, (4, 7) is (2, 2) in the rim, and (50, 77) is (48, 72)
        // under the bar.
        Renderer().DrawTexture(target, {2, 5, 96, 90});
        EXPECT_TRUE(ColourNear(At(50, 40), middle, 0.02f)) << ::testing::PrintToString(At(50, 40));
        EXPECT_TRUE(ColourNear(At(8, 11), middle, 0.02f)) << "the middle's corner";
        EXPECT_TRUE(ColourNear(At(4, 7), under, 0.02f)) << "the transparent rim";
        EXPECT_TRUE(ColourNear(At(50, 77), Rgba::Lerp(middle, Rgba::White, 0.5f), 0.03f)) << ::testing::PrintToString(At(50, 77));
        Renderer().End();
        // Two fills into the target, the frame's fill, then the middle copied and the rim blended.
        EXPECT_EQ(Renderer().Stats().DrawCalls, 5);
    }
}

// A picture copied opaque over the whole frame stands in for the frame's clear; anything less (shifted,
// clipped) leaves the clear to show where the picture does not reach.
TEST_F(RenderTargetTest, OnlyAWholeFrameOpaqueCopyStandsInForTheClear) {
    // Larger than the frame by 20 each way, so placed at (-10, -10) it still reaches 10 past each
    // edge.
    const TextureId picture = Renderer().CreateRenderTarget(Width + 20, Height + 20);
    ASSERT_TRUE(picture.IsValid());
    // The clear colour alone fills the picture; no shape is needed.
    ASSERT_TRUE(Renderer().BeginTarget(picture, Rgba::Red));
    Renderer().EndTarget();
    struct Case {
        const char* Name;
        RectF Dest;
        bool Clipped;
        bool ClearShowsAtTopLeft;
    };
    // Shifted to x = 5, the picture leaves columns 0 to 4 uncovered, and the clip starts at 10. In
    // both cases pixel (1, 1) is out of its reach and must show the clear.
    const Case cases[] = {
        {"over the whole frame", {-10, -10, Width + 20, Height + 20}, false, false},
        {"shifted right", {5, -10, Width + 20, Height + 20}, false, true},
        {"clipped", {-10, -10, Width + 20, Height + 20}, true, true},
    };
    for (const Case& c : cases) {
        // A frame of green, then one that clears to blue and copies the red picture.
        Renderer().Begin(Rgba::Green);
        // Leaves green behind, so a clear that was skipped when it was needed shows as green at
        // (1, 1) instead of blue.
        Renderer().FillRect({0, 0, Width, Height}, Rgba::Green);
        Renderer().End();
        Renderer().Begin(Rgba::Blue);
        if (c.Clipped) Renderer().PushClip({10, 10, 80, 80});
        // Opaque replaces what is underneath instead of blending with it, and only then can the
        // copy take the place of the clear.
        Renderer().DrawTexture(picture, c.Dest, Rgba::White, 0, BlendMode::Opaque);
        if (c.Clipped) Renderer().PopClip();
        EXPECT_TRUE(ColourNear(At(50, 50), Rgba::Red, 0.02f)) << c.Name;
        EXPECT_TRUE(ColourNear(At(1, 1), c.ClearShowsAtTopLeft ? Rgba::Blue : Rgba::Red, 0.02f))
            << c.Name << ": " << ::testing::PrintToString(At(1, 1));
        Renderer().End();
    }
}

}  // namespace
