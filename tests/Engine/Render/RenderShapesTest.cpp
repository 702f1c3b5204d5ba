/*
 * Draws one shape at a time through the renderer and reads single pixels back, to pin down which
 * pixels a shape may colour and which it must leave alone. The shapes are rows in a table: a row
 * holds a draw function and two pixel lists, and one parameterised test runs them and then checks
 * the frame's draw statistics. A second table does the same for partly filled rectangles. Sample
 * points sit a little away from edges where smoothing could blur the answer, so moving a shape
 * means working its samples out again.
 */
#include "RenderTestSupport.h"

#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// One table row. Name becomes the end of the test's name, so GoogleTest needs it unique and made
// of letters, digits and underscores.
struct ShapeCase {
    std::string Name;
    std::function<void(IRenderer&)> Draw;
    Rgba Colour;
    std::vector<glm::ivec2> Covered;  // pixels that take the colour
    std::vector<glm::ivec2> Clear;    // pixels that keep the background
};

const Rgba Paint = Rgba::FromHex(0xFF8020);

// A new row has to reach the renderer as a single draw call, because the shared test expects
// exactly one.
std::vector<ShapeCase> ShapeCases() {
    return {
        {"FilledRect",
         [](IRenderer& r) {
             // 20 + 40 = 60 and 20 + 30 = 50 are exclusive ends: pixel (59, 49) is the last one
             // painted, (60, 35) and (40, 50) the first ones out.
             r.FillRect({20, 20, 40, 30}, Paint);
         },
         Paint,
         {{20, 20}, {59, 49}, {40, 35}, {20, 49}},
         {{19, 35}, {60, 35}, {40, 19}, {40, 50}, {19, 19}}},
        {"RoundedCornersLeaveTheCornerClear",
         [](IRenderer& r) {
             // The top left arc is centred on (30, 30). The middle of pixel (12, 12) is about 24.7
             // away, beyond the radius of 20, while that of (20, 20) is about 13.4 away and so
             // painted.
             r.FillRect({10, 10, 80, 80}, Paint, 20);
         },
         Paint,
         {{11, 50}, {50, 11}, {88, 50}, {50, 88}, {50, 50}, {20, 20}},
         {{10, 10}, {12, 12}, {89, 10}, {10, 89}, {89, 89}}},
        {"RadiusLargerThanHalfTheSideMakesAPill",
         [](IRenderer& r) {
             // The radius has to be cut to half the shorter side, here 10, which gives round ends
             // and leaves the long edges straight.
             r.FillRect({10, 40, 80, 20}, Paint, 500);
         },
         Paint,
         {{50, 41}, {50, 58}, {11, 50}, {88, 50}},
         {{10, 40}, {89, 59}, {50, 39}, {50, 60}}},
        {"StrokedRectIsHollow",
         [](IRenderer& r) {
             // The stroke lies wholly inside the rectangle: columns 10 to 13 are painted, 9 and 15
             // stay clear.
             r.StrokeRect({10, 10, 80, 80}, Paint, 4);
         },
         Paint,
         {{10, 50}, {12, 50}, {50, 10}, {89, 50}, {50, 88}, {10, 10}},
         {{15, 50}, {50, 50}, {9, 50}, {90, 50}, {50, 15}}},
        {"StrokedRoundedRectKeepsCornersClear",
         [](IRenderer& r) {
             r.StrokeRect({10, 10, 80, 80}, Paint, 4, 20);
         },
         Paint,
         {{11, 50}, {50, 11}},
         {{10, 10}, {12, 12}, {50, 50}}},
        {"FilledCircle",
         [](IRenderer& r) {
             // Pixel (35, 35) has its middle about 20.5 from the centre, just past the radius; a
             // square or a slightly larger circle would colour it.
             r.FillCircle({50, 50}, 20, Paint);
         },
         Paint,
         {{50, 50}, {49, 31}, {68, 49}, {31, 50}, {50, 68}},
         {{50, 28}, {50, 71}, {28, 50}, {71, 50}, {35, 35}, {65, 65}}},
        {"RingHasAHole",
         [](IRenderer& r) {
             // The thickness goes inwards from the radius, giving a band from 24 to 30. Pixel (50,
             // 22) is 27.5 from the centre and painted; (50, 18) at 31.5 would be painted too if
             // the band were centred on the radius.
             r.Ring({50, 50}, 30, 6, Paint);
         },
         Paint,
         {{50, 22}, {77, 50}, {50, 77}, {22, 50}},
         {{50, 50}, {50, 27}, {50, 18}, {82, 50}}},
        {"SquareCapsStopAtTheEnds",
         [](IRenderer& r) {
             // Square caps add no length here. Were they to reach half the width further, to 17
             // and 83, pixels (17, 50) and (82, 50) would be painted.
             r.Line({20, 50}, {80, 50}, 6, Paint, LineCap::Square);
         },
         Paint,
         {{20, 48}, {50, 51}, {79, 49}},
         {{50, 45}, {50, 54}, {17, 50}, {82, 50}}},
        {"RoundCapsReachBeyondTheEnds",
         [](IRenderer& r) {
             // A round cap adds half the width, 3, at both ends, so the line reaches from 17 to
             // 83: (81, 50) is painted and (84, 50) is not.
             r.Line({20, 50}, {80, 50}, 6, Paint, LineCap::Round);
         },
         Paint,
         {{18, 49}, {81, 50}, {50, 48}},
         {{50, 45}, {50, 54}, {15, 50}, {84, 50}}},
        {"DiagonalLine",
         [](IRenderer& r) {
             r.Line({10, 10}, {90, 90}, 8, Paint);
         },
         Paint,
         {{50, 50}, {20, 20}, {80, 80}},
         {{80, 20}, {20, 80}, {50, 60}}},
        {"ConvexPolygon",
         [](IRenderer& r) {
             const glm::vec2 triangle[] = {{50, 10}, {90, 90}, {10, 90}};
             r.FillPolygon(triangle, Paint);
         },
         Paint,
         {{50, 60}, {50, 15}, {15, 88}, {85, 88}},
         {{15, 15}, {85, 15}, {50, 92}, {30, 30}}},
        {"PolygonWindingDoesNotMatter",
         [](IRenderer& r) {
             // The same three corners as the case above, listed the other way round.
             const glm::vec2 triangle[] = {{10, 90}, {90, 90}, {50, 10}};
             r.FillPolygon(triangle, Paint);
         },
         Paint,
         {{50, 60}, {50, 15}},
         {{15, 15}, {85, 15}}},
        {"TrailTapersToNothing",
         [](IRenderer& r) {
             const glm::vec2 points[] = {{10, 50}, {50, 50}, {90, 50}};
             // Width runs from 10 at the first point to 0 at the last. Near x = 12 half the width
             // is still almost 5, so row 47 is painted and 44 is not; near x = 88 almost nothing
             // is left.
             r.Trail(points, 10, 0, Paint, Paint);
         },
         Paint,
         {{12, 47}, {12, 52}, {50, 50}},
         {{12, 44}, {12, 56}, {88, 47}, {88, 52}}},
        {"PolylineWidthsPerPoint",
         [](IRenderer& r) {
             const glm::vec2 points[] = {{10, 50}, {90, 50}};
             // One width per point, blended between them: close to 20 at x = 88, where row 42 is
             // painted, and about 2.5 at x = 12, where row 46 is clear.
             const float widths[] = {2, 20};
             const Rgba colours[] = {Paint, Paint};
             r.Polyline(points, widths, colours);
         },
         Paint,
         {{88, 42}, {88, 57}, {12, 50}},
         {{12, 46}, {12, 53}, {88, 38}}},
    };
}

