/*
 * Turns shapes into geometry appended to _mesh. With a positive _feather a filled shape becomes a
 * solid core of triangles and a closed band around it whose outer vertices have zero alpha;
 * without one, rectangles, circles, rings and one-colour convex polygons become whole-pixel
 * entries in _mesh.Rects, while strips, gradients, radial fills and textured quads stay triangles.
 * The mesh has a single RectColour, overwritten by the next shape drawn as rows, so rows of
 * different colours must be taken out in between. The vectors _a to _d, _normals, _kept, _clipped
 * and _spans are scratch shared by the methods, so a caller can't keep an outline in one that its
 * callee refills.
 */
#include "Engine/Render/Tessellator.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

constexpr float MiterLimit = 4.0f;  // longest corner offset, in offsets
constexpr float TwoPi = glm::two_pi<float>();
// Pixel rows and columns beyond this never reach a texture (at most 16384 pixels a side).
constexpr float MaxCoordinate = 32768.0f;
// Doubles as "no cut on the right" for PixelRows and as the starting value for the searches for a
// smallest or, negated, a largest coordinate.
constexpr float Unclipped = std::numeric_limits<float>::infinity();

// Clamping comes before the conversion, so a channel above 1 saturates instead of wrapping round.
// Rounding is to the nearest step: 0.5 gives 127.5, stored as 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// alphaScale touches alpha alone. A feather's outer vertices keep the shape's red, green and blue
// with alpha 0, so the interpolation between them fades the shape without darkening its edge.
SDL_Color ToSdl(const Rgba& c, float alphaScale = 1.0f) { return {ToByte(c.R), ToByte(c.G), ToByte(c.B), ToByte(c.A * alphaScale)}; }

// Positive when b lies clockwise of a on screen, because y grows downwards. OutlineArea and the
// choice of outward normals in FillConvex depend on this sign.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Angle of p around c, clockwise on screen from straight up, in [0, 2π).
float ClockAngle(glm::vec2 c, glm::vec2 p) {
    // The arguments are swapped and y negated to move the zero to straight up: a point above c
    // gives atan2(0, positive) = 0 and one to the right gives π/2.
    float a = std::atan2(p.x - c.x, -(p.y - c.y));
    if (a < 0) a += TwoPi;
    return a;
}

// Where the ray from c at clock angle `angle` leaves a convex closed outline around c.
glm::vec2 RayHit(const std::vector<glm::vec2>& outline, glm::vec2 c, float angle) {
    // A unit vector, so t below is a distance in pixels. Angle 0 gives (0, -1), straight up,
    // matching ClockAngle.
    const glm::vec2 d{std::sin(angle), -std::cos(angle)};
    float best = -1;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        const glm::vec2 e = q - p;
        const float denom = Cross(d, e);
        // An edge parallel to the ray has no single crossing and would divide by nearly zero; its
        // neighbours supply the hit.
        if (std::abs(denom) < 1e-9f) continue;
        const float t = Cross(p - c, e) / denom;
        const float s = Cross(p - c, d) / denom;
        // s is the place along the edge, from 0 to 1. The small slack lets a ray through a corner
        // hit at least one of the two edges meeting there despite rounding, and taking the largest
        // t picks the crossing farthest out.
        if (t >= 0 && s >= -1e-4f && s <= 1 + 1e-4f) best = std::max(best, t);
    }
    // With no crossing the centre itself is returned, so the caller's last triangle collapses to
    // nothing instead of reaching for a stray point.
    return best < 0 ? c : c + d * best;
}

// Copies the points without consecutive repeats (the closing pair included when closed).
void Deduplicate(std::span<const glm::vec2> in, std::vector<glm::vec2>& out, bool closed) {
    out.clear();
    for (const glm::vec2 p : in) {
        // Compares with the last point kept, not the last one read, so many tiny steps in a row
        // still yield a point once they add up to more than 0.001 pixels.
        if (out.empty() || glm::length(p - out.back()) > 1e-3f) out.push_back(p);
    }
    if (closed) {
        while (out.size() > 1 && glm::length(out.front() - out.back()) <= 1e-3f) out.pop_back();
    }
}

// Strokes thinner than a pixel are drawn one pixel wide. Uniform strokes lose alpha instead, so their
// weight matches their width; a tapering strip does not (the fade would run along a whole segment).
struct StrokeProfile {
    float Solid;  // half width drawn at full colour
    float Outer;  // half width where the feather reaches zero (Solid without a feather)
    float Alpha;  // alpha factor of the solid part

    // Without a feather, half width 0.25 is drawn with Solid = Outer = 0.5 and Alpha 0.5: one
    // pixel wide at half strength. With feather 0.5, half width 2 gives Solid 1.5 and Outer 2.5, a
    // ramp centred on the true edge. When the half width is below the feather, Solid is 0 and the
    // two ramps meet in the middle.
    StrokeProfile(float halfWidth, float feather, bool fadeThin = true) {
        halfWidth = std::max(0.0f, halfWidth);
        Alpha = fadeThin ? std::min(1.0f, 2 * halfWidth) : 1.0f;
        if (feather > 0) {
            Solid = std::max(halfWidth - feather, 0.0f);
            Outer = Solid + 2 * feather;
        } else {
            Solid = Outer = std::max(halfWidth, 0.5f);
        }
    }
    bool HasFeather() const { return Outer > Solid; }
};

// Where the horizontal line at height y enters and leaves a rounded rectangle; false when it misses.
bool RowSpan(const RectF& r, float radius, float y, float& left, float& right) {
    // The top edge counts as inside and the bottom edge doesn't, so two shapes that share an edge
    // don't both claim a row centred on it. The negated form also rejects a NaN height.
    if (!(y >= r.Y && y < r.Bottom())) return false;
    float dx = 0;
    if (radius > 0) {
        const float top = r.Y + radius, bottom = r.Bottom() - radius;
        const float d = y < top ? top - y : (y > bottom ? y - bottom : 0.0f);
        // The inset of a circular corner at d pixels into its band: radius 10 and d = 6 give 10 -
        // sqrt(100 - 36) = 2. The inner max keeps a rounding error at the very tip from reaching
        // the square root as a negative.
        if (d > 0) dx = radius - std::sqrt(std::max(0.0f, radius * radius - d * d));
    }
    left = r.X + dx;
    right = r.Right() - dx;
    return right > left;
}

