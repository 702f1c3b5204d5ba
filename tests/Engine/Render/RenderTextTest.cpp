/*
 * Checks text drawing at two levels. The frame tests draw into a headless frame and judge the
 * result by its ink, the box of pixels that differ from the background, or by the size MeasureText
 * returns, so they need no exact glyph shapes. The cache tests use TextCache directly on a small
 * SDL software renderer and look at which lines it keeps. One more test changes the process
 * environment to check how the font folder is chosen.
 */
#include "RenderTestSupport.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/TextCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace Engine;

namespace {

// Bounding box of the lit pixels.
struct Ink {
    // An empty box has Left > Right and Top > Bottom, so the first lit pixel replaces all four
    // through min and max. Right and Bottom name the last lit pixel, not one past it. Check Count
    // before using the edges.
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1, Count = 0;
};

class RenderTextTest : public RenderFrameTest {
protected:
    Ink InkIn(int x0, int y0, int x1, int y1) const {
        Ink ink;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                if (IsBackground(x, y)) continue;
                ink.Left = std::min(ink.Left, x);
                ink.Right = std::max(ink.Right, x);
                ink.Top = std::min(ink.Top, y);
                ink.Bottom = std::max(ink.Bottom, y);
                ++ink.Count;
            }
        return ink;
    }
};

TEST_F(RenderTextTest, DrawsInsideItsRectOnly) {
    const RectF rect{10, 10, 80, 30};
    Renderer().DrawText("Hello", 20, rect, Rgba::White);
    const Ink inside = InkIn(10, 10, 90, 40);
    EXPECT_GT(inside.Count, 20);
    // The whole frame has as many lit pixels as the rect, so none fell outside it. The rect {10,
    // 10, 80, 30} is the half-open range 10 to 90 by 10 to 40.
    EXPECT_EQ(LitPixels(0, 0, Width, Height), inside.Count);
}

TEST_F(RenderTextTest, IsTintedAtDrawTime) {
    Renderer().DrawText("HHHH", 40, {0, 0, 100, 60}, Rgba::Red);
    Renderer().DrawText("HHHH", 40, {0, 50, 100, 50}, Rgba::Green);  // the same cached line, another colour
    bool sawRed = false, sawGreen = false;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const Rgba c = At(x, y);
            // Black, red, green and their blends have no blue, so a glyph left white would show
            // here.
            EXPECT_LE(c.B, 0.02f);
            // One fully covered pixel is enough, since glyph edges blend with the background. Red
            // is looked for only above row 45, clear of the second rect, which starts at row 50.
            if (y < 45) sawRed |= ColourNear(c, Rgba::Red);
            if (y >= 50) sawGreen |= ColourNear(c, Rgba::Green);
        }
    EXPECT_TRUE(sawRed);
    EXPECT_TRUE(sawGreen);
}

struct AlignCase {
    std::string Name;
    HAlign H;
    VAlign V;
    // Expected ink box edges, or nullopt where not checked; pixels, within a few.
    std::optional<int> Left, Right, Top, Bottom;
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.Name; }

class RenderTextAlignTest : public RenderTextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(RenderTextAlignTest, PlacesTheLineInItsRect) {
    const AlignCase& align = GetParam();
    const RectF rect{10, 10, 80, 80};
    Renderer().DrawText("II", 20, rect, Rgba::White, align.H, align.V);
    const Ink ink = InkIn(0, 0, Width, Height);
    ASSERT_GT(ink.Count, 0);
    constexpr int slack = 5;  // side bearings and line spacing around the glyphs
    if (align.Left) {
        EXPECT_NEAR(ink.Left, *align.Left, slack);
    }
    if (align.Right) {
        EXPECT_NEAR(ink.Right, *align.Right, slack);
    }
    if (align.Top) {
        EXPECT_NEAR(ink.Top, *align.Top, slack);
    }
    if (align.Bottom) {
        EXPECT_NEAR(ink.Bottom, *align.Bottom, slack);
    }
    // The rect spans 10 to 90, so its centre is 50. The middle of the ink is compared because the
    // ink's own width depends on the font.
    if (align.H == HAlign::Centre) {
        EXPECT_NEAR((ink.Left + ink.Right) / 2, 50, 2);
    }
    if (align.V == VAlign::Middle) {
        EXPECT_NEAR((ink.Top + ink.Bottom) / 2, 50, 3);
    }
}

