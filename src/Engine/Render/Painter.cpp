/*
 * Turns shapes given in local units into pixel coordinates and filtered colours, then hands them
 * to the renderer. Shape calls meet in ToScreen for position and Filter for colour; gradients,
 * stretched circles and turned rectangles become point lists that end in Polygon. Repeated art
 * takes another path: PlaceStill works out a picture's key and box, BeginStill and BeginFlashOver
 * decide between copying and painting, and IntoPicture redirects a copy of the painter into the
 * picture. A picture opened this way must be closed with EndStill on the same copy once the art is
 * drawn.
 */
#include "Engine/Render/Painter.h"

#include "Engine/Render/Tessellator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace Engine {

namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;

// Room on the stack for the points of any circle the tessellator would cut (256 at most), so
// that drawing a shape does not allocate; longer lists go to the heap.
constexpr std::size_t InlinePoints = 256;

// Holds count values in the object itself up to 256, or in a vector beyond that; an empty _heap is
// the sign that the inline array is in use. The span from Points looks into this object, so it
// must not outlive it.
template <class T>
class InlineBuffer {
public:
    explicit InlineBuffer(std::size_t count, const T& fill = T{}) : _count(count) {
        // Must come before the fill, because Data picks its storage by whether _heap is empty: 256
        // values stay inline, 257 go to the heap.
        if (count > InlinePoints) _heap.resize(count);
        std::fill(Data(), Data() + count, fill);
    }
    T* Data() { return _heap.empty() ? _inline.data() : _heap.data(); }
    std::span<const T> Points() const { return {_heap.empty() ? _inline.data() : _heap.data(), _count}; }

private:
    std::array<T, InlinePoints> _inline;
    std::vector<T> _heap;
    std::size_t _count;
};
using PointBuffer = InlineBuffer<glm::vec2>;

// Sine goes to x and cosine to y, so angle 0 points straight up and growing angles run clockwise
// with y up. Four sides with radii (1, 1) give (0, 1), (1, 0), (0, -1), (-1, 0). The caller
// provides room for sides points; zero or fewer writes nothing.
void RegularPolygonInto(glm::vec2 centre, glm::vec2 radii, int sides, float startDegrees, glm::vec2* out) {
    for (int i = 0; i < sides; ++i) {
        const float a = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * DegToRad;
        out[i] = centre + glm::vec2(std::sin(a) * radii.x, std::cos(a) * radii.y);
    }
}

// The points of RoundedRectPoints, written to out (room for 4 * (segments + 1)); returns how many.
std::size_t RoundedRectInto(glm::vec2 centre, glm::vec2 size, float cornerRadius, int cornerSegments, glm::vec2* out) {
    const glm::vec2 half = glm::abs(size) * 0.5f;
    // The radius cannot pass half the shorter side, or the corner centres would cross over. Size
    // (10, 4) with radius 3 gives half (5, 2), r = 2 and corner centres at x = ±3, y = 0.
    const float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    if (r <= 0) {
        out[0] = centre + glm::vec2(-half.x, half.y);
        out[1] = centre + half;
        out[2] = centre + glm::vec2(half.x, -half.y);
        out[3] = centre - half;
        return 4;
    }
    const glm::vec2 inner = half - glm::vec2(r);
    // Corners clockwise from the top right, each swept from its first edge to the next.
    const glm::vec2 corners[4] = {{inner.x, inner.y}, {inner.x, -inner.y}, {-inner.x, -inner.y}, {-inner.x, inner.y}};
    const int segments = std::max(cornerSegments, 1);
    std::size_t n = 0;
    for (int k = 0; k < 4; ++k) {
        // Both ends of the quarter turn are included, hence segments + 1 points per corner; the
        // straight edges are simply the gaps between one corner's last point and the next one's
        // first.
        for (int i = 0; i <= segments; ++i) {
            const float a = (90.0f * static_cast<float>(k) + 90.0f * static_cast<float>(i) / static_cast<float>(segments)) * DegToRad;
            out[n++] = centre + corners[k] + glm::vec2(std::sin(a), std::cos(a)) * r;
        }
    }
    return n;
}

constexpr int RoundedRectSegments = 6;
// Six segments make 4 * 7 = 28 points, which also covers the 4 points of a rectangle with sharp
// corners.
constexpr std::size_t RoundedRectPointCount = 4 * static_cast<std::size_t>(RoundedRectSegments + 1);

}  // namespace