// The first pixel whose centre is at or past v.
int PixelAt(float v) { return static_cast<int>(std::ceil(std::clamp(v, -MaxCoordinate, MaxCoordinate) - 0.5f)); }

}  // namespace

// right and bottom are exclusive. Just the columns are cut to _visible here; the callers cut their
// rows beforehand through VisibleRows. A rectangle left without width or height is dropped.
void Tessellator::AddRect(int left, int top, int right, int bottom) {
    if (_visible) {
        left = std::max(left, PixelAt(_visible->X));
        right = std::min(right, PixelAt(_visible->Right()));
    }
    if (right > left && bottom > top) _mesh.Rects.push_back({left, top, right - left, bottom - top});
}

// Narrows the range [first, end) in place. It can leave end below first when the shape lies
// outside _visible, which the callers' loops treat as no rows.
void Tessellator::VisibleRows(int& first, int& end) const {
    if (!_visible) return;
    first = std::max(first, PixelAt(_visible->Y));
    end = std::min(end, PixelAt(_visible->Bottom()));
}

// Walks the rows whose centres lie in outer, finds one span per row, or two where inner cuts a
// hole, and extends the current run while the spans repeat. A plain rectangle thus ends up as one
// entry, and a rounded one needs new entries mainly in its corner bands. clipRight cuts the spans
// on the right.
void Tessellator::PixelRows(const RectF& outer, float outerRadius, const RectF* inner, float innerRadius, float clipRight,
                            const Rgba& colour) {
    _mesh.RectColour = ToSdl(colour);
    // A radius above half the shorter side would make the corner bands overlap and RowSpan's
    // insets wrong.
    outerRadius = std::clamp(outerRadius, 0.0f, std::min(outer.W, outer.H) * 0.5f);
    if (inner) innerRadius = std::clamp(innerRadius, 0.0f, std::min(inner->W, inner->H) * 0.5f);
    // Heights where a row's spans may change; between them, outside the corner bands, rows repeat.
    float events[6];
    int eventCount = 0;
    events[eventCount++] = outer.Y + outerRadius;
    events[eventCount++] = outer.Bottom() - outerRadius;
    if (inner) {
        for (const float e : {inner->Y, inner->Y + innerRadius, inner->Bottom() - innerRadius, inner->Bottom()}) events[eventCount++] = e;
    }
    // Strictly above the bottom corners: a row centred on their top edge is the last flat one, and
    // skipping from it would find no later height and fill the corners square.
    const auto flat = [&](float y) {
        const bool outerFlat = y >= outer.Y + outerRadius && y < outer.Bottom() - outerRadius;
        const bool innerFlat =
            !inner || y < inner->Y || y >= inner->Bottom() || (y >= inner->Y + innerRadius && y < inner->Bottom() - innerRadius);
        return outerFlat && innerFlat;
    };
    // The largest int leaves the later min without effect when there is no cut.
    const int clipColumn = clipRight == Unclipped ? std::numeric_limits<int>::max() : PixelAt(clipRight);

    // Spans are (from, to) pairs; the lengths count their ends, -1 before the first row.
    int run[4] = {}, runLength = -1, runTop = 0;
    // Emits the run from runTop down to bottom, exclusive. The lengths -1 and 0, before the first
    // row and for rows without pixels, pass through the loop without adding anything.
    const auto flush = [&](int bottom) {
        for (int k = 0; k + 1 < runLength; k += 2) AddRect(run[k], runTop, run[k + 1], bottom);
    };
    int y = PixelAt(outer.Y);
    int end = PixelAt(outer.Bottom());
    VisibleRows(y, end);
    while (y < end) {
        const float centre = static_cast<float>(y) + 0.5f;
        int spans[4] = {}, length = 0;
        float left = 0, right = 0;
        if (RowSpan(outer, outerRadius, centre, left, right)) {
            // A pixel belongs to the span when its centre does: left 2.3 gives column 2 and right
            // 5.5 gives 5, exclusive, so columns 2 to 4 are filled, with centres 2.5 to 4.5.
            const int a = PixelAt(left), b = PixelAt(right);
            float innerLeft = 0, innerRight = 0;
            int pieces[4] = {a, b, 0, 0}, piecesLength = 2;
            if (inner && RowSpan(*inner, innerRadius, centre, innerLeft, innerRight)) {
                // Holding the hole's columns within the outer span keeps the four ends in
                // ascending order. A hole that covers no pixel centre leaves ia equal to ib, and
                // the row stays in one piece.
                const int ia = std::clamp(PixelAt(innerLeft), a, b), ib = std::clamp(PixelAt(innerRight), a, b);
                if (ia < ib) {
                    pieces[0] = a, pieces[1] = ia, pieces[2] = ib, pieces[3] = b;
                    piecesLength = 4;
                }
            }
            for (int k = 0; k + 1 < piecesLength; k += 2) {
                const int from = pieces[k], to = std::min(pieces[k + 1], clipColumn);
                if (to > from) {
                    spans[length++] = from;
                    spans[length++] = to;
                }
            }
        }
        // A row with other spans ends the run above it and starts its own. Since runLength starts
        // at -1, the first row takes this path even when it is empty.
        if (length != runLength || !std::equal(spans, spans + length, run)) {
            flush(y);
            std::copy(spans, spans + 4, run);
            runLength = length;
            runTop = y;
        }
        int next = y + 1;
        // Jumps over rows known to repeat. For a rectangle from 0 to 100 with radius 10, row 10
        // (centre 10.5) is flat and the next event is 90, so the walk goes on at row 90, where the
        // lower corners begin. Skipped rows belong to the open run, and the max with y + 1
        // guarantees progress.
        if (flat(centre)) {
            float nextEvent = Unclipped;
            for (int k = 0; k < eventCount; ++k) {
                if (events[k] > centre) nextEvent = std::min(nextEvent, events[k]);
            }
            next = std::max(next, nextEvent == Unclipped ? end : PixelAt(nextEvent));
        }
        y = std::min(next, end);
    }
    // The last run is still open when the loop ends, because a run is emitted when a different row
    // follows it.
    flush(end);
}

