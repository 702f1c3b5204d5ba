/*
 * Checks what the renderer carries from one call to the next: the clip stack, blending with what
 * is already drawn, the statistics, the previous frame's pixels and the batch of held shapes. Most
 * tests draw into the fixture's open frame and read pixels back, calling End and Begin themselves
 * where the frame boundary matters. Refused input is judged by its log messages as well as by the
 * untouched frame, so a LogCapture has to exist before the call it watches. The back end tests
 * build their own renderers, one of them on a real SDL window.
 */
#include "RenderTestSupport.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/SdlLibraries.h"
#include "Engine/Render/Tessellator.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace Engine;

namespace {

const RectF Whole{0, 0, 100, 100};

// Clip

TEST_F(RenderFrameTest, ClipConfinesShapesAndTextures) {
    // Four by four pixels of four bytes each, all 255: opaque white.
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    const TextureId texture = Renderer().CreateTexture(4, 4, white);
    // Both draws below are 100 wide, so only the clip can hold back their right half. Column 49 is
    // the last one inside and 50 the first one out.
    Renderer().SetClip(RectF{0, 0, 50, 100});
    Renderer().FillRect({0, 0, 100, 50}, Rgba::Red);
    Renderer().DrawTexture(texture, {0, 50, 100, 50});
    EXPECT_TRUE(ColourNear(At(25, 25), Rgba::Red));
    EXPECT_TRUE(ColourNear(At(49, 25), Rgba::Red));
    EXPECT_TRUE(IsBackground(50, 25));
    EXPECT_TRUE(IsBackground(75, 25));
    EXPECT_TRUE(ColourNear(At(25, 75), Rgba::White));
    EXPECT_TRUE(IsBackground(75, 75));
}

TEST_F(RenderFrameTest, PushedClipsNarrowAndPopRestores) {
    Renderer().PushClip({0, 0, 50, 100});
    Renderer().PushClip({25, 0, 50, 100});
    // Stops the test here if there is no clip, since the next line dereferences the optional.
    ASSERT_TRUE(Renderer().Clip().has_value());
    // A pushed clip is intersected with the current one: 0 to 50 and 25 to 75 share 25 to 50, a
    // width of 25.
    EXPECT_EQ(*Renderer().Clip(), (RectF{25, 0, 25, 100}));
    Renderer().FillRect(Whole, Rgba::Red);
    EXPECT_TRUE(IsBackground(10, 50));
    EXPECT_TRUE(ColourNear(At(30, 50), Rgba::Red));
    // Column 60 is inside the second clip alone, and column 10 above inside the first alone, so
    // both stay clear only if the two were combined.
    EXPECT_TRUE(IsBackground(60, 50));

    // The first clip is back, 0 to 50: column 10 can be painted again and column 60 still cannot.
    Renderer().PopClip();
    Renderer().FillRect({0, 0, 100, 10}, Rgba::Blue);
    EXPECT_TRUE(ColourNear(At(10, 5), Rgba::Blue));
    EXPECT_TRUE(IsBackground(60, 5));

    Renderer().PopClip();
    EXPECT_FALSE(Renderer().Clip().has_value());
    Renderer().FillRect({0, 90, 100, 10}, Rgba::Green);
    EXPECT_TRUE(ColourNear(At(90, 95), Rgba::Green));
}

TEST_F(RenderFrameTest, DisjointClipsDrawNothing) {
    Renderer().PushClip({0, 0, 20, 20});
    Renderer().PushClip({50, 50, 20, 20});
    Renderer().FillRect(Whole, Rgba::Red);
    // The two clips share no area. That empty result has to stay a clip that blocks drawing; taken
    // for "no clip" it would let the red fill cover the frame.
    EXPECT_EQ(LitPixels(0, 0, Width, Height), 0);
    EXPECT_EQ(Renderer().Stats().DrawCalls, 0);
}

TEST_F(RenderFrameTest, SetClipReplacesAndNulloptRemoves) {
    Renderer().PushClip({0, 0, 10, 10});
    // The new rectangle does not touch the pushed one, so intersecting them would leave nothing;
    // the full rectangle comes back only if it replaces the old clip.
    Renderer().SetClip(RectF{80, 80, 20, 20});
    EXPECT_EQ(*Renderer().Clip(), (RectF{80, 80, 20, 20}));
    Renderer().SetClip(std::nullopt);
    Renderer().FillRect(Whole, Rgba::Red);
    EXPECT_TRUE(ColourNear(At(50, 50), Rgba::Red));
}

TEST_F(RenderFrameTest, BeginResetsTheClip) {
    // Left pushed on purpose: the clip outlives End, and it is the next Begin that must drop it.
    Renderer().PushClip({0, 0, 10, 10});
    Renderer().End();
    Renderer().Begin(Background);
    EXPECT_FALSE(Renderer().Clip().has_value());
    Renderer().FillRect(Whole, Rgba::Red);
    EXPECT_TRUE(ColourNear(At(50, 50), Rgba::Red));
}

TEST_F(RenderFrameTest, UnmatchedPopClipWarnsAndKeepsTheClip) {
    LogCapture log;
    // SetClip does not count as a push, so the PopClip after it has nothing to match and must
    // leave this rectangle in force.
    Renderer().SetClip(RectF{0, 0, 10, 10});
    Renderer().PopClip();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PopClip"));
    EXPECT_EQ(*Renderer().Clip(), (RectF{0, 0, 10, 10}));
}

// Blending

struct BlendCase {
    std::string Name;
    Rgba Colour;
    BlendMode Blend;
    Rgba Expected;  // over a 25 % grey
};

void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.Name; }