// GoogleTest finds this by argument lookup and prints the name in failures instead of the raw
// bytes of the struct.
void PrintTo(const ShapeCase& shape, std::ostream* os) { *os << shape.Name; }

class RenderShapesTest : public RenderFrameTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RenderShapesTest, ColoursItsPixelsAndNothingOutside) {
    const ShapeCase& shape = GetParam();
    shape.Draw(Renderer());
    // The pixels are read with the frame still open, so a shape held back for batching must be in
    // the image by the time it is read.
    for (const glm::ivec2 p : shape.Covered)
        EXPECT_TRUE(ColourNear(At(p.x, p.y), shape.Colour))
            << "covered pixel " << p.x << "," << p.y << " is " << ::testing::PrintToString(At(p.x, p.y));
    for (const glm::ivec2 p : shape.Clear)
        EXPECT_TRUE(IsBackground(p.x, p.y)) << "clear pixel " << p.x << "," << p.y << " is " << ::testing::PrintToString(At(p.x, p.y));
    EXPECT_EQ(Renderer().Stats().DrawCalls, 1);
    EXPECT_GT(Renderer().Stats().Triangles, 0);
}

INSTANTIATE_TEST_SUITE_P(RenderShapes, RenderShapesTest, ::testing::ValuesIn(ShapeCases()),
                         [](const auto& info) { return info.param.Name; });

}  // namespace

