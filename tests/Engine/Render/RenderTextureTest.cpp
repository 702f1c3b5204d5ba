/*
 * Checks the life of a texture, from pixels or an image file through drawing to destruction, and
 * the screenshot path in the other direction. Drawing tests upload a four-colour square, stretch
 * it over a known rect and sample one point well inside each quadrant of interest. Failure tests
 * expect an invalid id or false together with a fixed number of log entries. The screenshot test
 * decodes the file with SDL_image first, so writing is checked independently of the renderer's own
 * loader.
 */
#include "RenderTestSupport.h"

#include "Engine/Core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

using namespace Engine;

namespace {

constexpr int Side = 16;

// Side x Side pixels in four quadrants: red, green / blue, white. (SDL's software renderer
// samples a turned 2x2 texture as one texel, so the test texture is larger.)
std::vector<std::uint8_t> Quadrants() {
    // Rows run top to bottom with four bytes per pixel in R, G, B, A order, 16 * 16 * 4 = 1024
    // bytes in all.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const bool left = x < Side / 2, top = y < Side / 2;
            const Rgba c = top ? (left ? Rgba::Red : Rgba::Green) : (left ? Rgba::Blue : Rgba::White);
            // The cast truncates, which is harmless here because the four colours have channels of
            // 0 or 1 and give exactly 0 or 255.
            for (float channel : {c.R, c.G, c.B, c.A}) pixels.push_back(static_cast<std::uint8_t>(channel * 255));
        }
    return pixels;
}

class RenderTextureTest : public RenderFrameTest {};

TEST_F(RenderTextureTest, StretchesOverItsRect) {
    const TextureId id = Renderer().CreateTexture(Side, Side, Quadrants());
    ASSERT_TRUE(id.IsValid());
    EXPECT_EQ(Renderer().TextureSize(id), glm::ivec2(Side, Side));
    Renderer().DrawTexture(id, {20, 20, 40, 40});
    // Sixteen texels over 40 pixels is a scale of 2.5, so pixel 25 falls on texel (25 - 20) / 2.5
    // = 2 and pixel 55 on texel 14. Both are far from the seam at pixel 40, where filtering could
    // mix colours.
    EXPECT_TRUE(ColourNear(At(25, 25), Rgba::Red, 0.1f));
    EXPECT_TRUE(ColourNear(At(55, 25), Rgba::Green, 0.1f));
    EXPECT_TRUE(ColourNear(At(25, 55), Rgba::Blue, 0.1f));
    EXPECT_TRUE(ColourNear(At(55, 55), Rgba::White, 0.1f));
    // Column 19 is the last one before the rect and column 60 the first one after it, since 20 +
    // 40 = 60 is exclusive.
    EXPECT_TRUE(IsBackground(19, 40));
    EXPECT_TRUE(IsBackground(60, 40));
}

TEST_F(RenderTextureTest, TintMultiplies) {
    const TextureId id = Renderer().CreateTexture(Side, Side, Quadrants());
    Renderer().DrawTexture(id, {20, 20, 40, 40}, Rgba{1, 0.5f, 1, 1});
    // White shows the tint itself. The green quadrant below shows a product: (0, 1, 0) times (1,
    // 0.5, 1) gives (0, 0.5, 0).
    EXPECT_TRUE(ColourNear(At(55, 55), Rgba{1, 0.5f, 1, 1}, 0.1f));
    EXPECT_TRUE(ColourNear(At(55, 25), Rgba{0, 0.5f, 0, 1}, 0.1f));
}

TEST_F(RenderTextureTest, RotationTurnsClockwise) {
    const TextureId id = Renderer().CreateTexture(Side, Side, Quadrants());
    // The rect is square, so a quarter turn about its centre covers the same pixels and the sample
    // points stay valid.
    Renderer().DrawTexture(id, {20, 20, 40, 40}, Rgba::White, 90);
    // A quarter turn clockwise moves the top-left red to the top right.
    EXPECT_TRUE(ColourNear(At(55, 25), Rgba::Red, 0.1f)) << ::testing::PrintToString(At(55, 25));
    // Bottom-left blue moves up to the top left, and top-right green moves down to the bottom
    // right. A turn the other way would swap these two.
    EXPECT_TRUE(ColourNear(At(25, 25), Rgba::Blue, 0.1f)) << ::testing::PrintToString(At(25, 25));
    EXPECT_TRUE(ColourNear(At(55, 55), Rgba::Green, 0.1f)) << ::testing::PrintToString(At(55, 55));
}