class RenderBlendTest : public RenderFrameTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(RenderBlendTest, MixesWithWhatIsThere) {
    const Rgba grey{0.25f, 0.25f, 0.25f, 1};
    // Starts the frame again to put a known grey under the colour being tested.
    Renderer().Begin(grey);
    Renderer().FillRect(Whole, GetParam().Colour, 0, GetParam().Blend);
    // Allows four steps of an 8 bit channel for rounding on the way through the blend.
    EXPECT_TRUE(ColourNear(At(50, 50), GetParam().Expected, 4.0f / 255.0f)) << ::testing::PrintToString(At(50, 50));
}

INSTANTIATE_TEST_SUITE_P(
    RenderBlends, RenderBlendTest,
    ::testing::Values(BlendCase{"OpaqueNormalCovers", Rgba::Red, BlendMode::Normal, {1, 0, 0, 1}},
                      BlendCase{"HalfAlphaNormalMixes", Rgba::Red.WithAlpha(0.5f), BlendMode::Normal, {0.625f, 0.125f, 0.125f, 1}},
                      BlendCase{"AdditiveBrightens", {0.5f, 0, 0, 1}, BlendMode::Additive, {0.75f, 0.25f, 0.25f, 1}},
                      BlendCase{
                          "AdditiveWhiteFlashScalesByAlpha", Rgba::White.WithAlpha(0.5f), BlendMode::Additive, {0.75f, 0.75f, 0.75f, 1}},
                      BlendCase{"AdditiveSaturates", Rgba::White, BlendMode::Additive, {1, 1, 1, 1}}),
    [](const auto& info) { return info.param.Name; });

// Stats and bad input

TEST_F(RenderFrameTest, StatsCountTheFrameAndBeginResetsThem) {
    Renderer().FillRect({0, 0, 10, 10}, Rgba::Red);
    Renderer().FillCircle({50, 50}, 10, Rgba::Blue);
    Renderer().DrawText("Hi", 16, {0, 0, 100, 20}, Rgba::White);
    Renderer().End();
    // Taken by value after End, when held shapes have been sent; the Begin below resets the
    // renderer's own counts.
    const DrawStats stats = Renderer().Stats();
    EXPECT_EQ(stats.DrawCalls, 3);
    // Two triangles apiece would make 6, enough for a plain rectangle but not for a circle, so the
    // total has to be higher.
    EXPECT_GT(stats.Triangles, 2 + 2 + 2);
    Renderer().Begin(Background);
    EXPECT_EQ(Renderer().Stats().DrawCalls, 0);
    EXPECT_EQ(Renderer().Stats().Triangles, 0);
}

