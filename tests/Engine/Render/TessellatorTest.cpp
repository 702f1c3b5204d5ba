/*
 * Checks the meshes Tessellator builds, without drawing them. Soft-edged shapes are tested through
 * their vertices, by comparing positions with a signed distance worked out separately here.
 * Hard-edged shapes are tested through mesh.Rects, by counting how often each pixel of a grid is
 * covered: inside pixels once, others not at all. Other tests settle when rows may replace
 * triangles, which depends on the outline, the colours, soft edges and size. Settings are made
 * before shapes are built, and Result() is read afterwards.
 */
#include "Engine/Render/Tessellator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Signed distance to a convex polygon's edge lines: exact inside, and 0.5 at a mitred corner offset by 0.5.
float PolygonDistance(const std::vector<glm::vec2>& polygon, glm::vec2 p) {
    // The sum is twice the signed area, and only its sign is used: it tells which side of an edge
    // is outside, so both windings work. Box gives -800 + 1800 + 2000 - 600 = 2400.
    float area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The largest edge distance wins, because a point is inside only if it lies behind every edge.
    // At the centre of Box, (40, 35), the left and right edges give -20 and the top and bottom
    // -15, so the result is -15.
    float distance = -1e9f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const glm::vec2 e = glm::normalize(b - a);
        const glm::vec2 outward = area > 0 ? glm::vec2{e.y, -e.x} : glm::vec2{-e.y, e.x};
        distance = std::max(distance, glm::dot(p - a, outward));
    }
    return distance;
}