// The far edges are 89, since 10 + 80 - 1 is the last pixel in the rect. The names returned by the
// lambda become part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(RenderAlignments, RenderTextAlignTest,
                         ::testing::Values(AlignCase{"LeftTop", HAlign::Left, VAlign::Top, 10, std::nullopt, 10, std::nullopt},
                                           AlignCase{"RightBottom", HAlign::Right, VAlign::Bottom, std::nullopt, 89, std::nullopt, 89},
                                           AlignCase{"CentreMiddle", HAlign::Centre, VAlign::Middle, std::nullopt, std::nullopt,
                                                     std::nullopt, std::nullopt}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(RenderTextTest, MeasureGrowsWithTheTextAndTheSize) {
    const glm::vec2 a = Renderer().MeasureText("a", 20);
    const glm::vec2 ab = Renderer().MeasureText("ab", 20);
    const glm::vec2 abc = Renderer().MeasureText("abc", 20);
    const glm::vec2 big = Renderer().MeasureText("abc", 40);
    EXPECT_GT(a.x, 0);
    EXPECT_GT(ab.x, a.x);
    EXPECT_GT(abc.x, ab.x);
    EXPECT_GT(big.x, abc.x);
    EXPECT_GT(big.y, abc.y);
    // The height is that of a line, not of its glyphs: "b" rises above "a", yet both strings
    // measure the same.
    EXPECT_EQ(abc.y, a.y);
}

TEST_F(RenderTextTest, LineBreaksStackLines) {
    const glm::vec2 one = Renderer().MeasureText("abc", 20);
    const glm::vec2 two = Renderer().MeasureText("abc\nabcdef", 20);
    EXPECT_GT(two.y, one.y * 1.5f);
    // The widest line sets the width, here the second.
    EXPECT_EQ(two.x, Renderer().MeasureText("abcdef", 20).x);

    Renderer().DrawText("H\nH", 20, {10, 10, 80, 80}, Rgba::White);
    const Ink ink = InkIn(0, 0, Width, Height);
    // At size 20 a single H is shorter than 25 pixels, so this spread needs two lines.
    EXPECT_GT(ink.Bottom - ink.Top, 25);
}

TEST_F(RenderTextTest, NothingToDrawMeasuresZero) {
    EXPECT_EQ(Renderer().MeasureText("", 20), glm::vec2(0, 0));
    EXPECT_EQ(Renderer().MeasureText("abc", 0), glm::vec2(0, 0));
    EXPECT_EQ(Renderer().MeasureText("abc", -3), glm::vec2(0, 0));
    Renderer().DrawText("", 20, {0, 0, 100, 100}, Rgba::White);
    Renderer().DrawText("abc", 0, {0, 0, 100, 100}, Rgba::White);
    EXPECT_EQ(LitPixels(0, 0, Width, Height), 0);
}

class RenderMissingFontTest : public RenderTextTest {
protected:
    RendererSettings Settings() const override { return {.FontDirectory = "/nonexistent/fonts"}; }
};

TEST_F(RenderMissingFontTest, LogsOneErrorAndSkipsTheText) {
    LogCapture log;
    // Three passes make six text calls, yet just one error may be logged: the failure has to be
    // remembered, not reported each time.
    for (int frame = 0; frame < 3; ++frame) {
        Renderer().DrawText("Hello", 20, {0, 0, 100, 100}, Rgba::White);
        EXPECT_EQ(Renderer().MeasureText("Hello", 20), glm::vec2(0, 0));
    }
    EXPECT_EQ(LitPixels(0, 0, Width, Height), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/fonts/DejaVuSans.ttf"));
    // Shapes still draw.
    Renderer().FillRect({0, 0, 10, 10}, Rgba::Red);
    EXPECT_TRUE(ColourNear(At(5, 5), Rgba::Red));
}

TEST(RenderFontDirectoryTest, SettingThenEnvironmentThenSystemFolder) {
    const char* saved = std::getenv("TM_FONT_DIR");
    // Copied, because setenv and unsetenv may invalidate the pointer getenv returned.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;

    ::unsetenv("TM_FONT_DIR");
    // EXPECT and not ASSERT: a fatal failure would return before the variable is restored, and
    // later tests in this process would see the changed value.
    EXPECT_EQ(TextCache::ResolveFontDirectory({}), TextCache::DefaultFontDirectory);
    ::setenv("TM_FONT_DIR", "/from/environment", 1);
    EXPECT_EQ(TextCache::ResolveFontDirectory({}), "/from/environment");
    EXPECT_EQ(TextCache::ResolveFontDirectory("/from/setting"), "/from/setting");

    if (previous) {
        ::setenv("TM_FONT_DIR", previous->c_str(), 1);
    } else {
        ::unsetenv("TM_FONT_DIR");
    }
}

// The cache on its own, over a software renderer of its own.
class RenderTextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(_surface, nullptr);
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        ASSERT_NE(_renderer, nullptr);
    }
    void TearDown() override {
        // TearDown runs even when SetUp stopped early, hence the null checks. The renderer draws
        // into the surface, so it goes first.
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_surface) SDL_FreeSurface(_surface);
    }
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

TEST_F(RenderTextCacheTest, KeysOnTextSizeAndWeight) {
    // The cache works on the fixture's renderer; as a local it is destroyed before TearDown
    // destroys that renderer.
    TextCache cache(*_renderer, TextCache::DefaultFontDirectory, 16);
    const TextCache::Run* regular = cache.Line("abc", 20, false);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(regular->Texture, nullptr);
    EXPECT_EQ(cache.Line("abc", 20, false), regular);  // a hit: the same entry
    EXPECT_EQ(cache.Size(), 1u);
    // Each of these calls differs from the first in one part of the key: weight, size, then text.
    // Three more entries make four.
    cache.Line("abc", 20, true);
    cache.Line("abc", 21, false);
    cache.Line("abd", 20, false);
    EXPECT_EQ(cache.Size(), 4u);
    EXPECT_TRUE(cache.Contains("abc", 20, true));
    EXPECT_FALSE(cache.Contains("abc", 22, false));
}

TEST_F(RenderTextCacheTest, DropsTheLeastRecentlyUsedLine) {
    TextCache cache(*_renderer, TextCache::DefaultFontDirectory, 2);
    cache.Line("one", 12, false);
    cache.Line("two", 12, false);
    cache.Line("one", 12, false);  // "two" is now the oldest
    cache.Line("three", 12, false);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_TRUE(cache.Contains("one", 12, false));
    EXPECT_FALSE(cache.Contains("two", 12, false));
    EXPECT_TRUE(cache.Contains("three", 12, false));
    // Lines still render after an eviction.
    const TextCache::Run* again = cache.Line("two", 12, false);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->Texture, nullptr);
    // The capacity is still 2, and "three" was used after "one", so bringing "two" back pushes
    // "one" out.
    EXPECT_FALSE(cache.Contains("one", 12, false));
}

}  // namespace