// A frame that draws nothing new may keep the last one's pixels, only on an output that holds them.
TEST_F(RenderFrameTest, KeepingThePreviousFrameLeavesItsPixels) {
    // Asked of the fixture's first frame, before anything was drawn.
    EXPECT_FALSE(_headless->KeepPreviousFrame());  // the first frame has none before it
    Renderer().FillRect({10, 10, 20, 20}, Rgba::Red);
    Renderer().End();
    const std::uint64_t first = Renderer().FrameNumber();

    // Blue must not show up afterwards: keeping the previous frame overrides this clear, so (50,
    // 50) still has the old background.
    Renderer().Begin(Rgba::Blue);
    // The number goes up with Begin, whether or not the frame then draws anything of its own.
    EXPECT_EQ(Renderer().FrameNumber(), first + 1);
    EXPECT_TRUE(Renderer().KeepPreviousFrame());
    EXPECT_TRUE(ColourNear(At(15, 15), Rgba::Red));
    EXPECT_TRUE(IsBackground(50, 50));
    Renderer().End();

    // Something drawn already: Begin's clear stands.
    Renderer().Begin(Rgba::Blue);
    Renderer().FillRect({0, 0, 5, 5}, Rgba::Green);
    // The refusal must also leave the current frame as it is: blue from the clear and the green
    // square both survive.
    EXPECT_FALSE(Renderer().KeepPreviousFrame());
    EXPECT_TRUE(ColourNear(At(50, 50), Rgba::Blue));
    EXPECT_TRUE(ColourNear(At(2, 2), Rgba::Green));
    Renderer().End();

    // Lost pixels cannot be kept.
    _headless->MarkTargetsLost();
    Renderer().Begin(Rgba::Red);
    EXPECT_FALSE(Renderer().KeepPreviousFrame());
    EXPECT_TRUE(ColourNear(At(50, 50), Rgba::Red));
}