float SegmentDistance(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    const glm::vec2 ab = b - a;
    // t is the place of the nearest point along the segment, 0 at a and 1 at b. The clamp holds
    // points past an end to that end, which models round caps. a and b must differ, or this
    // divides zero by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

struct FeatherCase {
    std::string Name;
    std::function<void(Tessellator&)> Build;
    std::function<float(glm::vec2)> Distance;  // signed, negative inside the shape
};

void PrintTo(const FeatherCase& c, std::ostream* os) { *os << c.Name; }

const std::vector<glm::vec2> Triangle{{50, 10}, {90, 90}, {10, 90}};
// Same corners as Triangle in the opposite order, to show that the feather grows outwards
// whichever way the outline runs.
const std::vector<glm::vec2> ReversedTriangle{{10, 90}, {90, 90}, {50, 10}};
const std::vector<glm::vec2> Box{{20, 20}, {60, 20}, {60, 50}, {20, 50}};

class RenderTessellatorFeatherTest : public ::testing::TestWithParam<FeatherCase> {};

// Soft edges: opaque vertices sit half a pixel inside the edge, transparent ones half a pixel outside.
TEST_P(RenderTessellatorFeatherTest, FeatherStraddlesTheEdge) {
    Tessellator tessellator;
    GetParam().Build(tessellator);
    const Mesh& mesh = tessellator.Result();
    // Fatal, since an empty mesh would pass the loop below without checking anything.
    ASSERT_FALSE(mesh.IsEmpty());
    int transparent = 0;
    for (const SDL_Vertex& v : mesh.Vertices) {
        const float d = GetParam().Distance({v.position.x, v.position.y});
        // With d = 0 on the edge, a feather one pixel wide puts alpha 0 at +0.5 or beyond and the
        // other vertices at -0.5 or deeper. The 0.02 leaves room for rounding and for arcs made of
        // straight pieces.
        if (v.color.a == 0) {
            ++transparent;
            EXPECT_GE(d, 0.5f - 0.02f) << "transparent vertex " << v.position.x << "," << v.position.y;
        } else {
            EXPECT_LE(d, -0.5f + 0.02f) << "opaque vertex " << v.position.x << "," << v.position.y;
        }
    }
    EXPECT_GT(transparent, 0);
    for (int index : mesh.Indices) {
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<int>(mesh.Vertices.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    RenderFeathers, RenderTessellatorFeatherTest,
    ::testing::Values(FeatherCase{"Rect",
                                  [](Tessellator& t) {
                                      t.FillRect({20, 20, 40, 30}, 0, Rgba::White);
                                  },
                                  [](glm::vec2 p) { return PolygonDistance(Box, p); }},
                      FeatherCase{"RoundedRect",
                                  [](Tessellator& t) {
                                      t.FillRect({20, 20, 40, 30}, 10, Rgba::White);
                                  },
                                  [](glm::vec2 p) {
                                      // The half size (20, 15) less the radius 10 leaves a core of
                                      // (10, 5), and q is how far p lies beyond it. At (60, 35) q
                                      // is (10, -5), so the length is 10, the min term 0, and 10 -
                                      // 10 = 0: on the edge.
                                      const glm::vec2 q = glm::abs(p - glm::vec2{40, 35}) - glm::vec2{20 - 10, 15 - 10};
                                      return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - 10;
                                  }},
                      FeatherCase{"Circle",
                                  [](Tessellator& t) {
                                      t.FillCircle({50, 50}, 20, Rgba::White);
                                  },
                                  [](glm::vec2 p) {
                                      return glm::length(p - glm::vec2{50, 50}) - 20;
                                  }},
                      FeatherCase{"Ring",
                                  [](Tessellator& t) {
                                      t.Ring({50, 50}, 30, 6, Rgba::White);
                                  },
                                  [](glm::vec2 p) {
                                      // The ring's width counts inwards from radius 30, so the
                                      // band runs from 24 to 30 around a middle of 27. At radius
                                      // 30 this gives |30 - 27| - 3 = 0, and at 27 it gives -3.
                                      return std::abs(glm::length(p - glm::vec2{50, 50}) - 27) - 3;
                                  }},
                      FeatherCase{"StrokedRect",
                                  [](Tessellator& t) {
                                      t.StrokeRect({20, 20, 40, 30}, 4, 0, Rgba::White);
                                  },
                                  [](glm::vec2 p) {
                                      const std::vector<glm::vec2> inner{{24, 24}, {56, 24}, {56, 46}, {24, 46}};
                                      // Inside the outer box and outside the inner one. At (22,
                                      // 35) the outer distance and the negated inner one are both
                                      // -2, so the point is 2 deep in the border of width 4.
                                      return std::max(PolygonDistance(Box, p), -PolygonDistance(inner, p));
                                  }},
                      FeatherCase{"PolygonOneWinding", [](Tessellator& t) { t.FillConvex(Triangle, Rgba::White); },
                                  [](glm::vec2 p) { return PolygonDistance(Triangle, p); }},
                      FeatherCase{"PolygonOtherWinding", [](Tessellator& t) { t.FillConvex(ReversedTriangle, Rgba::White); },
                                  [](glm::vec2 p) { return PolygonDistance(Triangle, p); }},
                      FeatherCase{"RoundLine",
                                  [](Tessellator& t) {
                                      t.Line({20, 30}, {80, 70}, 8, LineCap::Round, Rgba::White);
                                  },
                                  [](glm::vec2 p) {
                                      return SegmentDistance({20, 30}, {80, 70}, p) - 4;
                                  }},
                      FeatherCase{"HorizontalFill",
                                  [](Tessellator& t) {
                                      t.FillRectHorizontal({20, 20, 40, 30}, 0, 0.5f, Rgba::White);
                                  },
                                  [](glm::vec2 p) {
                                      // The fill stops halfway along the width, at 20 + 40 * 0.5 =
                                      // 40, and that cut edge is feathered like the others.
                                      const std::vector<glm::vec2> half{{20, 20}, {40, 20}, {40, 50}, {20, 50}};
                                      return PolygonDistance(half, p);
                                  }}),
    [](const auto& info) { return info.param.Name; });

TEST(RenderTessellatorTest, HardEdgesHaveNoTransparentVertices) {
    Tessellator tessellator;
    tessellator.SetSoftEdges(false);
    tessellator.FillRect({20, 20, 40, 30}, 8, Rgba::White);
    tessellator.Ring({50, 50}, 30, 6, Rgba::White);
    tessellator.Line({10, 10}, {90, 90}, 0.5f, LineCap::Square, Rgba::White);
    for (const SDL_Vertex& v : tessellator.Result().Vertices) EXPECT_GT(v.color.a, 0);
}

TEST(RenderTessellatorTest, SnappedVerticesLieOnWholePixels) {
    Tessellator tessellator;
    tessellator.SetSnapToPixels(true);
    // The fractional centre and radius keep unsnapped vertices off whole pixels. Soft edges are
    // still on, so the feather's vertices have to be rounded too.
    tessellator.FillCircle({50.3f, 49.6f}, 17.2f, Rgba::White);
    for (const SDL_Vertex& v : tessellator.Result().Vertices) {
        EXPECT_EQ(v.position.x, std::round(v.position.x));
        EXPECT_EQ(v.position.y, std::round(v.position.y));
    }
}

TEST(RenderTessellatorTest, ThinUniformLinesFadeInsteadOfVanishing) {
    Tessellator tessellator;
    tessellator.SetSoftEdges(false);
    tessellator.Line({10, 50}, {90, 50}, 0.5f, LineCap::Square, Rgba::White);
    const Mesh& mesh = tessellator.Result();
    ASSERT_FALSE(mesh.IsEmpty());
    float top = 1e9f, bottom = -1e9f;
    for (const SDL_Vertex& v : mesh.Vertices) {
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
        // Half a pixel of width becomes one full pixel at half strength: 0.5 * 255 = 127.5, stored
        // as about 128. Left at its true width, a line lying between two rows of pixel centres
        // could light no pixel.
        EXPECT_NEAR(v.color.a, 128, 1);
    }
    EXPECT_FLOAT_EQ(bottom - top, 1.0f);
}

TEST(RenderTessellatorTest, CirclesGetMoreSegmentsAsTheyGrow) {
    // Even radius 0 yields at least 12 segments, and a radius of a million at most 256, which
    // keeps huge circles affordable.
    EXPECT_GE(Tessellator::CircleSegments(0), 12);
    EXPECT_LE(Tessellator::CircleSegments(5), Tessellator::CircleSegments(50));
    EXPECT_LT(Tessellator::CircleSegments(20), Tessellator::CircleSegments(200));
    EXPECT_LE(Tessellator::CircleSegments(1e6f), 256);
}

}  // namespace

namespace {

// Hard edges: round shapes become whole-pixel rows, every pixel whose centre lies inside taken once.
TEST(RenderTessellatorTest, HardEdgedRoundShapesAreRowsOfThePixelsInside) {
    struct Case {
        const char* Name;
        std::function<void(Tessellator&)> Build;
        std::function<bool(glm::vec2)> Inside;
    };
    const Case cases[] = {
        {"Circle",
         [](Tessellator& t) {
             t.FillCircle({50.3f, 49.6f}, 17.2f, Rgba::White);
         },
         [](glm::vec2 p) {
             return glm::length(p - glm::vec2{50.3f, 49.6f}) <= 17.2f;
         }},
        {"Ring",
         [](Tessellator& t) {
             t.Ring({50, 50}, 30, 6, Rgba::White);
         },
         [](glm::vec2 p) {
             const float d = glm::length(p - glm::vec2{50, 50});
             return d <= 30 && d > 24;
         }},
        {"RoundedRect",
         [](Tessellator& t) {
             t.FillRect({10.5f, 20, 70, 40}, 12, Rgba::White);
         },
         [](glm::vec2 p) {
             const glm::vec2 q = glm::abs(p - glm::vec2{45.5f, 40}) - glm::vec2{35 - 12, 20 - 12};
             return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) <= 12;
         }},
        // The bottom corners begin exactly on a row of pixel centres (48.5).
        {"RoundedRectCornersOnAPixelCentre",
         [](Tessellator& t) {
             // 20 + 40.5 - 12 = 48.5 is where the straight sides meet the bottom corners, and also
             // the centre of row 48. That row must come from one part of the shape, not from both
             // or neither.
             t.FillRect({10, 20, 70, 40.5f}, 12, Rgba::White);
         },
         [](glm::vec2 p) {
             const glm::vec2 q = glm::abs(p - glm::vec2{45, 40.25f}) - glm::vec2{35 - 12, 20.25f - 12};
             return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) <= 12;
         }},
        {"Polygon",
         [](Tessellator& t) {
             t.FillConvex(std::vector<glm::vec2>{{50.2f, 5.3f}, {93.1f, 80.4f}, {8.7f, 90.1f}}, Rgba::White);
         },
         [](glm::vec2 p) {
             return PolygonDistance({{50.2f, 5.3f}, {93.1f, 80.4f}, {8.7f, 90.1f}}, p) <= 0;
         }},
        {"StrokedRect",
         [](Tessellator& t) {
             t.StrokeRect({10, 10, 80, 60}, 4, 0, Rgba::White);
         },
         [](glm::vec2 p) {
             const bool outer = p.x >= 10 && p.x < 90 && p.y >= 10 && p.y < 70;
             const bool inner = p.x >= 14 && p.x < 86 && p.y >= 14 && p.y < 66;
             return outer && !inner;
         }},
    };
    for (const Case& c : cases) {
        Tessellator tessellator;
        tessellator.SetSoftEdges(false);
        c.Build(tessellator);
        const Mesh& mesh = tessellator.Result();
        EXPECT_TRUE(mesh.Indices.empty()) << c.Name;
        // A count per pixel and not a flag, so that overlapping rows show up as 2.
        std::vector<int> cover(100 * 100, 0);
        for (const SDL_Rect& r : mesh.Rects)
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x)
                    if (x >= 0 && x < 100 && y >= 0 && y < 100) ++cover[y * 100 + x];
        // Mismatches are sorted: edge counts those where the outline passes very near the pixel
        // centre, wrong the rest. Both diagonals around the centre are sampled, because an outline
        // parallel to one diagonal crosses only the other.
        int wrong = 0, edge = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const bool inside = c.Inside({x + 0.5f, y + 0.5f});
                if (cover[y * 100 + x] != (inside ? 1 : 0)) {
                    // A centre on the very edge may fall either way.
                    const bool nearEdge = c.Inside({x + 0.45f, y + 0.45f}) != c.Inside({x + 0.55f, y + 0.55f}) ||
                                          c.Inside({x + 0.45f, y + 0.55f}) != c.Inside({x + 0.55f, y + 0.45f});
                    (nearEdge ? edge : wrong) += 1;
                }
            }
        EXPECT_EQ(wrong, 0) << c.Name;
        EXPECT_LE(edge, 60) << c.Name;
        // Rows that repeat are merged: far fewer rectangles than rows.
        EXPECT_LT(mesh.Rects.size(), 2u * 100u) << c.Name;
    }
}

}  // namespace

