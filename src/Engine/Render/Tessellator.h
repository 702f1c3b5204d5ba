#pragma once
#include "Engine/Render/RenderTypes.h"

#include <SDL.h>
#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

// Triangles ready for SDL_RenderGeometry, or (hard-edged round shapes) whole-pixel rectangles of
// one colour ready for SDL_RenderFillRects: a shape gives one or the other.
struct Mesh {
    std::vector<SDL_Vertex> Vertices;
    std::vector<int> Indices;
    std::vector<SDL_Rect> Rects;
    SDL_Color RectColour{0, 0, 0, 0};

    void Clear() {
        Vertices.clear();
        Indices.clear();
        Rects.clear();
    }
    bool IsEmpty() const { return Indices.empty() && Rects.empty(); }
    int TriangleCount() const { return static_cast<int>(Indices.size() / 3); }
};

// Turns shapes in pixel coordinates into triangles. With soft edges, edges get a one-pixel feather
// (full colour half a pixel inside the edge, transparent half a pixel outside) standing in for
// anti-aliasing. Round shapes are cut into short wide strips (a software rasteriser scans each
// triangle's bounding box, so long thin fan triangles cost many times their area). With hard edges
// rounded rectangles, circles, rings and their outlines become rows of whole pixels (Mesh::Rects),
// which a software renderer fills without blending scratch images. Every call appends to Result();
// the caller clears it between submissions.
class Tessellator {
public:
    const Mesh& Result() const { return _mesh; }
    Mesh& Result() { return _mesh; }
    void Clear() { _mesh.Clear(); }

    // On by default. Off: hard edges, and strokes at least one pixel wide.
    void SetSoftEdges(bool on) { _feather = on ? 0.5f : 0.0f; }
    bool SoftEdges() const { return _feather > 0; }
    // Rounds every vertex to whole pixels (for rasterisers that drop the fraction anyway).
    void SetSnapToPixels(bool on) { _snap = on; }
    // Pixel rows leave out what lies outside this rectangle (the output and its clip); none: all.
    void SetVisibleArea(const std::optional<RectF>& area) { _visible = area; }

    void FillRect(const RectF& rect, float cornerRadius, const Rgba& colour);
    // The stroke lies inside the rectangle: its outer edge is the rectangle's edge.
    void StrokeRect(const RectF& rect, float thickness, float cornerRadius, const Rgba& colour);
    void FillCircle(glm::vec2 centre, float radius, const Rgba& colour);
    // Outer radius `radius`, inner radius `radius - thickness`.
    void Ring(glm::vec2 centre, float radius, float thickness, const Rgba& colour);
    void Line(glm::vec2 a, glm::vec2 b, float width, LineCap cap, const Rgba& colour);
    // One width and one colour per point; both spans are as long as points.
    void Polyline(std::span<const glm::vec2> points, std::span<const float> widths, std::span<const Rgba> colours);
    // A convex polygon, either winding.
    void FillConvex(std::span<const glm::vec2> points, const Rgba& colour);
    // Each vertex takes the gradient's colour at its place (exact for a linear gradient).
    void FillConvex(std::span<const glm::vec2> points, const LinearGradient& gradient);
    // Hard edges, a convex polygon of at least MinBandedArea square pixels and a gradient that
    // changes only down the screen: rows of whole pixels in the colour at each row's centre, one
    // band of a colour at a time, band called after each band's rows are in the result (a software
    // rasteriser fills rows far faster than it shades triangles). False, with nothing added, when
    // that does not apply.
    static constexpr float MinBandedArea = 256.0f * 256.0f;
    bool FillConvexBands(std::span<const glm::vec2> points, const LinearGradient& gradient, const std::function<void()>& band);
    // The part of a rounded rectangle left of rect.X + amount * rect.W.
    void FillRectHorizontal(const RectF& rect, float cornerRadius, float amount, const Rgba& colour);
    // The part of a rounded rectangle swept clockwise from straight up, around its centre, by amount * 360°.
    void FillRectRadial(const RectF& rect, float cornerRadius, float amount, const Rgba& colour);
    // A textured quad over dest (texture coordinates 0..1), turned clockwise about its centre.
    // source: the part of the texture shown, in texture coordinates (0..1).
    void TexturedQuad(const RectF& dest, float rotationDegrees, const Rgba& tint, const RectF& source = {0, 0, 1, 1});

    // Hard edges: what Result() holds, when it is triangles of one colour (a line, a stroke), becomes
    // the whole-pixel rows of their union (pixel centres inside any of them), so that a software
    // renderer fills rows rather than rasterising triangle after triangle. False, and nothing
    // changes, for rows already, an empty mesh, or triangles of several colours.
    bool TrianglesToRows();

    // Segments of a full circle of this radius, fine enough to look round.
    static int CircleSegments(float radius);

private:
    // Whole-pixel rows (pixel centres inside) of the rounded rectangle outer less the rounded
    // rectangle inner (when given), left of clipRight; colour goes to Mesh::RectColour.
    void PixelRows(const RectF& outer, float outerRadius, const RectF* inner, float innerRadius, float clipRight, const Rgba& colour);
    // Cut to the visible area's columns.
    void AddRect(int left, int top, int right, int bottom);
    // Narrows a range of pixel rows to the visible area's.
    void VisibleRows(int& first, int& end) const;
    // Whole-pixel rows of a convex polygon (pixel centres inside), one colour: all of its visible
    // rows, or those from first up to end.
    void ConvexRows(std::span<const glm::vec2> points, const Rgba& colour);
    void ConvexRows(std::span<const glm::vec2> points, SDL_Color colour, int first, int end);
    void ConvexRowRange(std::span<const glm::vec2> points, int& first, int& end) const;
    // Short wide strips between the mirrored halves of a closed outline already in the mesh at first.
    void RoundedRectInterior(int first, int segments);
    void CircleInterior(int first, int segments);
    int AddVertex(glm::vec2 p, SDL_Color colour, glm::vec2 uv = {0, 0});
    void AddTriangle(int a, int b, int c);
    void Strip(std::span<const glm::vec2> points, std::span<const float> widths, std::span<const Rgba> colours, bool fadeThin);
    // Quads between two closed (or open) rows of vertices with the same length.
    void Band(int rowA, int rowB, int count, bool closed);
    // Appends a closed rounded-rectangle outline grown by offset (shrunk when negative), clockwise on
    // screen from the middle of the top edge; the point count depends only on cornerRadius.
    void RoundedRectOutline(const RectF& rect, float cornerRadius, float offset, std::vector<glm::vec2>& out) const;
    void CircleOutline(glm::vec2 centre, float radius, int segments, std::vector<glm::vec2>& out) const;
    // A closed band of a given thickness just inside the outline family `outline(offset)`.
    template <class OutlineAt>
    void InnerBand(float thickness, const Rgba& colour, OutlineAt&& outlineAt);

    Mesh _mesh;
    float _feather = 0.5f;
    bool _snap = false;
    std::optional<RectF> _visible;
    // Scratch space kept between calls so steady frames do not allocate.
    std::vector<glm::vec2> _a, _b, _c, _d, _normals, _clipped;
    std::vector<std::size_t> _kept;
    struct Span {
        int Row, Left, Right;
    };
    std::vector<Span> _spans;
};

}  // namespace Engine