// Needs at least one point, since it reads points[0] first; the callers have already turned away
// outlines of fewer than three.
void Tessellator::ConvexRowRange(std::span<const glm::vec2> points, int& first, int& end) const {
    float top = points[0].y, bottom = points[0].y;
    for (const glm::vec2 p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    first = PixelAt(top), end = PixelAt(bottom);
    VisibleRows(first, end);
}

void Tessellator::ConvexRows(std::span<const glm::vec2> points, const Rgba& colour) {
    int first = 0, end = 0;
    ConvexRowRange(points, first, end);
    ConvexRows(points, ToSdl(colour), first, end);
}

// Fills from the leftmost to the rightmost crossing of each row, which is right for a convex
// outline but would fill the notches of a concave one. The range may be a part of the shape, as
// FillConvexBands passes it, and must already be cut to the visible rows.
void Tessellator::ConvexRows(std::span<const glm::vec2> points, SDL_Color colour, int first, int end) {
    _mesh.RectColour = colour;
    int runLeft = 0, runRight = 0, runTop = 0;
    bool open = false;
    for (int y = first; y < end; ++y) {
        const float centre = static_cast<float>(y) + 0.5f;
        float left = Unclipped, right = -Unclipped;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const glm::vec2 p = points[i], q = points[(i + 1) % points.size()];
            // An end exactly on the row's centre counts as above it, so a corner shared by two
            // edges is treated alike by both. Horizontal edges are skipped too, which keeps q.y -
            // p.y from being zero below.
            if ((p.y <= centre) == (q.y <= centre)) continue;
            const float x = p.x + (centre - p.y) * (q.x - p.x) / (q.y - p.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        // Without a crossing left is still infinite, so the row gets the empty span 0 to 0 instead
        // of converting infinities.
        const int a = left < right ? PixelAt(left) : 0, b = left < right ? PixelAt(right) : 0;
        if (open && a == runLeft && b == runRight) continue;
        if (open) AddRect(runLeft, runTop, runRight, y);
        open = b > a;
        runLeft = a, runRight = b, runTop = y;
    }
    if (open) AddRect(runLeft, runTop, runRight, end);
}

// Replaces triangles of one colour by rows that cover each pixel at most once. It returns false
// with the mesh unchanged when there are no triangles, when rectangles are already held, or when
// vertex colours differ, as between a visible shape's core and its feather. The rows take the
// mesh's one RectColour, which is why mixed colours can't be converted.
bool Tessellator::TrianglesToRows() {
    if (_mesh.Indices.empty() || !_mesh.Rects.empty()) return false;
    const SDL_Color colour = _mesh.Vertices[static_cast<std::size_t>(_mesh.Indices[0])].color;
    for (const SDL_Vertex& v : _mesh.Vertices)
        if (v.color.r != colour.r || v.color.g != colour.g || v.color.b != colour.b || v.color.a != colour.a) return false;
    _spans.clear();
    for (std::size_t t = 0; t + 2 < _mesh.Indices.size(); t += 3) {
        glm::vec2 corner[3];
        for (std::size_t k = 0; k < 3; ++k) {
            const SDL_FPoint& p = _mesh.Vertices[static_cast<std::size_t>(_mesh.Indices[t + k])].position;
            corner[k] = {p.x, p.y};
        }
        int first = PixelAt(std::min({corner[0].y, corner[1].y, corner[2].y}));
        int end = PixelAt(std::max({corner[0].y, corner[1].y, corner[2].y}));
        VisibleRows(first, end);
        // A triangle is convex, so one span per row describes it. The spans are collected first
        // rather than added at once, because neighbouring triangles may cover the same pixels.
        for (int y = first; y < end; ++y) {
            const float centre = static_cast<float>(y) + 0.5f;
            float left = Unclipped, right = -Unclipped;
            for (std::size_t i = 0; i < 3; ++i) {
                const glm::vec2 p = corner[i], q = corner[(i + 1) % 3];
                if ((p.y <= centre) == (q.y <= centre)) continue;
                const float x = p.x + (centre - p.y) * (q.x - p.x) / (q.y - p.y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
            if (!(left < right)) continue;
            const int a = PixelAt(left), b = PixelAt(right);
            if (b > a) _spans.push_back({y, a, b});
        }
    }
    // The spans now carry the whole shape; leaving the triangles in place would draw it twice.
    _mesh.Vertices.clear();
    _mesh.Indices.clear();
    _mesh.RectColour = colour;
    // Spans that touch or overlap within a row become one, so that no pixel is filled twice.
    std::sort(_spans.begin(), _spans.end(), [](const Span& l, const Span& r) { return l.Row != r.Row ? l.Row < r.Row : l.Left < r.Left; });
    // Sorted by row and left end, spans can be joined in one pass: [2, 5) and [5, 9) become [2,
    // 9). Overlaps left in place would blend twice and show as darker or brighter pixels. The
    // entries stay one row high, as nothing is joined across rows.
    for (std::size_t i = 0; i < _spans.size();) {
        Span run = _spans[i++];
        while (i < _spans.size() && _spans[i].Row == run.Row && _spans[i].Left <= run.Right)
            run.Right = std::max(run.Right, _spans[i++].Right);
        AddRect(run.Left, run.Row, run.Right, run.Row + 1);
    }
    return true;
}

// Cuts the interior into horizontal slabs between mirrored points: one per arc step at the top,
// one for the straight middle, one per arc step at the bottom. first is the index of the top
// middle vertex and the outline must hold 4 * segments + 5 points. With segments 0 just the middle
// slab is left, the plain rectangle.
void Tessellator::RoundedRectInterior(int first, int segments) {
    // The outline: top middle, then the top-right, bottom-right, bottom-left and top-left arcs of
    // segments + 1 points each; a point of a right arc and its mirror on the left share a height.
    const int s = segments;
    const auto topRight = [&](int j) { return first + 1 + j; };
    const auto topLeft = [&](int j) { return first + 4 * s + 4 - j; };
    const auto bottomRight = [&](int j) { return first + s + 2 + j; };
    const auto bottomLeft = [&](int j) { return first + 3 * s + 3 - j; };
    const auto quad = [&](int a, int b, int c, int d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    };
    for (int j = 0; j < s; ++j) quad(topLeft(j), topRight(j), topRight(j + 1), topLeft(j + 1));
    quad(topLeft(s), topRight(s), bottomRight(0), bottomLeft(0));
    for (int j = 0; j < s; ++j) quad(bottomLeft(j), bottomRight(j), bottomRight(j + 1), bottomLeft(j + 1));
}

// Slabs like those above, for an outline with an even number of points. With 12 points, k = 0
// gives the triangle 0, 1, 11 at the top, k = 5 the triangle 7, 5, 6 at the bottom, and the steps
// between them quads.
void Tessellator::CircleInterior(int first, int segments) {
    // Point k starts at the top and runs clockwise; point segments - k is its mirror.
    const int n = segments;
    for (int k = 0; k < n / 2; ++k) {
        // d wraps to 0 for k = 0, where the top point is its own mirror; without the modulo it
        // would name a vertex past the outline.
        const int a = k, b = k + 1, c = n - k - 1, d = (n - k) % n;
        if (a == d) {
            AddTriangle(first + a, first + b, first + c);
        } else if (b == c) {
            AddTriangle(first + d, first + a, first + b);
        } else {
            AddTriangle(first + d, first + a, first + b);
            AddTriangle(first + d, first + b, first + c);
        }
    }
}

int Tessellator::CircleSegments(float radius) {
    constexpr float tolerance = 0.15f;  // largest gap between the true circle and a chord, in pixels
    // Tiny circles, and a NaN radius, take the minimum. Past this test tolerance / radius is below
    // one half, well within the domain of acos.
    if (!(radius > 2 * tolerance)) return 12;
    // Half the angle of a segment whose chord strays from the circle by the tolerance. Radius 10
    // gives acos(0.985), about 0.173, so π / step is about 18.1 and n becomes 19, then 20 as the
    // next multiple of four. RoundedRectOutline takes a quarter of this per corner, and
    // CircleInterior needs it even.
    const float step = std::acos(1.0f - tolerance / radius);
    int n = static_cast<int>(std::ceil(glm::pi<float>() / step));
    n = (n + 3) / 4 * 4;
    return std::clamp(n, 12, 256);
}

// Returns the vertex's index in the whole mesh, so a shape can be appended behind others already
// held. With _snap set, the position is rounded to whole coordinates; the colour and texture
// position stay as passed.
int Tessellator::AddVertex(glm::vec2 p, SDL_Color colour, glm::vec2 uv) {
    if (_snap) p = glm::round(p);
    _mesh.Vertices.push_back({{p.x, p.y}, colour, {uv.x, uv.y}});
    return static_cast<int>(_mesh.Vertices.size()) - 1;
}

void Tessellator::AddTriangle(int a, int b, int c) {
    _mesh.Indices.push_back(a);
    _mesh.Indices.push_back(b);
    _mesh.Indices.push_back(c);
}

// Joins two vertex rows of equal length, point k to point k, with two triangles per step. Three
// points make two quads when open; closed adds a third from the last point back to the first.
void Tessellator::Band(int rowA, int rowB, int count, bool closed) {
    const int quads = closed ? count : count - 1;
    for (int k = 0; k < quads; ++k) {
        const int k1 = (k + 1) % count;
        AddTriangle(rowA + k, rowB + k, rowB + k1);
        AddTriangle(rowA + k, rowB + k1, rowA + k1);
    }
}

// The number of points depends on cornerRadius alone, not on offset. Outlines of one rectangle at
// different offsets therefore match point for point, as Band needs. Radius 10 gives 5 segments per
// corner and 25 points; radius 0 gives one point per corner and 5 in all.
void Tessellator::RoundedRectOutline(const RectF& rect, float cornerRadius, float offset, std::vector<glm::vec2>& out) const {
    out.clear();
    RectF r = rect.Inflated(offset);
    // A rectangle shrunk by more than its size collapses onto its middle line instead of turning
    // inside out.
    if (r.W < 0) r = {r.X + r.W * 0.5f, r.Y, 0, r.H};
    if (r.H < 0) r = {r.X, r.Y + r.H * 0.5f, r.W, 0};
    const int segments = cornerRadius > 0 ? std::max(3, CircleSegments(cornerRadius) / 4) : 0;
    // The radius follows the offset so that the outlines keep an even distance round the corners,
    // and is capped to fit the resized rectangle.
    const float radius = cornerRadius > 0 ? std::min({std::max(0.0f, cornerRadius + offset), r.W * 0.5f, r.H * 0.5f}) : 0.0f;
    const glm::vec2 centres[4] = {{r.Right() - radius, r.Y + radius},
                                  {r.Right() - radius, r.Bottom() - radius},
                                  {r.X + radius, r.Bottom() - radius},
                                  {r.X + radius, r.Y + radius}};
    // The extra start point puts the beginning of the outline at clock angle 0, where
    // FillRectRadial starts its sweep.
    out.push_back({r.X + r.W * 0.5f, r.Y});
    for (int corner = 0; corner < 4; ++corner) {
        // Screen angles: -90° is up; corners go top-right, bottom-right, bottom-left, top-left.
        const float start = glm::radians(-90.0f + 90.0f * static_cast<float>(corner));
        for (int j = 0; j <= segments; ++j) {
            // The 0.5 stands in where the division would be by zero. It has no effect on the
            // result, since without segments the radius is 0 and the point falls on the corner
            // itself.
            const float a = start + glm::half_pi<float>() * (segments ? static_cast<float>(j) / static_cast<float>(segments) : 0.5f);
            out.push_back(centres[corner] + radius * glm::vec2{std::cos(a), std::sin(a)});
        }
    }
}

// Starts at the top and runs clockwise, the order CircleInterior expects. A negative radius
// collapses the points onto the centre but keeps their number, so bands still pair up.
void Tessellator::CircleOutline(glm::vec2 centre, float radius, int segments, std::vector<glm::vec2>& out) const {
    out.clear();
    radius = std::max(0.0f, radius);
    for (int k = 0; k < segments; ++k) {
        const float a = glm::radians(-90.0f) + TwoPi * static_cast<float>(k) / static_cast<float>(segments);
        out.push_back(centre + radius * glm::vec2{std::cos(a), std::sin(a)});
    }
}

// Draws a stroke lying inside the outline at offset 0, its middle line at -half. Thickness 4 with
// feather 0.5 gives the offsets 0.5, -0.5, -3.5 and -4.5: clear, solid, solid, clear. outlineAt
// must fill its vector with the same number of points for each offset, because the rows are joined
// by position.
template <class OutlineAt>
void Tessellator::InnerBand(float thickness, const Rgba& colour, OutlineAt&& outlineAt) {
    const float half = thickness * 0.5f;
    const StrokeProfile profile(half, _feather);
    const float offsets[4] = {-half + profile.Outer, -half + profile.Solid, -half - profile.Solid, -half - profile.Outer};
    const SDL_Color solid = ToSdl(colour, profile.Alpha), clear = ToSdl(colour, 0);
    int rows[4] = {};
    int count = 0;
    const bool feathered = profile.HasFeather();
    for (int row = 0; row < 4; ++row) {
        // Without a feather, Outer equals Solid and the outer rows would repeat the solid ones.
        if (!feathered && (row == 0 || row == 3)) continue;
        outlineAt(offsets[row], _a);
        count = static_cast<int>(_a.size());
        rows[row] = static_cast<int>(_mesh.Vertices.size());
        for (const glm::vec2 p : _a) AddVertex(p, row == 0 || row == 3 ? clear : solid);
    }
    if (feathered) Band(rows[0], rows[1], count, true);
    // A stroke no wider than its feather has no solid part: both solid rows lie on the middle
    // line, and the two ramps alone draw it.
    if (profile.Solid > 0) Band(rows[1], rows[2], count, true);
    if (feathered) Band(rows[2], rows[3], count, true);
}

// The core ends one feather inside the edge and the clear row one feather outside, so alpha is
// about half on the edge itself. An empty rectangle adds nothing.
void Tessellator::FillRect(const RectF& rect, float cornerRadius, const Rgba& colour) {
    if (rect.IsEmpty()) return;
    cornerRadius = std::clamp(cornerRadius, 0.0f, std::min(rect.W, rect.H) * 0.5f);
    if (_feather <= 0) return PixelRows(rect, cornerRadius, nullptr, 0, Unclipped, colour);
    RoundedRectOutline(rect, cornerRadius, -_feather, _a);
    const int count = static_cast<int>(_a.size());
    const SDL_Color solid = ToSdl(colour), clear = ToSdl(colour, 0);
    const int inner = static_cast<int>(_mesh.Vertices.size());
    for (const glm::vec2 p : _a) AddVertex(p, solid);
    // Recovers the segments per corner from the outline's length: 25 points give (25 - 1) / 4 - 1
    // = 5.
    RoundedRectInterior(inner, (count - 1) / 4 - 1);
    RoundedRectOutline(rect, cornerRadius, _feather, _b);
    const int outer = static_cast<int>(_mesh.Vertices.size());
    for (const glm::vec2 p : _b) AddVertex(p, clear);
    Band(inner, outer, count, true);
}

// The stroke lies within rect. Once it is thick enough for opposite sides to meet, the shape is
// filled instead, which avoids an inner outline that has turned inside out.
void Tessellator::StrokeRect(const RectF& rect, float thickness, float cornerRadius, const Rgba& colour) {
    if (rect.IsEmpty() || !(thickness > 0)) return;
    cornerRadius = std::clamp(cornerRadius, 0.0f, std::min(rect.W, rect.H) * 0.5f);
    if (thickness >= std::min(rect.W, rect.H) * 0.5f) {
        FillRect(rect, cornerRadius, colour);
        return;
    }
    if (_feather <= 0) {
        // At least one pixel wide; thinner strokes lose alpha instead.
        const Rgba c = thickness < 1 ? colour.WithAlpha(colour.A * thickness) : colour;
        thickness = std::max(thickness, 1.0f);
        const RectF inner = rect.Inflated(-thickness);
        // The hole's corner radius is smaller by the thickness, so both arcs share a centre and
        // the stroke keeps its width round the corner.
        return PixelRows(rect, cornerRadius, &inner, std::max(0.0f, cornerRadius - thickness), Unclipped, c);
    }
    InnerBand(thickness, colour, [&](float offset, std::vector<glm::vec2>& out) { RoundedRectOutline(rect, cornerRadius, offset, out); });
}

void Tessellator::FillCircle(glm::vec2 centre, float radius, const Rgba& colour) {
    if (!(radius > 0)) return;
    // A square whose corner radius is half its side is a circle, so the row code for rounded
    // rectangles serves here as well.
    if (_feather <= 0)
        return PixelRows({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, radius, nullptr, 0, Unclipped, colour);
    // One count, taken from the nominal radius, serves both outlines; a count worked out from each
    // radius could differ and leave the rows impossible to join.
    const int segments = CircleSegments(radius);
    CircleOutline(centre, radius - _feather, segments, _a);
    const SDL_Color solid = ToSdl(colour), clear = ToSdl(colour, 0);
    const int inner = static_cast<int>(_mesh.Vertices.size());
    for (const glm::vec2 p : _a) AddVertex(p, solid);
    CircleInterior(inner, segments);
    CircleOutline(centre, radius + _feather, segments, _b);
    const int outer = static_cast<int>(_mesh.Vertices.size());
    for (const glm::vec2 p : _b) AddVertex(p, clear);
    Band(inner, outer, segments, true);
}

// radius is the outer edge and the ring grows inwards from it. A thickness reaching the centre
// makes a full disc. In the branch without a feather, thickness 0.5 is drawn one pixel wide at
// half the alpha.
void Tessellator::Ring(glm::vec2 centre, float radius, float thickness, const Rgba& colour) {
    if (!(radius > 0) || !(thickness > 0)) return;
    if (thickness >= radius) {
        FillCircle(centre, radius, colour);
        return;
    }
    if (_feather <= 0) {
        const Rgba c = thickness < 1 ? colour.WithAlpha(colour.A * thickness) : colour;
        thickness = std::max(thickness, 1.0f);
        const float innerRadius = radius - thickness;
        const RectF inner{centre.x - innerRadius, centre.y - innerRadius, 2 * innerRadius, 2 * innerRadius};
        return PixelRows({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, radius, &inner, innerRadius, Unclipped, c);
    }
    const int segments = CircleSegments(radius);
    InnerBand(thickness, colour, [&](float offset, std::vector<glm::vec2>& out) { CircleOutline(centre, radius + offset, segments, out); });
}

// The widths may differ from point to point, so thin parts keep their alpha here; Line asks Strip
// for the fading instead.
void Tessellator::Polyline(std::span<const glm::vec2> points, std::span<const float> widths, std::span<const Rgba> colours) {
    Strip(points, widths, colours, false);
}

// Builds up to four rows of vertices along the path, offset to either side by the local half
// width, and joins them. Lists of unequal length, or fewer than two distinct points, draw nothing.
void Tessellator::Strip(std::span<const glm::vec2> points, std::span<const float> widths, std::span<const Rgba> colours, bool fadeThin) {
    if (points.size() < 2 || widths.size() != points.size() || colours.size() != points.size()) return;
    // Keep the first of each run of repeated points, with its width and colour.
    std::vector<std::size_t>& kept = _kept;
    kept.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Repeated points are left out because a segment of no length has no direction to
        // normalize. Indices are kept rather than points, so widths and colours can still be
        // looked up.
        if (kept.empty() || glm::length(points[i] - points[kept.back()]) > 1e-3f) kept.push_back(i);
    }
    const int n = static_cast<int>(kept.size());
    if (n < 2) return;

    _normals.clear();
    for (int i = 0; i < n; ++i) {
        const auto segmentNormal = [&](int s) {
            const glm::vec2 d = glm::normalize(points[kept[s + 1]] - points[kept[s]]);
            return glm::vec2{-d.y, d.x};
        };
        // The two ends take the normal of their single segment, which cuts the strip off square.
        if (i == 0) {
            _normals.push_back(segmentNormal(0));
        } else if (i == n - 1) {
            _normals.push_back(segmentNormal(n - 2));
        } else {
            const glm::vec2 before = segmentNormal(i - 1), after = segmentNormal(i);
            const glm::vec2 sum = before + after;
            // On a full turn back the normals cancel out and their sum has no direction, so the
            // outgoing segment's normal is used.
            if (glm::length(sum) < 1e-3f) {
                _normals.push_back(after);
            } else {
                // Trails turn sharply at times; a tighter limit keeps the joint from spiking.
                const glm::vec2 u = glm::normalize(sum);
                // Dividing by the cosine of half the turn keeps the width constant through a bend:
                // a right angle gives 1 / 0.707, about 1.41. The floor of 0.5 stops the growth at
                // twice the offset, reached at a turn of 120 degrees; sharper bends come out
                // narrower at the joint.
                _normals.push_back(u / std::max(glm::dot(u, after), 0.5f));
            }
        }
    }

    int rows[4] = {};
    const bool feathered = _feather > 0;
    for (int row = 0; row < 4; ++row) {
        if (!feathered && (row == 0 || row == 3)) continue;
        rows[row] = static_cast<int>(_mesh.Vertices.size());
        for (int i = 0; i < n; ++i) {
            const std::size_t src = kept[i];
            // Worked out per point, so a strip can taper and change colour along its length.
            const StrokeProfile profile(widths[src] * 0.5f, _feather, fadeThin);
            const float offsets[4] = {profile.Outer, profile.Solid, -profile.Solid, -profile.Outer};
            const bool edge = row == 0 || row == 3;
            AddVertex(points[src] + _normals[i] * offsets[row], ToSdl(colours[src], edge ? 0.0f : profile.Alpha));
        }
    }
    // Rows 0-1 and 2-3 are the feathers.
    if (feathered) Band(rows[0], rows[1], n, false);
    Band(rows[1], rows[2], n, false);
    if (feathered) Band(rows[2], rows[3], n, false);
}

// A square cap ends the line at its two points, so a line of no length draws nothing. A round cap
// reaches half the width past them, and a line of no length becomes a dot.
void Tessellator::Line(glm::vec2 a, glm::vec2 b, float width, LineCap cap, const Rgba& colour) {
    if (!(width > 0)) return;
    const float length = glm::length(b - a);
    if (cap == LineCap::Square) {
        if (length <= 1e-3f) return;
        const glm::vec2 points[2] = {a, b};
        const float widths[2] = {width, width};
        const Rgba colours[2] = {colour, colour};
        Strip(points, widths, colours, true);
        return;
    }
    if (length <= 1e-3f) {
        FillCircle(a, width * 0.5f, colour);
        return;
    }
    Rgba c = colour;
    // FillConvex receives an outline and knows nothing of the width, so thin lines are faded here:
    // width 0.5 becomes one pixel at half the alpha.
    if (width < 1) {
        c.A *= width;
        width = 1;
    }
    const float half = width * 0.5f;
    const glm::vec2 d = (b - a) / length;
    const float base = std::atan2(d.y, d.x);
    const int steps = std::max(6, CircleSegments(half) / 2);
    _c.clear();
    for (int end = 0; end < 2; ++end) {
        const glm::vec2 centre = end == 0 ? b : a;
        // The half circle round b runs from -90 to +90 degrees about the line's direction and the
        // one round a from +90 to +270. The sides appear as the jumps between the two arcs, giving
        // one closed convex outline.
        const float start = base - glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(end);
        for (int j = 0; j <= steps; ++j) {
            const float angle = start + glm::pi<float>() * static_cast<float>(j) / static_cast<float>(steps);
            _c.push_back(centre + half * glm::vec2{std::cos(angle), std::sin(angle)});
        }
    }
    FillConvex(_c, c);
}

void Tessellator::FillConvex(std::span<const glm::vec2> points, const Rgba& colour) { FillConvex(points, LinearGradient::Solid(colour)); }

namespace {

// Twice the signed area of a closed outline (0 for one too thin to draw), and whether it turns
// one way only.
float OutlineArea(std::span<const glm::vec2> points, bool& convex) {
    // The area is positive for an outline running clockwise on screen. Multiplying the turn by it
    // makes the test work for either winding, and the tolerance lets points along a straight edge
    // pass as convex.
    const std::size_t n = points.size();
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) area += Cross(points[i], points[(i + 1) % n]);
    convex = true;
    for (std::size_t i = 0; i < n && convex; ++i) {
        const float turn = Cross(points[(i + 1) % n] - points[i], points[(i + 2) % n] - points[(i + 1) % n]);
        convex = turn * area >= -1e-3f * std::abs(area);
    }
    return std::abs(area) < 1e-6f ? 0.0f : area;
}

}  // namespace

// Draws a gradient that runs straight up or down as rows, one colour per band. False means nothing
// was drawn and the caller must use another way; true means done, also when the outline is too
// small to show. The mesh has one RectColour, so band has to take the rectangles away before the
// next colour is set.
bool Tessellator::FillConvexBands(std::span<const glm::vec2> points, const LinearGradient& gradient, const std::function<void()>& band) {
    if (_feather > 0 || gradient.From.x != gradient.To.x || gradient.FromColour == gradient.ToColour) return false;
    Deduplicate(points, _a, true);
    if (_a.size() < 3) return true;
    bool convex = false;
    const float area = OutlineArea(_a, convex);
    if (area == 0.0f) return true;
    // A call per band: worth it only where the triangles' shading costs more (backdrops), not for
    // the many small shapes a frame draws, which go together as triangles.
    if (!convex || std::abs(area) * 0.5f < MinBandedArea) return false;
    int first = 0, end = 0;
    ConvexRowRange(_a, first, end);
    // Each row in the gradient's colour at its centre; rows of one colour go together.
    const auto colourOf = [&](int row) { return ToSdl(gradient.At({gradient.From.x, static_cast<float>(row) + 0.5f})); };
    // Compares the rounded bytes, not the exact colours, so neighbouring rows that would look
    // identical share a band.
    const auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    int bandTop = first;
    SDL_Color colour = colourOf(first);
    // Runs one step past the last row to send the band still open. There next merely repeats
    // colour, so the gradient isn't sampled outside the shape. An empty range skips the loop and
    // band is not called.
    for (int row = first + 1; row <= end; ++row) {
        const SDL_Color next = row < end ? colourOf(row) : colour;
        if (row < end && same(next, colour)) continue;
        ConvexRows(_a, colour, bandTop, row);
        band();
        bandTop = row;
        colour = next;
    }
    return true;
}

// A convex outline of one colour without a feather goes to the row code; the rest become a fan of
// triangles round the middle, with a feather band where it fits. Outlines with fewer than three
// distinct points or hardly any area are ignored.
void Tessellator::FillConvex(std::span<const glm::vec2> points, const LinearGradient& gradient) {
    Deduplicate(points, _a, true);
    const int n = static_cast<int>(_a.size());
    if (n < 3) return;
    // Rows fill the polygon's hull: an outline that turns both ways (callers' star shapes, drawn
    // right by the fan below) keeps its triangles.
    bool convex = false;
    const float area = OutlineArea(_a, convex);
    if (area == 0.0f) return;
    if (_feather <= 0 && convex && gradient.FromColour == gradient.ToColour) return ConvexRows(_a, gradient.FromColour);

    // Outward edge normals, then corner offsets (mitred, limited).
    _normals.clear();
    for (int i = 0; i < n; ++i) {
        // The area's sign tells the winding, and so which perpendicular points outwards.
        // Clockwise, the top edge runs along (1, 0) and gets (0, -1), which is up.
        const glm::vec2 e = glm::normalize(_a[(i + 1) % n] - _a[i]);
        _normals.push_back(area > 0 ? glm::vec2{e.y, -e.x} : glm::vec2{-e.y, e.x});
    }
    _b.clear();
    _d.clear();
    bool featherFits = false;
    for (int i = 0; i < n; ++i) {
        const glm::vec2 before = _normals[(i + n - 1) % n], after = _normals[i];
        const glm::vec2 sum = before + after;
        glm::vec2 miter = after;
        if (glm::length(sum) > 1e-6f) {
            const glm::vec2 u = glm::normalize(sum);
            // Stretches the corner offset so that both adjoining edges move by the full feather.
            // Capped at four times the feather, since the tip of a very sharp corner would
            // otherwise shoot far out.
            miter = u / std::max(glm::dot(u, after), 1.0f / MiterLimit);
        }
        _b.push_back(_a[i] - miter * _feather);
        _d.push_back(_a[i] + miter * _feather);
    }
    // A polygon thinner than the feather would turn inside out; draw it plain instead.
    featherFits = _feather > 0;
    for (int i = 0; i < n && featherFits; ++i) {
        const int j = (i + 1) % n;
        // An inner edge pointing against its original edge means the corners have crossed over.
        // One such edge is enough to give up the feather for the whole polygon.
        featherFits = glm::dot(_b[j] - _b[i], _a[j] - _a[i]) >= -1e-4f;
    }

    // The average of the corners, which lies inside a convex outline, so the fan doesn't overlap
    // itself.
    glm::vec2 centroid{0, 0};
    for (const glm::vec2 p : _a) centroid += p;
    centroid /= static_cast<float>(n);
    const int middle = AddVertex(centroid, ToSdl(gradient.At(centroid)));
    const int inner = static_cast<int>(_mesh.Vertices.size());
    // The gradient is sampled at the vertices and SDL interpolates between them. Without a fitting
    // feather the fan runs out to the true outline and its edge stays hard.
    for (const glm::vec2 p : featherFits ? _b : _a) AddVertex(p, ToSdl(gradient.At(p)));
    for (int k = 0; k < n; ++k) AddTriangle(middle, inner + k, inner + (k + 1) % n);
    if (!featherFits) return;
    const int outer = static_cast<int>(_mesh.Vertices.size());
    for (const glm::vec2 p : _d) AddVertex(p, ToSdl(gradient.At(p), 0));
    Band(inner, outer, n, true);
}

// Fills the left part of the rectangle: X 10, width 200 and amount 0.25 put the edge at 60.
// Amounts of 1 and above fill it whole, and zero, negative or NaN amounts draw nothing.
void Tessellator::FillRectHorizontal(const RectF& rect, float cornerRadius, float amount, const Rgba& colour) {
    if (rect.IsEmpty() || !(amount > 0)) return;
    cornerRadius = std::clamp(cornerRadius, 0.0f, std::min(rect.W, rect.H) * 0.5f);
    if (amount >= 1) {
        FillRect(rect, cornerRadius, colour);
        return;
    }
    // Clip the outline by the vertical line at the fill's edge; a convex shape stays convex.
    const float cut = rect.X + rect.W * amount;
    if (_feather <= 0) return PixelRows(rect, cornerRadius, nullptr, 0, cut, colour);
    // Taken at offset 0, because FillConvex adds the feather itself, on the cut edge too. The
    // outline and its clipped copy stay out of _a, _b and _d, which FillConvex overwrites.
    RoundedRectOutline(rect, cornerRadius, 0, _c);
    std::vector<glm::vec2>& clipped = _clipped;
    clipped.clear();
    for (std::size_t i = 0; i < _c.size(); ++i) {
        const glm::vec2 p = _c[i], q = _c[(i + 1) % _c.size()];
        const bool pIn = p.x <= cut, qIn = q.x <= cut;
        if (pIn) clipped.push_back(p);
        // The ends lie on opposite sides of the cut, so q.x - p.x can't be zero. The crossing is
        // added after p if p is inside, which keeps the points in outline order.
        if (pIn != qIn) {
            const float t = (cut - p.x) / (q.x - p.x);
            clipped.push_back({cut, p.y + (q.y - p.y) * t});
        }
    }
    FillConvex(clipped, colour);
}

// Fills a wedge clockwise from straight up: amount 0.25 sweeps to the right-hand middle and 0.5 to
// the bottom.
void Tessellator::FillRectRadial(const RectF& rect, float cornerRadius, float amount, const Rgba& colour) {
    if (rect.IsEmpty() || !(amount > 0)) return;
    cornerRadius = std::clamp(cornerRadius, 0.0f, std::min(rect.W, rect.H) * 0.5f);
    if (amount >= 1) {
        FillRect(rect, cornerRadius, colour);
        return;
    }
    const float sweep = amount * TwoPi;
    const glm::vec2 centre = rect.Centre();
    // Both outlines start at the top middle (clock angle 0) and run clockwise.
    RoundedRectOutline(rect, cornerRadius, -_feather, _a);
    // Counts the outline points inside the sweep. It starts at 1 because point 0 is the top
    // middle, the start of the wedge, and is part of it whatever the amount.
    std::size_t last = 1;
    while (last < _a.size() && ClockAngle(centre, _a[last]) < sweep) ++last;

    const SDL_Color solid = ToSdl(colour), clear = ToSdl(colour, 0);
    const int middle = AddVertex(centre, solid);
    const int inner = static_cast<int>(_mesh.Vertices.size());
    for (std::size_t k = 0; k < last; ++k) AddVertex(_a[k], solid);
    // Closes the wedge exactly at the sweep's angle, so the edge moves smoothly with amount
    // instead of jumping from one outline point to the next.
    AddVertex(RayHit(_a, centre, sweep), solid);
    const int count = static_cast<int>(last) + 1;
    for (int k = 0; k + 1 < count; ++k) AddTriangle(middle, inner + k, inner + k + 1);
    if (_feather <= 0) return;
    // The feather follows the outer edge only; the two cut edges stay hard.
    RoundedRectOutline(rect, cornerRadius, _feather, _b);
    const int outer = static_cast<int>(_mesh.Vertices.size());
    // Reuses last from the inner outline. Both outlines hold the same number of points in the same
    // order, so the two rows have equal length and pair up in Band.
    for (std::size_t k = 0; k < last; ++k) AddVertex(_b[k], clear);
    AddVertex(RayHit(_b, centre, sweep), clear);
    Band(inner, outer, count, false);
}

// Turns the quad about the middle of dest. source goes straight into the vertices as texture
// coordinates, its corners listed in the same order as those of dest; a different order would
// mirror or twist the picture.
void Tessellator::TexturedQuad(const RectF& dest, float rotationDegrees, const Rgba& tint, const RectF& source) {
    if (dest.IsEmpty()) return;
    const glm::vec2 centre = dest.Centre();
    const glm::vec2 half = dest.Size() * 0.5f;
    const float a = glm::radians(rotationDegrees);
    const float c = std::cos(a), s = std::sin(a);
    const glm::vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    const glm::vec2 uvs[4] = {
        {source.Left(), source.Top()}, {source.Right(), source.Top()}, {source.Right(), source.Bottom()}, {source.Left(), source.Bottom()}};
    const SDL_Color colour = ToSdl(tint);
    const int first = static_cast<int>(_mesh.Vertices.size());
    for (int k = 0; k < 4; ++k) {
        const glm::vec2 p = corners[k];
        // y grows downwards, so a positive angle turns clockwise on screen.
        AddVertex(centre + glm::vec2{p.x * c - p.y * s, p.x * s + p.y * c}, colour, uvs[k]);
    }
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

}  // namespace Engine