namespace {

// Rows outside the visible area (the output and its clip) are never made.
TEST(RenderTessellatorTest, PixelRowsStayInsideTheVisibleArea) {
    Tessellator tessellator;
    tessellator.SetSoftEdges(false);
    tessellator.SetVisibleArea(RectF{0, 0, 50, 40});
    tessellator.FillCircle({50, 50}, 2000, Rgba::White);
    // Both shapes reach far past the area and cover it, so each needs at most one rect for each of
    // the 40 rows, hence the limit of 2 * 40 below. Unclipped, the circle alone spans 4000 rows.
    tessellator.FillConvex(std::vector<glm::vec2>{{-500, -500}, {900, -400}, {100, 900}}, Rgba::White);
    const Mesh& mesh = tessellator.Result();
    ASSERT_FALSE(mesh.Rects.empty());
    for (const SDL_Rect& r : mesh.Rects) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, 50);
        EXPECT_LE(r.y + r.h, 40);
    }
    EXPECT_LE(mesh.Rects.size(), 2u * 40u);
}

}  // namespace

namespace {

// Rows would fill an outline's hull: one that turns both ways keeps its triangles.
TEST(RenderTessellatorTest, AnOutlineThatTurnsBothWaysIsNotFilledToItsHull) {
    Tessellator tessellator;
    tessellator.SetSoftEdges(false);
    // The corner at (50, 30) is a notch. At y = 45 the shape is two pieces, x 15 to 20 and 80 to
    // 85; a single row from the first edge to the last would fill 15 to 85.
    const std::vector<glm::vec2> arrow{{50, 10}, {90, 50}, {50, 30}, {10, 50}};
    tessellator.FillConvex(arrow, Rgba::White);
    EXPECT_TRUE(tessellator.Result().Rects.empty());
    EXPECT_FALSE(tessellator.Result().Indices.empty());
}

}  // namespace

