/*
 * Draws gradient polygons and filtered shapes on a test frame and reads pixels back, while the
 * painter's local-to-screen mapping is checked by its numbers alone.
 */
#include "RenderTestSupport.h"

#include "Engine/Render/Painter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

class PainterTest : public RenderFrameTest {};

TEST_F(PainterTest, AGradientPolygonRunsFromOneColourToTheOther) {
    const std::vector<glm::vec2> square{{10, 10}, {90, 10}, {90, 90}, {10, 90}};
    Renderer().FillPolygon(square, LinearGradient{{0, 10}, {0, 90}, Rgba::Red, Rgba::Blue});
    // The pixel is sampled at its centre, y = 11.5, which is 1.5 of the 80 units along the
    // gradient.
    EXPECT_TRUE(ColourNear(At(50, 11), Rgba::Lerp(Rgba::Red, Rgba::Blue, 1.5f / 80.0f), 0.03f));
    EXPECT_TRUE(ColourNear(At(50, 50), Rgba::Lerp(Rgba::Red, Rgba::Blue, 0.5f), 0.03f)) << "linear in between";
    EXPECT_TRUE(ColourNear(At(20, 88), Rgba::Blue, 0.05f));
    EXPECT_TRUE(IsBackground(5, 50));
    // A gradient with both ends on one point is its first colour.
    Renderer().FillPolygon(square, LinearGradient{{50, 50}, {50, 50}, Rgba::Green, Rgba::Red});
    EXPECT_TRUE(ColourNear(At(50, 50), Rgba::Green));
}

TEST_F(PainterTest, TheLocalFrameHasYUpAndTurnsClockwiseOnScreen) {
    const Painter upright(Renderer(), {50, 50}, 10);
    // x = 50 + 1 * 10 and y = 50 - 2 * 10.
    EXPECT_EQ(upright.ToScreen({1, 2}), glm::vec2(60, 30));
    const Painter turned(Renderer(), {50, 50}, 10, 90);
    const glm::vec2 p = turned.ToScreen({0, 1});  // up becomes right
    EXPECT_NEAR(p.x, 60, 1e-4f);
    EXPECT_NEAR(p.y, 50, 1e-4f);
    // The child's origin lands at (70, 50) and its scale is 10 * 0.5 = 5, so two units to the left
    // end at x = 60.
    const Painter child = upright.Child({2, 0}, 0.5f, 90);  // counter-clockwise: up becomes left
    const glm::vec2 q = child.ToScreen({0, 2});
    EXPECT_NEAR(q.x, 60, 1e-4f);
    EXPECT_NEAR(q.y, 50, 1e-4f);
}

TEST_F(PainterTest, TheFilterFlashesAndFadesEveryColour) {
    Painter painter(Renderer(), {50, 50}, 10);
    painter.SetFlash(Rgba::White, 0.5f);
    painter.SetAlpha(0.5f);
    // Black goes halfway to white, then alpha 1 is halved.
    EXPECT_EQ(painter.Filter(Rgba::Black), (Rgba{0.5f, 0.5f, 0.5f, 0.5f}));
    painter.SetAlpha(1);
    painter.RoundedRect({0, 0}, {4, 4}, 0.5f, Fill(Rgba::Red, Rgba::Red));
    EXPECT_TRUE(ColourNear(At(50, 50), Rgba{1, 0.5f, 0.5f, 1}, 0.02f));
    // Four units are 40 pixels, from 30 to 70.
    EXPECT_TRUE(IsBackground(50, 75));
}

}  // namespace