TEST_F(RenderTextureTest, BadPixelBuffersAreRefused) {
    LogCapture log;
    // A 2 by 2 texture needs 2 * 2 * 4 = 16 bytes, so this buffer is one short.
    EXPECT_FALSE(Renderer().CreateTexture(2, 2, std::vector<std::uint8_t>(15, 0)).IsValid());
    // The empty buffer matches a width of zero, so it is the dimension that has to be refused.
    EXPECT_FALSE(Renderer().CreateTexture(0, 2, {}).IsValid());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(RenderTextureTest, DestroyedTexturesAreGoneAndNotDrawn) {
    const TextureId id = Renderer().CreateTexture(Side, Side, Quadrants());
    Renderer().DestroyTexture(id);
    EXPECT_FALSE(Renderer().TextureSize(id).has_value());
    LogCapture log;
    Renderer().DrawTexture(id, {0, 0, 100, 100});
    // Drawing the same dead id again must not add a second warning, or a stale id would fill the
    // log frame by frame.
    Renderer().DrawTexture(id, {0, 0, 100, 100});
    Renderer().DrawTexture(TextureId{}, {0, 0, 100, 100});  // the invalid id: quietly nothing
    EXPECT_EQ(LitPixels(0, 0, Width, Height), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // A new texture never reuses the old id.
    EXPECT_NE(Renderer().CreateTexture(Side, Side, Quadrants()), id);
}

TEST_F(RenderTextureTest, MissingImageLogsAndReturnsTheInvalidId) {
    RenderTempFolder folder;
    LogCapture log;
    const TextureId id = Renderer().LoadImage(folder.Path() / "missing.png");
    EXPECT_FALSE(id.IsValid());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.png"));
}

TEST_F(RenderTextureTest, UnreadableImageLogsAndReturnsTheInvalidId) {
    RenderTempFolder folder;
    const auto path = folder.Path() / "broken.png";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the image is loaded.
    std::ofstream(path) << "not an image";
    LogCapture log;
    EXPECT_FALSE(Renderer().LoadImage(path).IsValid());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

class RenderScreenshotTest : public RenderFrameTest {};

TEST_F(RenderScreenshotTest, WritesAPngThatLoadsBackWithTheFrame) {
    RenderTempFolder folder;
    const auto path = folder.Path() / "shot.png";
    Renderer().FillRect({0, 0, 50, 100}, Rgba::Red);
    ASSERT_TRUE(Renderer().SaveScreenshot(path));

    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, Width);
    EXPECT_EQ(loaded->h, Height);
    // The decoded surface may use another pixel layout. RGBA32 fixes the byte order as R, G, B, A,
    // which the offsets below rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    // Pitch is the length of a row in bytes and may include padding, so it is used instead of
    // width * 4. This points at row 50.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + 50 * rgba->pitch;
    EXPECT_EQ(row[10 * 4 + 0], 255);  // left half red
    EXPECT_EQ(row[10 * 4 + 1], 0);
    EXPECT_EQ(row[90 * 4 + 0], 0);  // right half black
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    // The renderer can load its own screenshot as a texture.
    const TextureId id = Renderer().LoadImage(path);
    ASSERT_TRUE(id.IsValid());
    EXPECT_EQ(Renderer().TextureSize(id), glm::ivec2(Width, Height));
}

TEST_F(RenderScreenshotTest, AnUnwritablePathFailsWithAnError) {
    LogCapture log;
    EXPECT_FALSE(Renderer().SaveScreenshot("/nonexistent/folder/shot.png"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