namespace {

// With hard edges, a one-colour line's triangles become the rows of their union: every pixel whose
// centre lies on the line once, none twice; triangles of two colours stay triangles.
TEST(RenderTessellatorTest, OneColourTrianglesBecomeRowsOfTheirUnion) {
    Tessellator t;
    t.SetSoftEdges(false);
    t.SetSnapToPixels(true);
    const glm::vec2 a{10.3f, 20.2f}, b{60.7f, 41.9f};
    const float width = 6.0f;
    // Half transparent, the case where overlap matters: a pixel filled twice would blend twice and
    // come out stronger than its neighbours.
    t.Line(a, b, width, LineCap::Square, Rgba::Red.WithAlpha(0.5f));
    ASSERT_FALSE(t.Result().Indices.empty());
    // Works on the triangles already in the mesh and replaces them with rects. They must share one
    // colour, since a mesh has a single RectColour for its rects.
    ASSERT_TRUE(t.TrianglesToRows());
    const Mesh& mesh = t.Result();
    EXPECT_TRUE(mesh.Indices.empty());
    EXPECT_EQ(mesh.RectColour.a, 128);
    std::vector<int> covered(100 * 100, 0);
    for (const SDL_Rect& r : mesh.Rects)
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) ++covered[static_cast<std::size_t>(y * 100 + x)];
    EXPECT_EQ(*std::max_element(covered.begin(), covered.end()), 1) << "a pixel filled twice";
    // Pixels well inside the line are filled, pixels well outside are not.
    const glm::vec2 along = glm::normalize(b - a), across{-along.y, along.x};
    for (const float s : {0.2f, 0.5f, 0.8f}) {
        // off lies 6 * 0.5 + 2 = 5 pixels from the centre line, 2 past the edge, which is further
        // than snapping to whole pixels can move the line.
        const glm::vec2 on = a + (b - a) * s, off = on + across * (width * 0.5f + 2.0f);
        EXPECT_EQ(covered[static_cast<std::size_t>(static_cast<int>(on.y) * 100 + static_cast<int>(on.x))], 1);
        EXPECT_EQ(covered[static_cast<std::size_t>(static_cast<int>(off.y) * 100 + static_cast<int>(off.x))], 0);
    }