namespace {

// Quadrant samples of the square (20, 20, 60, 60), centre (50, 50).
constexpr glm::ivec2 TopLeft{35, 35}, TopRight{64, 35}, BottomRight{64, 64}, BottomLeft{35, 64};

struct AmountCase {
    std::string Name;
    FillMethod Method;
    float Amount;
    std::vector<glm::ivec2> Covered;
    std::vector<glm::ivec2> Clear;
};

void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.Name; }

// WithParamInterface adds only the parameter; the fixture base already brings in ::testing::Test,
// which TestWithParam would inherit a second time.
class RenderFillAmountTest : public RenderFrameTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(RenderFillAmountTest, FillsOnlyItsShare) {
    const AmountCase& fill = GetParam();
    Renderer().FillRectAmount({20, 20, 60, 60}, Paint, 0, fill.Amount, fill.Method);
    for (const glm::ivec2 p : fill.Covered) EXPECT_TRUE(ColourNear(At(p.x, p.y), Paint)) << "covered pixel " << p.x << "," << p.y;
    for (const glm::ivec2 p : fill.Clear) EXPECT_TRUE(IsBackground(p.x, p.y)) << "clear pixel " << p.x << "," << p.y;
}

// Horizontal fills grow from the left: a quarter of 60 is 15, so the edge is at x = 35, between
// samples 33 and 36. Radial fills turn clockwise from the top: an eighth is 45 degrees, which
// takes in (55, 25) at about 13 degrees but not (75, 45) at about 80. An amount of 3 must act as
// 1, leaving x = 80 clear.
INSTANTIATE_TEST_SUITE_P(
    RenderAmounts, RenderFillAmountTest,
    ::testing::Values(
        AmountCase{"HorizontalHalfIsTheLeftHalf",
                   FillMethod::Horizontal,
                   0.5f,
                   {TopLeft, BottomLeft, {48, 50}, {20, 50}},
                   {TopRight, BottomRight, {51, 50}}},
        AmountCase{"HorizontalQuarter", FillMethod::Horizontal, 0.25f, {{21, 50}, {33, 50}}, {{36, 50}, TopRight}},
        AmountCase{"HorizontalNothing", FillMethod::Horizontal, 0.0f, {}, {TopLeft, BottomLeft, {20, 50}}},
        AmountCase{"HorizontalFull", FillMethod::Horizontal, 1.0f, {TopLeft, TopRight, BottomRight, BottomLeft, {79, 79}}, {{80, 50}}},
        AmountCase{"HorizontalAboveOneIsFull", FillMethod::Horizontal, 3.0f, {TopRight, {79, 50}}, {{80, 50}}},
        AmountCase{"RadialQuarterIsTheTopRightQuadrant",
                   FillMethod::Radial,
                   0.25f,
                   {TopRight, {52, 22}, {78, 48}},
                   {TopLeft, BottomRight, BottomLeft, {47, 22}, {78, 52}}},
        AmountCase{"RadialEighthTurnsClockwiseFromTheTop", FillMethod::Radial, 0.125f, {{55, 25}}, {{75, 45}, {45, 25}}},
        AmountCase{"RadialHalfIsTheRightHalf", FillMethod::Radial, 0.5f, {TopRight, BottomRight}, {TopLeft, BottomLeft}},
        AmountCase{"RadialThreeQuarters", FillMethod::Radial, 0.75f, {TopRight, BottomRight, BottomLeft}, {TopLeft}},
        AmountCase{"RadialNothing", FillMethod::Radial, 0.0f, {}, {TopLeft, TopRight, BottomRight, BottomLeft}},
        AmountCase{"RadialFull", FillMethod::Radial, 1.0f, {TopLeft, TopRight, BottomRight, BottomLeft}, {}}),
    [](const auto& info) { return info.param.Name; });

TEST_F(RenderFrameTest, RadialFillOfARoundedRectKeepsItsCornersClear) {
    Renderer().FillRectAmount({20, 20, 60, 60}, Paint, 30, 0.25f, FillMethod::Radial);
    EXPECT_TRUE(ColourNear(At(64, 35), Paint));
    // A radius of 30 on a side of 60 makes a circle. This pixel is in the filled quarter but about
    // 40 from the centre, so only the rounding keeps it clear; (35, 35) is inside the circle but
    // outside the quarter.
    EXPECT_TRUE(IsBackground(78, 21));
    EXPECT_TRUE(IsBackground(35, 35));
}

}  // namespace