// Shapes without area are ordinary input, for example a bar that has run down to zero, so they
// must add neither pixels, draw calls nor log lines.
TEST_F(RenderFrameTest, EmptyShapesDrawNothingQuietly) {
    LogCapture log;
    Renderer().FillRect({10, 10, 0, 20}, Rgba::Red);
    Renderer().FillRect({10, 10, -5, 20}, Rgba::Red);
    Renderer().FillCircle({50, 50}, 0, Rgba::Red);
    Renderer().Ring({50, 50}, 10, 0, Rgba::Red);
    // Square caps add no length, so a line whose ends meet has no area.
    Renderer().Line({50, 50}, {50, 50}, 4, Rgba::Red, LineCap::Square);
    const glm::vec2 two[] = {{0, 0}, {50, 50}};
    Renderer().FillPolygon(two, Rgba::Red);
    // The span takes just the first of the two points, and a trail needs two to have a length.
    Renderer().Trail(std::span<const glm::vec2>(two, 1), 4, 4, Rgba::Red, Rgba::Red);
    EXPECT_EQ(LitPixels(0, 0, Width, Height), 0);
    EXPECT_EQ(Renderer().Stats().DrawCalls, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(RenderFrameTest, NonFiniteInputDrawsNothingAndWarnsOnce) {
    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Six bad calls but two warnings expected: the rectangle and the circle each warn the first
    // time and stay silent on later passes, so a bad value in a draw loop cannot flood the log.
    for (int frame = 0; frame < 3; ++frame) {
        Renderer().FillRect({nan, 0, 10, 10}, Rgba::Red);
        Renderer().FillCircle({50, 50}, std::numeric_limits<float>::infinity(), Rgba::Red);
    }
    EXPECT_EQ(LitPixels(0, 0, Width, Height), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(RenderFrameTest, PolylineWithMismatchedSpansWarns) {
    LogCapture log;
    const glm::vec2 points[] = {{10, 50}, {90, 50}};
    // One width for two points. The whole line is refused, as drawing it would mean reading past
    // the end of the shorter span.
    const float widths[] = {4};
    const Rgba colours[] = {Rgba::Red, Rgba::Red};
    Renderer().Polyline(points, widths, colours);
    EXPECT_EQ(LitPixels(0, 0, Width, Height), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Polyline"));
}

// Back ends

TEST(RenderBackendTest, HeadlessRejectsABadSize) {
    LogCapture log;
    // Failure is a null pointer and one logged error, not an exception, so callers have to check
    // the result.
    EXPECT_EQ(MakeHeadlessRenderer(0, 10), nullptr);
    EXPECT_EQ(MakeHeadlessRenderer(10, -1), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(RenderBackendTest, HeadlessReportsItsSizeAndReadsOutsideAsTransparent) {
    auto renderer = MakeHeadlessRenderer(64, 48);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->OutputSize(), glm::ivec2(64, 48));
    renderer->Begin(Rgba::Red);
    LogCapture log;
    // Columns run from 0 to 63, which makes 64 the first one outside. The read answers with a
    // transparent pixel and a warning.
    EXPECT_EQ(renderer->ReadPixel(64, 0), Rgba::Transparent);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "outside"));
}

TEST(RenderBackendTest, WindowRendererDrawsIntoAWindow) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Noted before EnsureVideo can start the subsystem; the last line of the test needs it to know
    // whether shutting video down is this test's job. The driver variable above is set without
    // overwriting, so one chosen from outside stays in force.
    const bool videoWasRunning = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    ASSERT_TRUE(SdlLibraries::EnsureVideo());
    EXPECT_TRUE(SdlLibraries::EnsureVideo());  // a second call is harmless
    SDL_Window* window = SDL_CreateWindow("render test", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The inner block ends the renderer's life before SDL_DestroyWindow, so it does not
        // outlive the window it draws to.
        auto renderer = MakeWindowRenderer(window);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->OutputSize(), glm::ivec2(64, 48));
        renderer->Begin(Rgba::Black);
        renderer->FillRect({8, 8, 16, 16}, Rgba::Green);
        renderer->DrawText("ok", 12, {0, 0, 64, 48}, Rgba::White);
        renderer->End();
        // One call for the rectangle and one for the text.
        EXPECT_EQ(renderer->Stats().DrawCalls, 2);
        // A window's back buffer keeps nothing after the present.
        renderer->Begin(Rgba::Black);
        EXPECT_FALSE(renderer->KeepPreviousFrame());
        renderer->End();
    }
    SDL_DestroyWindow(window);
    // Leave SDL as this test found it: no stray window events for later tests.
    SDL_PumpEvents();
    // The pump comes first because it moves waiting window events into the queue, where the flush
    // can drop them; the other way round they would turn up in a later test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (!videoWasRunning) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(RenderBackendTest, WindowRendererNeedsAWindow) {
    LogCapture log;
    EXPECT_EQ(MakeWindowRenderer(nullptr), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace

// Batching: consecutive shapes that SDL can take in one call go as one; anything in between that
// changes how they draw (colour of filled rows, texture, blend, clip) starts another.
namespace {

struct BatchCase {
    const char* Name;
    std::function<void(IRenderer&)> Draw;
    // Calls expected for the whole frame, after End.
    int DrawCalls;
};

void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.Name; }

class RenderBatchTest : public RenderFrameTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(RenderBatchTest, SendsOneCallPerRunOfAlikeShapes) {
    GetParam().Draw(Renderer());
    // End sends the run still being held; without it the last batch could be missing from the
    // count.
    Renderer().End();
    EXPECT_EQ(Renderer().Stats().DrawCalls, GetParam().DrawCalls);
}

INSTANTIATE_TEST_SUITE_P(RenderBatches, RenderBatchTest,
                         ::testing::Values(BatchCase{"SameColourRoundShapesGoTogether",
                                                     [](IRenderer& r) {
                                                         // Seven shapes in one call: five rounded rectangles,
                                                         // a circle and a stroked outline. What they share is
                                                         // colour, blend and clip, not the kind of shape.
                                                         for (int i = 0; i < 5; ++i) r.FillRect({10.0f + 15 * i, 10, 12, 12}, Rgba::Red, 3);
                                                         r.FillCircle({50, 70}, 10, Rgba::Red);
                                                         r.StrokeRect({5, 5, 90, 90}, Rgba::Red, 2, 6);
                                                     },
                                                     1},
                                           BatchCase{"AnotherColourStartsAnotherCall",
                                                     [](IRenderer& r) {
                                                         r.FillRect({10, 10, 20, 20}, Rgba::Red, 4);
                                                         // Red, blue, red takes three calls, not two: only
                                                         // neighbours are joined, since moving the last red
                                                         // ahead of the blue would change the picture
                                                         // wherever they overlap.
                                                         r.FillRect({40, 10, 20, 20}, Rgba::Blue, 4);
                                                         r.FillRect({70, 10, 20, 20}, Rgba::Red, 4);
                                                     },
                                                     3},
                                           BatchCase{"TrianglesOfAnyColourGoTogether",
                                                     [](IRenderer& r) {
                                                         const glm::vec2 a[] = {{10, 10}, {40, 10}, {25, 40}};
                                                         const glm::vec2 b[] = {{50, 10}, {90, 10}, {70, 40}};
                                                         // The two gradients differ and the polygons still go
                                                         // out together, unlike the plain coloured shapes
                                                         // above.
                                                         r.FillPolygon(a, LinearGradient{{0, 10}, {0, 40}, Rgba::Red, Rgba::Blue});
                                                         r.FillPolygon(b, LinearGradient{{0, 10}, {0, 40}, Rgba::Green, Rgba::Blue});
                                                     },
                                                     1},
                                           BatchCase{"AdditiveIsNotMixedWithNormal",
                                                     [](IRenderer& r) {
                                                         r.FillCircle({30, 30}, 10, Rgba::Red);
                                                         r.FillCircle({60, 60}, 10, Rgba::Red, BlendMode::Additive);
                                                     },
                                                     2},
                                           BatchCase{"AClipInBetweenSplitsTheRun",
                                                     [](IRenderer& r) {
                                                         r.FillCircle({30, 30}, 10, Rgba::Red);
                                                         // The second circle fits inside this clip, so no
                                                         // pixel depends on it, yet the change of clip alone
                                                         // ends the run.
                                                         r.PushClip({0, 0, 50, 50});
                                                         r.FillCircle({40, 40}, 10, Rgba::Red);
                                                         r.PopClip();
                                                     },
                                                     2}),
                         [](const auto& info) { return info.param.Name; });

// Shapes held for a batch still land in the frame in call order, under the clip they were drawn with.
TEST_F(RenderFrameTest, BatchedShapesKeepTheirOrderAndClip) {
    Renderer().FillRect({10, 10, 40, 40}, Rgba::Red, 5);
    // Overlaps the red square from 30 to 49, so (40, 40) shows which of the two was drawn last.
    Renderer().FillRect({30, 30, 40, 40}, Rgba::Blue, 5);
    Renderer().PushClip({0, 0, 60, 100});
    Renderer().FillRect({20, 60, 60, 20}, Rgba::Green, 5);
    // The clip is gone before any pixel is read. The green rectangle runs to x = 80 but was drawn
    // under a clip ending at 60, so (55, 70) is green and (65, 70) must stay clear even if it is
    // sent only now.
    Renderer().PopClip();
    EXPECT_TRUE(ColourNear(At(20, 20), Rgba::Red));
    EXPECT_TRUE(ColourNear(At(40, 40), Rgba::Blue));
    EXPECT_TRUE(ColourNear(At(55, 70), Rgba::Green));
    EXPECT_TRUE(IsBackground(65, 70));
}

}  // namespace