    t.Clear();
    const std::vector<glm::vec2> triangle{{10, 10}, {50, 10}, {50, 50}};
    // The gradient is red at y = 10 and green at y = 50, the heights of the corners, so the
    // vertices differ in colour. The conversion has to refuse and leave the triangles in place.
    t.FillConvex(triangle, LinearGradient{{0, 10}, {0, 50}, Rgba::Red, Rgba::Green});
    ASSERT_FALSE(t.Result().Indices.empty());
    EXPECT_FALSE(t.TrianglesToRows());
    EXPECT_FALSE(t.Result().Indices.empty());
}

}  // namespace

namespace {

// A gradient down the screen with hard edges: each band's rows are the polygon's pixels in the
// colour at their centres, every pixel once; other gradients, soft edges and outlines that turn
// both ways are left to the triangles.
TEST(RenderTessellatorTest, ALargeGradientDownTheScreenIsBandsOfRowsInTheirOwnColour) {
    // 500 x 500 pixels drawn on a grid of 5 x 5 pixel cells, read at the cells' centres.
    constexpr float Scale = 5.0f;
    std::vector<glm::vec2> triangle{{50.2f, 5.3f}, {93.1f, 80.4f}, {8.7f, 90.1f}};
    // Scaling puts the triangle at y 26.5 to 450.5, which is 424 rows, and red passes through 424
    // / 500 * 255 = 216 shades on the way. The unscaled copy further down is refused for its size
    // alone.
    for (glm::vec2& p : triangle) p *= Scale;
    const LinearGradient down{{0, 0}, {0, 100 * Scale}, Rgba::FromHex(0x000000), Rgba::FromHex(0xFF8040)};
    Tessellator tessellator;
    tessellator.SetSoftEdges(false);
    std::vector<int> cover(100 * 100, 0);
    int bands = 0, wrongColour = 0;
    // The callback runs once per band, with that band's rects and colour in the tessellator's own
    // mesh. It clears the mesh before it returns, so that the next band's rects are not mixed with
    // these under one RectColour.
    const bool drawn = tessellator.FillConvexBands(triangle, down, [&] {
        Mesh& mesh = tessellator.Result();
        ++bands;
        EXPECT_TRUE(mesh.Indices.empty());
        for (const SDL_Rect& r : mesh.Rects)
            for (int y = r.y; y < r.y + r.h; ++y) {
                // The gradient runs straight down, so x does not matter and the row's centre
                // decides the colour. For row 100 red is 100.5 / 500 * 255 = 51.26, stored as 51.
                const Rgba expected = down.At({0, static_cast<float>(y) + 0.5f});
                const SDL_Color c = mesh.RectColour;
                // Rounding to whole steps is off by at most 0.5; the extra 0.01 absorbs float
                // error.
                if (std::abs(c.r - expected.R * 255) > 0.51f || std::abs(c.g - expected.G * 255) > 0.51f ||
                    std::abs(c.b - expected.B * 255) > 0.51f)
                    ++wrongColour;
                // One pixel stands for each 5 by 5 cell, the one whose centre is also the cell's:
                // x = 252 has its centre at 252.5 = 50 * 5 + 2.5, so it counts for column 50.
                for (int x = r.x; x < r.x + r.w; ++x)
                    if (x % 5 == 2 && y % 5 == 2 && x < 500 && y < 500) ++cover[(y / 5) * 100 + x / 5];
            }
        tessellator.Clear();
    });
    ASSERT_TRUE(drawn);
    EXPECT_GT(bands, 150);  // 424 rows over some 216 shades of red
    EXPECT_EQ(wrongColour, 0);
    int wrong = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const glm::vec2 centre{x * Scale + 2.5f, y * Scale + 2.5f};
            const bool inside = PolygonDistance(triangle, centre) <= 0;
            // Within 0.05 of an edge, rounding may decide either way, so those cells are not
            // counted as wrong.
            const bool onEdge = std::abs(PolygonDistance(triangle, centre)) < 0.05f;
            if (cover[y * 100 + x] != (inside ? 1 : 0) && !onEdge) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    // Small shapes keep their triangles, which go to the renderer together.
    const std::vector<glm::vec2> small{{50.2f, 5.3f}, {93.1f, 80.4f}, {8.7f, 90.1f}};
    EXPECT_FALSE(tessellator.FillConvexBands(small, down, [] {}));

    // Fails the test if a call that should refuse still hands out a band.
    const auto nothing = [] { ADD_FAILURE() << "no band expected"; };
    const LinearGradient across{{0, 0}, {100, 0}, Rgba::FromHex(0x000000), Rgba::FromHex(0xFFFFFF)};
    EXPECT_FALSE(tessellator.FillConvexBands(triangle, across, nothing));
    const std::vector<glm::vec2> arrow{{50, 10}, {90, 50}, {50, 30}, {10, 50}};
    EXPECT_FALSE(tessellator.FillConvexBands(arrow, down, nothing));
    Tessellator soft;
    // A new tessellator has soft edges on, and whole-pixel rows in one colour cannot show a
    // feather.
    EXPECT_FALSE(soft.FillConvexBands(triangle, down, nothing));
    EXPECT_TRUE(tessellator.Result().IsEmpty());
}

}  // namespace