Painter::Painter(IRenderer& renderer, glm::vec2 originPx, float pixelsPerUnit, float rotationDegrees)
    : _renderer(&renderer), _origin(originPx), _ppu(pixelsPerUnit), _rotation(rotationDegrees) {}

// The child starts as a full copy, so it also inherits the stretch and the in-picture state; a
// still part drawn through a child inside a picture is therefore still recognised as nested.
Painter Painter::Child(glm::vec2 offset, float scale, float rotationDegrees) const {
    Painter child = *this;
    child._origin = ToScreen(offset);
    child._ppu = _ppu * scale;
    // Subtracted because the argument counts counter-clockwise while _rotation counts clockwise.
    child._rotation = _rotation - rotationDegrees;
    return child;
}

// Stretch and scale come first, then the turn, then the origin. With origin (100, 100) and 10
// pixels per unit, local (1, 2) becomes the offset (10, -20) and lands at (110, 80); turned by 90
// degrees the offset is (20, 10), landing at (120, 110). The minus on y changes y up into the
// screen's y down, which also makes a positive angle turn clockwise.
glm::vec2 Painter::ToScreen(glm::vec2 local) const {
    const glm::vec2 s{local.x * _stretch.x * _ppu, -local.y * _stretch.y * _ppu};
    if (_rotation == 0) return _origin + s;
    const float a = _rotation * DegToRad, c = std::cos(a), n = std::sin(a);
    return _origin + glm::vec2(c * s.x - n * s.y, n * s.x + c * s.y);
}

