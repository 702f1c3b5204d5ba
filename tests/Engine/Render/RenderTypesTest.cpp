/*
 * Pins down the value types the renderer takes: how Rgba reads colours from numbers and strings,
 * and how RectF treats its edges in hit tests and intersections.
 */
#include "Engine/Render/RenderTypes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Engine;

namespace {

TEST(RenderTypesTest, FromHexSplitsTheChannels) {
    constexpr Rgba orange = Rgba::FromHex(0xFF8000, 0.5f);
    EXPECT_FLOAT_EQ(orange.R, 1.0f);
    // 0xFF8000 splits into FF, 80 and 00; 0x80 is 128, so green is 128 / 255, about 0.502.
    EXPECT_NEAR(orange.G, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(orange.B, 0.0f);
    EXPECT_FLOAT_EQ(orange.A, 0.5f);
    EXPECT_EQ(Rgba::FromHex(0xFFFFFF), Rgba::White);
}

TEST(RenderTypesTest, ParseHexAcceptsSixOrEightDigits) {
    struct Case {
        std::string Text;
        std::optional<Rgba> Expected;
    };
    // The '#' is optional and digits may be upper or lower case; digits seven and eight give
    // alpha. Three or seven digits are refused, not padded.
    const Case cases[] = {
        {"#FF0000", Rgba::Red},     {"00ff00", Rgba::Green},   {"#0000FF80", Rgba{0, 0, 1, 128.0f / 255.0f}},
        {"#FFF", std::nullopt},     {"#GG0000", std::nullopt}, {"", std::nullopt},
        {"#FF00000", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Rgba> parsed = Rgba::ParseHex(c.Text);
        // Fatal, because the checks below read c.Expected whenever parsing succeeded, and it may
        // be empty.
        ASSERT_EQ(parsed.has_value(), c.Expected.has_value()) << c.Text;
        if (parsed) {
            EXPECT_NEAR(parsed->R, c.Expected->R, 1e-6) << c.Text;
            EXPECT_NEAR(parsed->G, c.Expected->G, 1e-6) << c.Text;
            EXPECT_NEAR(parsed->B, c.Expected->B, 1e-6) << c.Text;
            EXPECT_NEAR(parsed->A, c.Expected->A, 1e-6) << c.Text;
        }
    }
}

TEST(RenderTypesTest, RectContainsItsTopLeftEdgesOnly) {
    const RectF r{10, 20, 30, 40};
    EXPECT_TRUE(r.Contains({10, 20}));
    // The rect spans x 10 to 40 and y 20 to 60 without its far edges, so two adjoining rects do
    // not both claim a point on their shared edge.
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_FALSE(r.Contains({20, 60}));
    EXPECT_FALSE(r.Contains({9.9f, 30}));
}

TEST(RenderTypesTest, IntersectionIsEmptyWhenApart) {
    EXPECT_EQ(RectF::Intersect({0, 0, 10, 10}, {5, 5, 10, 10}), (RectF{5, 5, 5, 5}));
    EXPECT_TRUE(RectF::Intersect({0, 0, 10, 10}, {20, 0, 10, 10}).IsEmpty());
    // Rects that just touch at x = 10 share a strip of zero width, which counts as empty.
    EXPECT_TRUE(RectF::Intersect({0, 0, 10, 10}, {10, 0, 10, 10}).IsEmpty());
}

}  // namespace