namespace {

std::uint64_t Mix(std::uint64_t hash, std::int64_t value) {
    // 64-bit FNV-1a over the value's bytes.
    auto v = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        hash ^= (v >> (8 * i)) & 0xFF;
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

}  // namespace

// Gives the same answer for the same painter state, key and radius, which lets BeginFlashOver find
// the box that BeginStill used. The radius enters the hash only through the reach in pixels, so
// one key should go with one radius.
std::optional<Painter::StillPlace> Painter::PlaceStill(std::uint64_t key, float radius) const {
    const glm::vec2 scale = glm::abs(_stretch) * _ppu;  // pixels per local unit along each axis
    const glm::vec2 reach = scale * radius;
    // Written as !(radius > 0) so that NaN is refused along with zero and negatives. The finite
    // checks also keep the roundings and integer casts below from meeting NaN or infinity.
    if (!std::isfinite(reach.x) || !std::isfinite(reach.y) || !std::isfinite(_rotation) || !(radius > 0) || reach.x < 1 || reach.y < 1) {
        return std::nullopt;
    }
    // The picture's reach goes in steps of a few pixels, so that a unit breathing in and out shares a
    // handful of pictures; a turn goes to the nearest degree (the camera's slight sway shares one).
    // Either is off by under a pixel and a half at the rim.
    constexpr float Step = 3;
    // A reach of 40 pixels becomes 13 steps, 39; a reach of 1 would round to no steps and is
    // lifted to one, 3.
    const glm::vec2 kept = glm::max(glm::round(reach / Step), glm::vec2(1)) * Step;
    const float turn = std::round(_rotation);
    // Turns that differ by full circles share a key: 370 and 10 both give 10, and 270 gives -90.
    const float wrapped = std::remainder(turn, 360.0f);
    std::uint64_t full = Mix(0xCBF29CE484222325ULL, static_cast<std::int64_t>(key));
    full = Mix(full, static_cast<std::int64_t>(kept.x));
    full = Mix(full, static_cast<std::int64_t>(kept.y));
    // The reach is absolute, so mirrored art needs these bits to get a picture different from the
    // unmirrored one.
    full = Mix(full, (_stretch.x < 0 ? 1 : 0) + (_stretch.y < 0 ? 2 : 0));
    full = Mix(full, static_cast<std::int64_t>(wrapped));
    // Turned, the art stays inside the circle of its longer reach.
    const glm::ivec2 half = wrapped == 0 ? glm::ivec2(kept) : glm::ivec2(static_cast<int>(std::max(kept.x, kept.y)));
    // Leaves one pixel of margin on each side: a reach of (39, 12) gives 80 by 26 unturned and 80
    // by 80 turned. The size is always even, so size / 2 is exact and the origin sits at the same
    // whole-pixel offset here and in IntoPicture.
    const glm::ivec2 size = 2 * half + glm::ivec2(2);
    const glm::ivec2 topLeft = glm::ivec2(static_cast<int>(std::lround(_origin.x)), static_cast<int>(std::lround(_origin.y))) - size / 2;
    return StillPlace{full, size, topLeft, kept, turn};
}

// Rebuilds the frame from the rounded reach and turn, not the painter's exact ones, so the painted
// art matches what the key describes. The fade is left to the copy, so alpha is reset to 1 to
// avoid applying it twice.
void Painter::IntoPicture(Painter& into, const StillPlace& place, glm::vec2 corner, float radius, float copyAlpha) const {
    const glm::vec2 keptScale = place.Reach / radius;
    into._origin = corner + glm::vec2(place.Size / 2);
    into._ppu = keptScale.x;
    // The x scale now sits in _ppu, leaving only signs and the ratio of the axes here. Reach (39,
    // 21) with radius 1 gives _ppu 39 and a y stretch of 21 / 39, about 0.54.
    into._stretch = {_stretch.x < 0 ? -1.0f : 1.0f, (_stretch.y < 0 ? -1.0f : 1.0f) * keptScale.y / keptScale.x};
    into._rotation = place.Turn;
    into._alpha = 1;
    into._inPicture = true;
    into._pictureTopLeft = place.TopLeft;
    into._copyAlpha = copyAlpha;
}

// When it returns true without a corner, into is still an ordinary copy of this painter: the art
// goes straight to the frame with flash and alpha applied by Filter, and EndStill has nothing to
// close.
bool Painter::BeginStill(std::uint64_t key, float radius, Painter& into) const {
    into._flashOver = false;
    if (_inPicture || !(_alpha > 0)) return true;
    const std::optional<StillPlace> place = PlaceStill(key, radius);
    if (!place) return true;
    const bool flashed = _flashAmount > 0;
    std::optional<glm::vec2> corner;
    if (_alpha < 1) {
        // Drawn translucent shape by shape, fading art would show its inner shapes through one another
        // (and cost a software rasteriser dearly): it goes opaque through a picture of its own.
        corner = _renderer->BeginFramePicture(place->Size);
        if (!corner) return true;
        // The flash amount stays in into, so it is painted into this one-frame picture and no
        // silhouette has to follow.
        IntoPicture(into, *place, *corner, radius, std::min(_alpha, 1.0f));
        return true;
    }
    switch (_renderer->DrawPicture(place->Key, place->Size, place->TopLeft)) {
        case IRenderer::PictureUse::Copied: into._flashOver = flashed; return false;
        case IRenderer::PictureUse::Paint: corner = _renderer->BeginPicture(place->Key, place->Size); break;
        case IRenderer::PictureUse::Direct: break;
    }
    if (!corner) return true;
    IntoPicture(into, *place, *corner, radius, 1);
    // The picture is the art itself; a flash goes over it.
    into._flashAmount = 0;
    into._flashOver = flashed;
    return true;
}

bool Painter::BeginFlashOver(std::uint64_t key, float radius, Painter& over) const {
    const std::optional<StillPlace> place = PlaceStill(key, radius);
    if (!place) return false;
    const float strength = std::min(_flashAmount, 1.0f);
    const auto byte = [](float v) { return static_cast<std::int64_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const Rgba& c = _flashColour;
    // The extra mixing step separates the silhouette's key from the art's own. Colour (1, 0.5, 0)
    // packs as bytes 255, 128, 0. The strength stays out of the key and goes to the copy instead,
    // so a fading flash can reuse one silhouette.
    const std::uint64_t silhouette = Mix(Mix(place->Key, 0x51), byte(c.R) << 16 | byte(c.G) << 8 | byte(c.B));
    std::optional<glm::vec2> corner;
    switch (_renderer->DrawPicture(silhouette, place->Size, place->TopLeft, strength)) {
        case IRenderer::PictureUse::Copied: return false;
        case IRenderer::PictureUse::Paint: corner = _renderer->BeginPicture(silhouette, place->Size); break;
        // A silhouette that is not kept still needs a picture: overlapping translucent shapes
        // would add up, while one copy at the given strength stays even.
        case IRenderer::PictureUse::Direct: corner = _renderer->BeginFramePicture(place->Size); break;
    }
    if (!corner) return false;
    IntoPicture(over, *place, *corner, radius, strength);
    // Full flash turns the shapes' colours into the flash colour while keeping their own alpha.
    over._flashAmount = 1;
    return true;
}

void Painter::EndStill(const Painter& into) const {
    // Only the outermost still part closes the picture. A nested one has _inPicture set in both
    // painters, so the picture stays open for the rest of the surrounding art.
    if (into._inPicture && !_inPicture) _renderer->EndPicture(into._pictureTopLeft, into._copyAlpha);
}

Rgba Painter::Filter(const Rgba& colour) const {
    Rgba out = _flashAmount > 0 ? Rgba::Lerp(colour, _flashColour.WithAlpha(colour.A), std::min(_flashAmount, 1.0f)) : colour;
    // The flash colour's own alpha has no effect; a colour with alpha 0.8 under a painter alpha of
    // 0.5 comes out at 0.4, flashed or not.
    out.A = colour.A * _alpha;
    return out;
}

int Painter::SegmentsFor(float localRadius) const { return Tessellator::CircleSegments(std::abs(localRadius * _ppu)); }

// Top and bottom are measured in local y before the turn, so the gradient turns with the shape.
// Taking x = 0 for both ends is enough, since points of equal local y lie across the gradient's
// direction.
LinearGradient Painter::ScreenGradient(std::span<const glm::vec2> points, const Fill& fill) const {
    if (fill.Top == fill.Bottom || points.empty()) return LinearGradient::Solid(Filter(fill.Top));
    float top = points.front().y, bottom = points.front().y;
    for (const glm::vec2 p : points) {
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
    }
    return {ToScreen({0, top}), ToScreen({0, bottom}), Filter(fill.Top), Filter(fill.Bottom)};
}

void Painter::Polygon(std::span<const glm::vec2> points, const Fill& fill) const {
    if (points.size() < 3) return;
    PointBuffer screen(points.size());
    glm::vec2* out = screen.Data();
    for (std::size_t i = 0; i < points.size(); ++i) out[i] = ToScreen(points[i]);
    _renderer->FillPolygon(screen.Points(), ScreenGradient(points, fill));
}

void Painter::StrokePolygon(std::span<const glm::vec2> points, float width, const Rgba& colour) const {
    const std::size_t n = points.size();
    if (n < 2) return;
    const Rgba c = Filter(colour);
    // The modulo joins the last point back to the first; edges are separate lines, so their round
    // caps fill the joints.
    for (std::size_t i = 0; i < n; ++i)
        _renderer->Line(ToScreen(points[i]), ToScreen(points[(i + 1) % n]), width * _ppu, c, LineCap::Round);
}

void Painter::Circle(glm::vec2 centre, float radius, const Fill& fill) const {
    // A turn does not change a plain circle, so only a gradient or a stretch calls for the
    // polygon.
    if (fill.Top == fill.Bottom && _stretch == glm::vec2(1, 1)) {
        _renderer->FillCircle(ToScreen(centre), radius * _ppu, Filter(fill.Top));
        return;
    }
    Ellipse(centre, {radius, radius}, fill);
}

void Painter::Ellipse(glm::vec2 centre, glm::vec2 radii, const Fill& fill) const {
    const int sides = std::max(SegmentsFor(std::max(radii.x, radii.y)), 8);
    PointBuffer points(static_cast<std::size_t>(sides));
    RegularPolygonInto(centre, radii, sides, 0, points.Data());
    Polygon(points.Points(), fill);
}

void Painter::Ring(glm::vec2 centre, float radius, float thickness, const Rgba& colour) const {
    _renderer->Ring(ToScreen(centre), radius * _ppu, thickness * _ppu, Filter(colour));
}

void Painter::RoundedRect(glm::vec2 centre, glm::vec2 size, float cornerRadius, const Fill& fill) const {
    // FillRect is given no angle, so a turned rectangle has to go through points, as do gradients
    // and stretched frames.
    if (_rotation == 0 && fill.Top == fill.Bottom && _stretch == glm::vec2(1, 1)) {
        const glm::vec2 topLeft = ToScreen(centre + glm::vec2(-size.x, size.y) * 0.5f);
        _renderer->FillRect({topLeft.x, topLeft.y, size.x * _ppu, size.y * _ppu}, Filter(fill.Top), cornerRadius * _ppu);
        return;
    }
    std::array<glm::vec2, RoundedRectPointCount> points;
    const std::size_t count = RoundedRectInto(centre, size, cornerRadius, RoundedRectSegments, points.data());
    Polygon(std::span<const glm::vec2>(points.data(), count), fill);
}

void Painter::Line(glm::vec2 a, glm::vec2 b, float width, const Rgba& colour, LineCap cap) const {
    _renderer->Line(ToScreen(a), ToScreen(b), width * _ppu, Filter(colour), cap);
}

// Cuts the path into runs at sharp corners and sends them as polylines, with a disc at those
// corners and at both ends. A single point draws just one disc.
void Painter::Stroke(std::span<const glm::vec2> points, float width, const Rgba& colour) const {
    if (points.empty()) return;
    const Rgba c = Filter(colour);
    const float w = width * _ppu;
    PointBuffer screen(points.size());
    glm::vec2* run = screen.Data();
    std::size_t first = 0;  // where the current run begins in run
    const InlineBuffer<float> widths(points.size(), w);
    const InlineBuffer<Rgba> colours(points.size(), c);
    auto flush = [&](std::size_t end) {
        const std::size_t n = end - first;
        // The entries of widths and colours are all equal, so the first n serve a run that starts
        // anywhere.
        if (n >= 2) _renderer->Polyline(std::span<const glm::vec2>(run + first, n), widths.Points().first(n), colours.Points().first(n));
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        run[i] = ToScreen(points[i]);
        if (i == 0 || i + 1 == points.size()) continue;
        // A sharp corner would grow a long mitre: end the run there and round the joint instead.
        const glm::vec2 in = points[i] - points[i - 1], out = points[i + 1] - points[i];
        const float lengths = glm::length(in) * glm::length(out);
        // The dot product over the lengths is the cosine of the bend, so turns beyond about 53
        // degrees are cut: (1, 0) then (0, 1) gives 0 and splits, (1, 0) then (1, 0.5) gives about
        // 0.89 and goes on. Repeated points have length 0 and never split.
        if (lengths > 0 && glm::dot(in, out) < 0.6f * lengths) {
            // The corner belongs to both runs: with five points and a cut at index 2, the runs are
            // 0 to 2 and 2 to 4.
            flush(i + 1);
            _renderer->FillCircle(run[i], w * 0.5f, c);
            first = i;
        }
    }
    flush(points.size());
    _renderer->FillCircle(ToScreen(points.front()), w * 0.5f, c);
    if (points.size() >= 2) _renderer->FillCircle(ToScreen(points.back()), w * 0.5f, c);
}

void Painter::Text(std::string_view utf8, glm::vec2 centre, float size, const Rgba& colour, bool bold) const {
    const glm::vec2 c = ToScreen(centre);
    const float px = size * _ppu;
    // The box is eight text heights wide and two tall, centred on the point; a height of 20 pixels
    // gives 160 by 40.
    _renderer->DrawText(utf8, px, {c.x - px * 4, c.y - px, px * 8, px * 2}, Filter(colour), HAlign::Centre, VAlign::Middle, bold);
}

std::vector<glm::vec2> Painter::RegularPolygon(glm::vec2 centre, glm::vec2 radii, int sides, float startDegrees) {
    std::vector<glm::vec2> points(static_cast<std::size_t>(std::max(sides, 0)));
    RegularPolygonInto(centre, radii, sides, startDegrees, points.data());
    return points;
}

std::vector<glm::vec2> Painter::EllipsePoints(glm::vec2 centre, glm::vec2 radii, int segments) {
    return RegularPolygon(centre, radii, std::max(segments, 8));
}

std::vector<glm::vec2> Painter::RoundedRectPoints(glm::vec2 centre, glm::vec2 size, float cornerRadius, int cornerSegments) {
    // Sized for rounded corners with the same lower limit of one segment that RoundedRectInto
    // applies, then cut to the count written, which is 4 when the corners are sharp.
    std::vector<glm::vec2> points(4 * static_cast<std::size_t>(std::max(cornerSegments, 1) + 1));
    points.resize(RoundedRectInto(centre, size, cornerRadius, cornerSegments, points.data()));
    return points;
}

}  // namespace Engine
