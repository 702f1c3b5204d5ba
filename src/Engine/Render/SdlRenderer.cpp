/*
 * Turns calls for shapes, textures, text and pictures into SDL_Renderer draws, merging
 * neighbouring ones that can share a call. A drawing method checks its numbers, lets the
 * tessellator build a mesh and passes it to Submit, which adds it to the held batch or sends that
 * batch out first through FlushDraws. Begin only notes the clear colour and the first flush
 * carries it out, so code that changes the clip, the target or a texture in use has to flush
 * beforehand. Render targets nest as a stack that also saves the clip state of the level outside.
 * Pictures are painted into an atlas target through that same stack and copied from there into the
 * frame.
 */
#include "Engine/Render/SdlRenderer.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// With both sides limited to this, the largest area is 16384 × 16384 = 268,435,456, which fits an
// int; the area products in FindOpaqueArea and WorthSplitting rely on that.
constexpr int MaxTextureSide = 16384;
constexpr int MaxFontPx = 512;

// The overloads below all come down to this one: a single NaN or infinity in a point, rectangle,
// colour or list makes the whole value non-finite.
bool Finite(float v) { return std::isfinite(v); }
bool Finite(glm::vec2 p) { return Finite(p.x) && Finite(p.y); }
bool Finite(const RectF& r) { return Finite(r.X) && Finite(r.Y) && Finite(r.W) && Finite(r.H); }
bool Finite(const Rgba& c) { return Finite(c.R) && Finite(c.G) && Finite(c.B) && Finite(c.A); }
bool Finite(std::span<const glm::vec2> points) {
    return std::all_of(points.begin(), points.end(), [](glm::vec2 p) { return Finite(p); });
}

// Clamping before rounding keeps 1.2 at 255 instead of wrapping round in the byte; 0.5 becomes
// 127.5 and rounds up to 128. A NaN would pass through the clamp, so colours are tested with
// Finite before they get here.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// SDL_BLENDMODE_NONE copies the source with its alpha, which is what Opaque promises. Normal takes
// the default branch.
SDL_BlendMode ToSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
        default: return SDL_BLENDMODE_BLEND;
    }
}

// Font sizes are whole pixels; 0 means nothing can be drawn.
int FontPixels(float fontSizePx) {
    // A NaN compares false with everything and would slip past the "<= 0" test alone, so
    // finiteness is asked first.
    if (!Finite(fontSizePx) || fontSizePx <= 0) return 0;
    // Clamping to 1 before rounding means a positive size never turns into the 0 that stands for
    // "nothing": 0.3 gives 1, 14.5 gives 15 and 900 gives 512.
    return static_cast<int>(std::lround(std::clamp(fontSizePx, 1.0f, static_cast<float>(MaxFontPx))));
}

// A clip edge in whole pixels, kept well inside int range.
int PixelEdge(float v) { return static_cast<int>(std::lround(std::clamp(v, -1e7f, 1e7f))); }

// Has to agree with ForEachLine on what a line is: "a\nb" has 2, "a\n" also has 2 (the last one
// empty), and an empty text counts as 1.
int LineCount(std::string_view text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Calls each(index, line) for every line, without its newline. "a\n\nb" gives (0, "a"), (1, ""),
// (2, "b"). The lines are views into text, so they live no longer than it does.
template <class Each>
void ForEachLine(std::string_view text, Each&& each) {
    std::size_t start = 0, index = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // The last line has no newline after it; npos as the length then means "up to the end".
        each(index++, text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // Tested after the call, so the last line is still delivered.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

}  // namespace

void SdlRenderer::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void SdlRenderer::RendererDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }

// Takes over both pointers. The renderer must not be null, as the text cache is given a reference
// to it at once; target may be null, as it is for a window.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, const RendererSettings& settings)
    : _target(target),
      _renderer(renderer),
      _text(*renderer, TextCache::ResolveFontDirectory(settings.FontDirectory), settings.TextCacheCapacity),
      _pictures(settings.PictureAtlasSide) {
    // SDL's software rasteriser drops the fraction of every vertex position: a half-pixel feather
    // would smear and shift edges, so it gets hard edges on whole pixels instead.
    SDL_RendererInfo info{};
    // If the query fails, the renderer is treated as an accelerated one and keeps soft edges.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        _tessellator.SetSoftEdges(false);
        _software = true;
        _tessellator.SetSnapToPixels(true);
    }
}

// The body runs before the members are destroyed, so the SDL renderer still exists while its
// textures are released one by one. An opaque copy has no id of its own and is reachable only
// through its entry.
SdlRenderer::~SdlRenderer() {
    for (auto& [id, entry] : _textures) {
        if (entry.OpaqueCopy) SDL_DestroyTexture(entry.OpaqueCopy);
        SDL_DestroyTexture(entry.Texture);
    }
}

// Frame

void SdlRenderer::Begin(const Rgba& clear) {
    // The oldest entry remembers the target that was current before any was opened, so restoring
    // its Previous unwinds the whole nest in one step. The saved clips can go with it, as the clip
    // is reset below anyway.
    if (!_openTargets.empty()) {
        WarnOnce("A frame began with a render target still open; it was closed");
        SDL_SetRenderTarget(_renderer.get(), _openTargets.front().Previous);
        _openTargets.clear();
    }
    // Leftover draws go out before the counters are zeroed, so they do not count as work of the
    // new frame.
    FlushDraws();
    _stats = {};
    // The last frame can be reused only if there was one, the back end keeps its pixels, and the
    // target generation has not moved since the previous Begin. The comparison has to come before
    // the next line overwrites the remembered generation.
    _previousFrameThere = _frameNumber > 0 && FramePersists() && _targetGeneration == _generationAtBegin;
    _generationAtBegin = _targetGeneration;
    ++_frameNumber;
    _pictures.BeginFrame();
    _picturePlace.reset();
    _paintingPicture = false;
    _clip.reset();
    _clipStack.clear();
    ApplyClip();
    // Set last: ApplyClip above flushes, and a clear noted before it would be carried out at once.
    // Left pending, it can still be cancelled by KeepPreviousFrame or by a picture that covers the
    // frame.
    _pendingClear = Finite(clear) ? clear : Rgba::Black;
}

// Lets a frame start from the pixels of the last one instead of the clear colour. It works only
// between Begin and the first drawing: as soon as a shape is held, a target is open or the clear
// has been carried out, the answer is false and nothing changes.
bool SdlRenderer::KeepPreviousFrame() {
    if (!_pendingClear || !_previousFrameThere || _batch.Holds != Batch::Kind::None || !_openTargets.empty()) return false;
    _pendingClear.reset();
    return true;
}

// The clip dropped here belongs to the target outside; BeginTarget has stored it in _openTargets
// before calling. Without the reset, drawing in the new target would be cut by a rectangle meant
// for another surface.
void SdlRenderer::ClearUnclipped(const Rgba& colour) {
    FlushDraws();
    _clip.reset();
    _clipStack.clear();
    ApplyClip();
    SDL_SetRenderDrawColor(_renderer.get(), ToByte(colour.R), ToByte(colour.G), ToByte(colour.B), ToByte(colour.A));
    SDL_RenderClear(_renderer.get());
}

// The flush also carries out a clear that is still pending, so a frame without any drawing shows
// the clear colour.
void SdlRenderer::End() {
    FlushDraws();
    SDL_RenderPresent(_renderer.get());
}

// The innermost open target decides the size, which is why _openTargets must be up to date before
// ApplyClip runs.
glm::ivec2 SdlRenderer::OutputSize() const { return _openTargets.empty() ? FrameSize() : _openTargets.back().Size; }

glm::ivec2 SdlRenderer::FrameSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
    return {w, h};
}

namespace {

// Blending an opaque colour gives the colour itself; saying so spares SDL's software rasteriser a
// scratch image per blended triangle.
bool AllOpaque(const Mesh& mesh) {
    // Alpha is interpolated between vertices, so a single one below 255, as at a fading edge,
    // makes part of the mesh translucent and calls for blending.
    return std::all_of(mesh.Vertices.begin(), mesh.Vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
}

}  // namespace

namespace {

// One upright quad that reaches over every edge of an output of the size.
bool CoversOutput(const Mesh& mesh, glm::ivec2 size) {
    // Four vertices and six indices are one quad made of two triangles; anything else is turned
    // down without looking further.
    if (mesh.Vertices.size() != 4 || mesh.Indices.size() != 6) return false;
    float left = mesh.Vertices[0].position.x, right = left, top = mesh.Vertices[0].position.y, bottom = top;
    for (const SDL_Vertex& v : mesh.Vertices) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    // Comparing floats exactly works here because the four bounds are copies of vertex positions,
    // not computed values. A quad turned by 45 degrees has corners off the bounds and fails.
    const bool upright = std::all_of(mesh.Vertices.begin(), mesh.Vertices.end(), [&](const SDL_Vertex& v) {
        return (v.position.x == left || v.position.x == right) && (v.position.y == top || v.position.y == bottom);
    });
    // On a 1280×720 output a quad from (-5, 0) to (1285, 720) covers everything; one that starts
    // at x = 0.5 does not.
    return upright && left <= 0 && top <= 0 && right >= static_cast<float>(size.x) && bottom >= static_cast<float>(size.y);
}

}  // namespace

// Moves the tessellator's mesh into the batch, flushing first if the two cannot share one SDL
// call. Only the latest batch can be joined, which keeps the drawing order. The tessellator is
// left empty on every way out, so the next shape does not inherit triangles.
void SdlRenderer::Submit(SDL_Texture* texture, BlendMode blend) {
    Mesh& mesh = _tessellator.Result();
    // With an empty clip SDL still has the rectangle set before it (see ApplyClip), so the shape
    // has to be dropped here or it would show up in the old area.
    if (mesh.IsEmpty() || _clipEmpty) {
        _tessellator.Clear();
        return;
    }
    // A picture copied over the whole frame (a backdrop) replaces every pixel: the frame's clear,
    // a whole-frame fill of its own, is not needed.
    if (_pendingClear && texture && blend == BlendMode::Opaque && _openTargets.empty() && !_clip && CoversOutput(mesh, FrameSize())) {
        // Shapes still held from earlier in the frame may now land on uncleared pixels, but this
        // quad is drawn after them and replaces the lot.
        _pendingClear.reset();
    }
    // SDL's software rasteriser takes triangles one by one (and blends each through a scratch
    // image): one-colour ones go as rows of pixels instead.
    if (!texture && !_tessellator.SoftEdges()) _tessellator.TrianglesToRows();
    // Asked a second time because a shape may have no rows of pixels left after the conversion.
    if (mesh.IsEmpty()) {
        _tessellator.Clear();
        return;
    }
    using Kind = Batch::Kind;
    // A mesh with any rows goes out as rectangles, one without them as triangles.
    const Kind kind = mesh.Rects.empty() ? Kind::Triangles : Kind::Rects;
    Mesh& held = _batch.Shapes;
    const auto sameColour = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    // Triangles carry a colour in each vertex and may differ within a batch. SDL_RenderFillRects
    // uses one draw colour for the whole call, so rectangles join only when their colours match.
    const bool joins = _batch.Holds == kind && _batch.Texture == texture && _batch.Blend == blend &&
                       (kind == Kind::Triangles || sameColour(held.RectColour, mesh.RectColour));
    if (!joins) FlushDraws();
    // Holds also for a shape that could not join, since the flush above has just emptied the
    // batch.
    if (_batch.Holds == Kind::None) {
        // The first shape of a batch: take its buffers whole.
        std::swap(held, mesh);
        _batch.Holds = kind;
        _batch.Texture = texture;
        _batch.Blend = blend;
    } else if (kind == Kind::Rects) {
        held.Rects.insert(held.Rects.end(), mesh.Rects.begin(), mesh.Rects.end());
    } else {
        // Indices count from the start of their own mesh, so they are shifted by the vertices
        // already held: after one quad of 4 vertices, 0, 1, 2 become 4, 5, 6. The count must be
        // read before the new vertices are added.
        const int offset = static_cast<int>(held.Vertices.size());
        held.Vertices.insert(held.Vertices.end(), mesh.Vertices.begin(), mesh.Vertices.end());
        for (const int index : mesh.Indices) held.Indices.push_back(index + offset);
    }
    _tessellator.Clear();
}

// Carries out the pending clear, then sends the held batch as one SDL call. It uses whatever
// target and clip SDL has at that moment, so callers flush before changing either. With nothing
// pending it draws nothing.
void SdlRenderer::FlushDraws() {
    using Kind = Batch::Kind;
    Mesh& mesh = _batch.Shapes;
    SDL_Renderer* renderer = _renderer.get();
    if (_pendingClear) {
        // Before any drawing, and before the clip or target that asked for this flush changes.
        const Rgba c = *_pendingClear;
        _pendingClear.reset();
        SDL_SetRenderDrawColor(renderer, ToByte(c.R), ToByte(c.G), ToByte(c.B), ToByte(c.A));
        SDL_RenderClear(renderer);
    }
    if (_batch.Holds == Kind::Rects) {
        const SDL_Color c = mesh.RectColour;
        // Only Normal may be swapped for a plain copy: an additive shape with full alpha still has
        // to add to what is there.
        const bool opaque = _batch.Blend == BlendMode::Normal && c.a == 255;
        SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : ToSdl(_batch.Blend));
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        if (SDL_RenderFillRects(renderer, mesh.Rects.data(), static_cast<int>(mesh.Rects.size())) == 0) {
            // Only calls that SDL accepted are counted, with two triangles for each rectangle.
            ++_stats.DrawCalls;
            _stats.Triangles += 2 * static_cast<int>(mesh.Rects.size());
        } else {
            WarnOnce("SDL_RenderFillRects failed");
        }
    } else if (_batch.Holds == Kind::Triangles) {
        if (_batch.Texture) {
            // With a texture, SDL takes the blend mode from the texture; without one, from the
            // renderer's draw state. It is set at each flush because the same texture may be drawn
            // with another mode next time.
            SDL_SetTextureBlendMode(_batch.Texture, ToSdl(_batch.Blend));
        } else {
            const bool opaque = _batch.Blend == BlendMode::Normal && AllOpaque(mesh);
            SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : ToSdl(_batch.Blend));
        }
        if (SDL_RenderGeometry(renderer, _batch.Texture, mesh.Vertices.data(), static_cast<int>(mesh.Vertices.size()), mesh.Indices.data(),
                               static_cast<int>(mesh.Indices.size())) == 0) {
            ++_stats.DrawCalls;
            _stats.Triangles += mesh.TriangleCount();
        } else {
            WarnOnce("SDL_RenderGeometry failed");
        }
    }
    // Reached after a failed call too, so a batch that SDL refused is dropped and not tried again.
    mesh.Clear();
    _batch.Holds = Kind::None;
    // DestroyTexture and DoDrawText read this pointer to see whether a texture is still waiting to
    // be drawn.
    _batch.Texture = nullptr;
}

// The message is the key: insert reports true only the first time, so a bad value passed in every
// frame gives one log line. Two places with the same text, like the two FillPolygon checks, share
// that line.
void SdlRenderer::WarnOnce(std::string_view what) {
    if (_warned.insert(what).second) Log::Warning("[Render] {0} (further cases are not reported)", what);
}

// Clip

void SdlRenderer::ApplyClip() {
    // The held shapes were submitted under the old clip and have to be drawn with it.
    FlushDraws();
    _clipEmpty = false;
    const glm::ivec2 output = OutputSize();
    const RectF whole{0, 0, static_cast<float>(output.x), static_cast<float>(output.y)};
    _tessellator.SetVisibleArea(_clip ? RectF::Intersect(whole, *_clip) : whole);
    if (!_clip) {
        SDL_RenderSetClipRect(_renderer.get(), nullptr);
        return;
    }
    // Whole pixels whose centres lie inside the rectangle.
    const int left = PixelEdge(_clip->Left()), top = PixelEdge(_clip->Top());
    // A clip from x = 10.4 to 15.6 gets the edges 10 and 16, so pixels 10 to 15 are drawn; their
    // centres, 10.5 to 15.5, lie inside.
    const int right = PixelEdge(_clip->Right()), bottom = PixelEdge(_clip->Bottom());
    // Happens for a zero-sized clip and for a thin one: from 10.0 to 10.3 both edges round to 10.
    if (right <= left || bottom <= top) {
        // SDL would read an empty rectangle as "no clip"; skip drawing instead.
        _clipEmpty = true;
        return;
    }
    const SDL_Rect rect{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(_renderer.get(), &rect);
}

// Replaces the current clip, or removes it when rect is empty, and leaves the stack alone: a later
// PopClip still brings back what was there at its PushClip.
void SdlRenderer::SetClip(const std::optional<RectF>& rect) {
    if (rect && !Finite(*rect)) {
        WarnOnce("SetClip was given a non-finite rectangle; nothing is drawn inside it");
        // A rectangle of size zero sets _clipEmpty in ApplyClip, and Submit then drops the
        // drawing.
        _clip = RectF{};
    } else {
        _clip = rect;
    }
    ApplyClip();
}

// Saves the current clip, "no clip" included. A non-finite rectangle is pushed as an empty one and
// not refused, so that the matching PopClip still finds its entry.
void SdlRenderer::PushClip(const RectF& rect) {
    _clipStack.push_back(_clip);
    RectF next = rect;
    if (!Finite(rect)) {
        WarnOnce("PushClip was given a non-finite rectangle; nothing is drawn inside it");
        next = {};
    }
    // A nested clip can only narrow: inside 0..100, pushing 50..150 leaves 50..100.
    _clip = _clip ? RectF::Intersect(*_clip, next) : next;
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (_clipStack.empty()) {
        WarnOnce("PopClip without a matching PushClip");
        return;
    }
    _clip = _clipStack.back();
    _clipStack.pop_back();
    ApplyClip();
}

// Shapes

void SdlRenderer::DoFillRect(const RectF& rect, const Rgba& colour, float cornerRadius, BlendMode blend) {
    // Refused before the tessellator is touched, so no part of a bad shape stays behind for the
    // next Submit. The other shapes follow the same order.
    if (!Finite(rect) || !Finite(colour) || !Finite(cornerRadius)) return WarnOnce("FillRect was given a non-finite value");
    _tessellator.FillRect(rect, cornerRadius, colour);
    Submit(nullptr, blend);
}

void SdlRenderer::DoStrokeRect(const RectF& rect, const Rgba& colour, float thickness, float cornerRadius, BlendMode blend) {
    if (!Finite(rect) || !Finite(colour) || !Finite(thickness) || !Finite(cornerRadius)) {
        return WarnOnce("StrokeRect was given a non-finite value");
    }
    _tessellator.StrokeRect(rect, thickness, cornerRadius, colour);
    Submit(nullptr, blend);
}

void SdlRenderer::DoFillCircle(glm::vec2 centre, float radius, const Rgba& colour, BlendMode blend) {
    if (!Finite(centre) || !Finite(radius) || !Finite(colour)) return WarnOnce("FillCircle was given a non-finite value");
    _tessellator.FillCircle(centre, radius, colour);
    Submit(nullptr, blend);
}

void SdlRenderer::DoRing(glm::vec2 centre, float radius, float thickness, const Rgba& colour, BlendMode blend) {
    if (!Finite(centre) || !Finite(radius) || !Finite(thickness) || !Finite(colour)) return WarnOnce("Ring was given a non-finite value");
    _tessellator.Ring(centre, radius, thickness, colour);
    Submit(nullptr, blend);
}

void SdlRenderer::DoLine(glm::vec2 a, glm::vec2 b, float width, const Rgba& colour, LineCap cap, BlendMode blend) {
    if (!Finite(a) || !Finite(b) || !Finite(width) || !Finite(colour)) return WarnOnce("Line was given a non-finite value");
    _tessellator.Line(a, b, width, cap, colour);
    Submit(nullptr, blend);
}

void SdlRenderer::DoPolyline(std::span<const glm::vec2> points, std::span<const float> widths, std::span<const Rgba> colours,
                             BlendMode blend) {
    // The three lists are read side by side, so their lengths have to agree before anything else
    // is looked at.
    if (widths.size() != points.size() || colours.size() != points.size()) {
        return WarnOnce("Polyline needs one width and one colour per point");
    }
    const bool finite = Finite(points) && std::all_of(widths.begin(), widths.end(), [](float w) { return Finite(w); }) &&
                        std::all_of(colours.begin(), colours.end(), [](const Rgba& c) { return Finite(c); });
    if (!finite) return WarnOnce("Polyline was given a non-finite value");
    _tessellator.Polyline(points, widths, colours);
    Submit(nullptr, blend);
}

// A polyline whose width and colour run from the start values to the end values by distance along
// the path, not by point number, so unevenly spaced points still give an even taper.
void SdlRenderer::DoTrail(std::span<const glm::vec2> points, float startWidth, float endWidth, const Rgba& startColour,
                          const Rgba& endColour, BlendMode blend) {
    if (!Finite(points) || !Finite(startWidth) || !Finite(endWidth) || !Finite(startColour) || !Finite(endColour)) {
        return WarnOnce("Trail was given a non-finite value");
    }
    // One point has no direction to draw along, and the size() - 1 below would be a division by
    // zero.
    if (points.size() < 2) return;
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
    // The two lists are members so that their storage is reused from trail to trail; resize makes
    // them exactly as long as points.
    _trailWidths.resize(points.size());
    _trailColours.resize(points.size());
    float along = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) along += glm::length(points[i] - points[i - 1]);
        // Points at distances 0, 10 and 40 get t = 0, 0.25 and 1. If all points coincide the total
        // is 0, and t goes by index instead: 0, 0.5 and 1 for three points.
        const float t = total > 0 ? along / total : static_cast<float>(i) / static_cast<float>(points.size() - 1);
        _trailWidths[i] = startWidth + (endWidth - startWidth) * t;
        _trailColours[i] = Rgba::Lerp(startColour, endColour, t);
    }
    _tessellator.Polyline(points, _trailWidths, _trailColours);
    Submit(nullptr, blend);
}

void SdlRenderer::DoFillPolygon(std::span<const glm::vec2> points, const Rgba& colour, BlendMode blend) {
    if (!Finite(points) || !Finite(colour)) return WarnOnce("FillPolygon was given a non-finite value");
    _tessellator.FillConvex(points, colour);
    Submit(nullptr, blend);
}

void SdlRenderer::DoFillPolygonGradient(std::span<const glm::vec2> points, const LinearGradient& gradient, BlendMode blend) {
    if (!Finite(points) || !Finite(gradient.From) || !Finite(gradient.To) || !Finite(gradient.FromColour) || !Finite(gradient.ToColour)) {
        return WarnOnce("FillPolygon was given a non-finite value");
    }
    // The tessellator hands over its bands through the callback, which submits each mesh as it
    // comes. True means the polygon is done; on false it is built as a single gradient mesh below.
    if (_tessellator.FillConvexBands(points, gradient, [&] { Submit(nullptr, blend); })) return;
    _tessellator.FillConvex(points, gradient);
    Submit(nullptr, blend);
}

void SdlRenderer::DoFillRectAmount(const RectF& rect, const Rgba& colour, float cornerRadius, float amount, FillMethod method,
                                   BlendMode blend) {
    if (!Finite(rect) || !Finite(colour) || !Finite(cornerRadius) || !Finite(amount)) {
        return WarnOnce("FillRectAmount was given a non-finite value");
    }
    // Every method other than Radial is filled from the left. The amount is passed on as given,
    // with no clamping here.
    if (method == FillMethod::Radial) {
        _tessellator.FillRectRadial(rect, cornerRadius, amount, colour);
    } else {
        _tessellator.FillRectHorizontal(rect, cornerRadius, amount, colour);
    }
    Submit(nullptr, blend);
}

// Textures

TextureId SdlRenderer::Register(SDL_Texture* texture, int width, int height, bool isTarget) {
    // Starting values for a texture that now belongs to _textures; FlushDraws sets the blend mode
    // again for each batch.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Ids count upwards and are not handed out again after DestroyTexture, so an old id finds
    // nothing instead of someone else's texture.
    const TextureId id{_nextTextureId++};
    _textures.emplace(id.Value, TextureEntry{texture, width, height, isTarget});
    return id;
}

TextureId SdlRenderer::CreateRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0 || width > MaxTextureSide || height > MaxTextureSide) {
        Log::Error("[Render] A render target of {0}x{1} pixels cannot be made", width, height);
        return {};
    }
    if (!SDL_RenderTargetSupported(_renderer.get())) {
        Log::Error("[Render] This renderer cannot draw into textures");
        return {};
    }
    SDL_Texture* texture = SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        Log::Error("[Render] A {0}x{1} render target could not be made: {2}", width, height, SDL_GetError());
        return {};
    }
    const TextureId id = Register(texture, width, height, true);
    // Has to follow Register, which sets linear scaling. With nearest, copied pixels do not mix
    // with their neighbours, which in the picture atlas may belong to another picture.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return id;
}

// Without a region the whole target is cleared and open for drawing.
bool SdlRenderer::BeginTarget(TextureId target, const Rgba& clear) { return BeginTarget(target, clear, std::nullopt); }

// Directs all drawing into the target until EndTarget. On false the former target stays in use and
// nothing was pushed, so EndTarget must not be called for it.
bool SdlRenderer::BeginTarget(TextureId target, const Rgba& clear, const std::optional<RectF>& region) {
    const auto found = _textures.find(target.Value);
    if (found == _textures.end() || !found->second.IsTarget) {
        WarnOnce("BeginTarget was given a texture that is no render target");
        return false;
    }
    // Looks through the whole stack, not just the top: opening A, then B, then A again is refused.
    const bool inUse = std::any_of(_openTargets.begin(), _openTargets.end(), [&](const OpenTarget& t) { return t.Id == target.Value; });
    if (inUse) {
        WarnOnce("BeginTarget was given a render target that is being drawn into");
        return false;
    }
    // What is held, and a frame clear still pending, belong to the target in use so far; flushed
    // after the switch they would land in the new one.
    FlushDraws();
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer.get());
    if (SDL_SetRenderTarget(_renderer.get(), found->second.Texture) != 0) {
        WarnOnce("SDL_SetRenderTarget failed");
        SDL_SetRenderTarget(_renderer.get(), previous);
        return false;
    }
    // Pushed before any clip is applied, because ApplyClip asks OutputSize, which reads the top
    // entry. Moving the clip stack out leaves it in no particular state, so both branches below
    // clear it.
    _openTargets.push_back({target.Value, {found->second.Width, found->second.Height}, previous, _clip, std::move(_clipStack)});
    const Rgba colour = Finite(clear) ? clear : Rgba::Transparent;
    if (!region) {
        ClearUnclipped(colour);
        return true;
    }
    // Only the region is cleared, and drawing stays inside it.
    _clipStack.clear();
    // The region becomes the outermost clip of this target, and PushClip can only narrow it
    // further.
    _clip = region;
    ApplyClip();
    // The conversion cuts off fractions; PaintPlace, which passes a region, builds it from whole
    // pixels.
    const SDL_Rect rect{static_cast<int>(region->X), static_cast<int>(region->Y), static_cast<int>(region->W), static_cast<int>(region->H)};
    // Without this a transparent clear colour would be blended with alpha 0 and leave the old
    // pixels standing.
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer.get(), ToByte(colour.R), ToByte(colour.G), ToByte(colour.B), ToByte(colour.A));
    SDL_RenderFillRect(_renderer.get(), &rect);
    return true;
}

void SdlRenderer::EndTarget() {
    if (_openTargets.empty()) return WarnOnce("EndTarget without a matching BeginTarget");
    // Held shapes belong to this target and must be drawn while it is still current.
    FlushDraws();
    OpenTarget open = std::move(_openTargets.back());
    _openTargets.pop_back();
    // The pixels have changed, so the opaque area has to be measured again before the next split
    // draw.
    if (const auto drawn = _textures.find(open.Id); drawn != _textures.end()) drawn->second.OpaqueKnown = false;
    SDL_SetRenderTarget(_renderer.get(), open.Previous);
    _clip = open.Clip;
    _clipStack = std::move(open.ClipStack);
    // Comes after the pop and the target switch, so that the size and SDL's clip rectangle are
    // those of the outer level.
    ApplyClip();
}

// Pixels are bytes in the order R, G, B, A, row after row with no padding; a 2×3 texture needs
// exactly 24 of them.
TextureId SdlRenderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgbaPixels) {
    if (width <= 0 || height <= 0 || width > MaxTextureSide || height > MaxTextureSide) {
        Log::Error("[Render] A texture of {0}x{1} pixels cannot be made", width, height);
        return {};
    }
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // SDL_UpdateTexture gets a bare pointer and reads height rows of width * 4 bytes, so a short
    // list has to be refused here.
    if (rgbaPixels.size() != expected) {
        Log::Error("[Render] A {0}x{1} texture needs {2} bytes of pixels, got {3}", width, height, expected, rgbaPixels.size());
        return {};
    }
    SDL_Texture* texture = SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    // The upload runs only if the texture was made. If the upload fails, the texture exists but
    // has no id yet and must be destroyed by hand.
    if (!texture || SDL_UpdateTexture(texture, nullptr, rgbaPixels.data(), width * 4) != 0) {
        Log::Error("[Render] A {0}x{1} texture could not be made: {2}", width, height, SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return {};
    }
    return Register(texture, width, height);
}

// Copies the pixels into a new texture; the surface stays with the caller, who may free it right
// after.
TextureId SdlRenderer::CreateTexture(SDL_Surface& surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer.get(), &surface);
    if (!texture) {
        Log::Error("[Render] A texture could not be made from a {0}x{1} surface: {2}", surface.w, surface.h, SDL_GetError());
        return {};
    }
    return Register(texture, surface.w, surface.h);
}

TextureId SdlRenderer::LoadImage(const std::filesystem::path& path) {
    // The result is not looked at: if support for the format is missing, IMG_Load fails and the
    // error is logged below.
    SdlLibraries::EnsureImage();
    SDL_Surface* surface = IMG_Load(path.string().c_str());
    if (!surface) {
        Log::Error("[Render] Image {0} could not be loaded: {1}", path.string(), IMG_GetError());
        return {};
    }
    const TextureId id = CreateTexture(*surface);
    // Freed whether or not the texture could be made; the id is the invalid one in the second
    // case.
    SDL_FreeSurface(surface);
    return id;
}

// An unknown or already destroyed id is ignored without a warning.
void SdlRenderer::DestroyTexture(TextureId id) {
    const auto found = _textures.find(id.Value);
    if (found == _textures.end()) return;
    if (std::any_of(_openTargets.begin(), _openTargets.end(), [&](const OpenTarget& t) { return t.Id == id.Value; })) {
        return WarnOnce("DestroyTexture was given a render target that is being drawn into; it stays");
    }
    // The batch holds a bare SDL pointer, so it must be drawn before the texture goes. The extra
    // null test matters: most entries have no opaque copy, and a batch without a texture would
    // otherwise match it as null against null.
    if (_batch.Texture == found->second.Texture || (_batch.Texture && _batch.Texture == found->second.OpaqueCopy)) FlushDraws();
    if (found->second.OpaqueCopy) SDL_DestroyTexture(found->second.OpaqueCopy);
    SDL_DestroyTexture(found->second.Texture);
    _textures.erase(found);
}

std::optional<glm::ivec2> SdlRenderer::TextureSize(TextureId id) const {
    const auto found = _textures.find(id.Value);
    if (found == _textures.end()) return std::nullopt;
    return glm::ivec2{found->second.Width, found->second.Height};
}

void SdlRenderer::DoDrawTexture(TextureId id, const RectF& dest, const Rgba& tint, float rotationDegrees, BlendMode blend) {
    // The invalid id, as returned by a failed load, draws nothing and is not reported; an id that
    // once existed gets a warning below.
    if (!id.IsValid()) return;
    if (!Finite(dest) || !Finite(tint) || !Finite(rotationDegrees)) return WarnOnce("DrawTexture was given a non-finite value");
    const auto found = _textures.find(id.Value);
    if (found == _textures.end()) return WarnOnce("DrawTexture was given a texture that does not exist (any more)");
    const bool oneToOne = std::abs(dest.W - static_cast<float>(found->second.Width)) < 0.01f &&
                          std::abs(dest.H - static_cast<float>(found->second.Height)) < 0.01f;
    // The split copies pixels one to one, upright and untinted, so each of these conditions is
    // needed. If one fails, or the split is not worth it, the single quad below is drawn.
    if (_software && found->second.IsTarget && blend == BlendMode::Normal && rotationDegrees == 0 && tint == Rgba::White && oneToOne &&
        DrawTargetSplit(found->second, dest)) {
        return;
    }
    _tessellator.TexturedQuad(dest, rotationDegrees, tint);
    Submit(found->second.Texture, blend);
}

// Reads a target back and finds a large fully opaque rectangle around its middle, then keeps a
// copy of that part that can be drawn without blending. The readback is slow, so the result holds
// until EndTarget or a new target generation makes it stale.
void SdlRenderer::FindOpaqueArea(TextureEntry& entry) {
    // Marked as known before anything can fail: an early return then leaves an empty area, and
    // later draws use the plain quad without trying again each time.
    entry.OpaqueKnown = true;
    entry.OpaqueGeneration = _targetGeneration;
    entry.Opaque = {0, 0, 0, 0};
    // Sends held shapes to the target they were meant for before the switch below. One of them may
    // also use the old opaque copy, which is about to be replaced.
    FlushDraws();
    SDL_Renderer* renderer = _renderer.get();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, entry.Texture) != 0) return;
    const int w = entry.Width, h = entry.Height;
    _readBack.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, _readBack.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
    // Sets clip and visible area again for the target just restored.
    ApplyClip();
    if (!read) return;
    const auto opaque = [&](int x, int y) {
        // RGBA32 names the order of the bytes in memory, so byte 3 is the alpha on any machine.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(
            &_readBack[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]);
        return bytes[3] == 255;
    };
    // Each row's opaque run through the middle column; then rows are taken from the middle outwards,
    // always on the side that narrows the rectangle least, keeping the largest rectangle seen.
    const int midX = w / 2, midY = h / 2;
    _runs.resize(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        auto& run = _runs[static_cast<std::size_t>(y)];
        if (!opaque(midX, y)) {
            run = {0, 0};
            continue;
        }
        // The run is half-open: it starts as the middle pixel alone, [midX, midX + 1), and grows
        // both ways up to the first pixel that is not opaque.
        int left = midX, right = midX + 1;
        while (left > 0 && opaque(left - 1, y)) --left;
        while (right < w && opaque(right, y)) ++right;
        run = {left, right};
    }
    const auto& middle = _runs[static_cast<std::size_t>(midY)];
    // The search grows from the middle row, so if that one has no run, the area stays empty even
    // when other rows are opaque.
    if (middle.y <= middle.x) return;
    int top = midY, bottom = midY + 1, left = middle.x, right = middle.y;
    SDL_Rect best{left, top, right - left, 1};
    for (;;) {
        // How wide the rectangle would still be with row y added; 0 for a row outside the picture
        // or one that shares no column.
        const auto widthWith = [&](int y) {
            if (y < 0 || y >= h) return 0;
            const auto& run = _runs[static_cast<std::size_t>(y)];
            return std::max(0, std::min(right, run.y) - std::max(left, run.x));
        };
        const int up = widthWith(top - 1), down = widthWith(bottom);
        if (up == 0 && down == 0) break;
        // bottom is exclusive, so the row below is bottom itself, while the row above is top - 1;
        // hence the different increments. A tie goes upwards.
        const int y = up >= down ? --top : bottom++;
        const auto& run = _runs[static_cast<std::size_t>(y)];
        left = std::max(left, run.x);
        right = std::min(right, run.y);
        // A narrow row can cost more than it adds: 100×10 = 1000 pixels, with a row of 50 joined,
        // become 50×11 = 550. The walk goes on, since later rows may make up for it, while best
        // keeps the 1000.
        if ((right - left) * (bottom - top) > best.w * best.h) best = {left, top, right - left, bottom - top};
    }
    entry.Opaque = best;
    if (!WorthSplitting(entry)) return;
    if (entry.OpaqueCopy) {
        int copyW = 0, copyH = 0;
        SDL_QueryTexture(entry.OpaqueCopy, nullptr, nullptr, &copyW, &copyH);
        // A copy of the right size is filled again instead of being made anew.
        if (copyW != best.w || copyH != best.h) {
            SDL_DestroyTexture(entry.OpaqueCopy);
            entry.OpaqueCopy = nullptr;
        }
    }
    if (!entry.OpaqueCopy) {
        entry.OpaqueCopy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, best.w, best.h);
        if (entry.OpaqueCopy) SDL_SetTextureBlendMode(entry.OpaqueCopy, SDL_BLENDMODE_NONE);
    }
    // The upload starts at the corner of the opaque part and steps by full rows of the readback (w
    // * 4 bytes), so no pixels need to be moved first.
    const std::uint32_t* first =
        &_readBack[static_cast<std::size_t>(best.y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(best.x)];
    // Without a usable copy the area is set to empty, which makes WorthSplitting say no and leaves
    // the plain draw.
    if (!entry.OpaqueCopy || SDL_UpdateTexture(entry.OpaqueCopy, nullptr, first, w * 4) != 0) entry.Opaque = {0, 0, 0, 0};
}

bool SdlRenderer::WorthSplitting(const TextureEntry& entry) {
    // Two calls instead of one: only worth it for a large opaque middle.
    const int area = entry.Opaque.w * entry.Opaque.h;
    // The middle needs 4096 pixels, such as 64×64, and a quarter of the whole: in a 400×300 target
    // that is 30,000, which 200×150 just reaches.
    return area >= 4096 && area >= entry.Width * entry.Height / 4;
}

// Draws the opaque middle as a plain copy and only the border with blending. False means nothing
// was submitted and the caller has to draw the target itself.
bool SdlRenderer::DrawTargetSplit(TextureEntry& entry, const RectF& dest) {
    if (!entry.OpaqueKnown || entry.OpaqueGeneration != _targetGeneration) FindOpaqueArea(entry);
    const SDL_Rect& o = entry.Opaque;
    if (!WorthSplitting(entry) || !entry.OpaqueCopy) return false;
    const auto w = static_cast<float>(entry.Width), h = static_cast<float>(entry.Height);
    // Takes a strip in target pixels and derives its texture area as fractions of the full size.
    // Strips of no width or height, where the opaque part touches an edge, are left out.
    const auto part = [&](float x, float y, float pw, float ph) {
        if (pw <= 0 || ph <= 0) return;
        _tessellator.TexturedQuad({dest.X + x, dest.Y + y, pw, ph}, 0, Rgba::White, {x / w, y / h, pw / w, ph / h});
    };
    const auto ox = static_cast<float>(o.x), oy = static_cast<float>(o.y), ow = static_cast<float>(o.w), oh = static_cast<float>(o.h);
    _tessellator.TexturedQuad({dest.X + ox, dest.Y + oy, ow, oh}, 0, Rgba::White);
    Submit(entry.OpaqueCopy, BlendMode::Opaque);
    // The four strips gather in one mesh and go out with one Submit. For a 400×300 target with an
    // opaque 360×280 at (20, 10) they are 400×10 above, 400×10 below, 20×280 left and 20×280
    // right, so they meet without overlapping and no pixel is blended twice.
    part(0, 0, w, oy);                   // above
    part(0, oy + oh, w, h - oy - oh);    // below
    part(0, oy, ox, oh);                 // left
    part(ox + ow, oy, w - ox - ow, oh);  // right
    Submit(entry.Texture, BlendMode::Normal);
    return true;
}

// Pictures

SDL_Texture* SdlRenderer::PictureTexture() {
    // A failure is remembered, so the creation is not tried, and its error not logged, again for
    // each picture.
    if (_picturesUnavailable) return nullptr;
    if (!_pictureTexture.IsValid()) {
        if (!SDL_RenderTargetSupported(_renderer.get())) {
            _picturesUnavailable = true;
            return nullptr;
        }
        _pictureTexture = CreateRenderTarget(_pictures.Side(), _pictures.Side());
        if (!_pictureTexture.IsValid()) {
            _picturesUnavailable = true;
            return nullptr;
        }
        // Its pixels start undefined; every place is cleared before it is painted.
        _picturesGeneration = _targetGeneration;
    }
    // The atlas forgets all its places when the generation changes, so each picture is painted
    // anew before it is copied again.
    if (_picturesGeneration != _targetGeneration) {
        _pictures.Clear();
        _picturesGeneration = _targetGeneration;
    }
    const auto found = _textures.find(_pictureTexture.Value);
    return found == _textures.end() ? nullptr : found->second.Texture;
}

SDL_Texture* SdlRenderer::FramePictureTexture() {
    if (!PictureTexture()) return nullptr;
    if (!_framePictureTexture.IsValid()) {
        _framePictureTexture = CreateRenderTarget(_pictures.Side(), _pictures.FrameHeight());
        if (!_framePictureTexture.IsValid()) return nullptr;
    }
    const auto found = _textures.find(_framePictureTexture.Value);
    return found == _textures.end() ? nullptr : found->second.Texture;
}

// Copied means the caller has nothing left to do, Direct that it draws the picture itself, and
// Paint that it should call BeginPicture with the same key and size, draw, and finish with
// EndPicture.
IRenderer::PictureUse SdlRenderer::DrawPicture(std::uint64_t key, glm::ivec2 size, glm::ivec2 topLeft, float alpha) {
    // Nothing would show through an empty clip, so the picture counts as done. Inside another
    // picture the answer is Direct, because the atlas is then the target being drawn into.
    if (_paintingPicture || _clipEmpty) return _clipEmpty && !_paintingPicture ? PictureUse::Copied : PictureUse::Direct;
    SDL_Texture* texture = PictureTexture();
    if (!texture) return PictureUse::Direct;
    PictureAtlas::Place place{};
    switch (_pictures.Ask(key, size, place)) {
        case PictureAtlas::Answer::Kept: CopyPicture(texture, _pictures.Side(), place, topLeft, alpha); return PictureUse::Copied;
        case PictureAtlas::Answer::Direct: return PictureUse::Direct;
        case PictureAtlas::Answer::Paint: break;
    }
    _picturePlace = place;
    _pictureKey = key;
    return PictureUse::Paint;
}

// Opens the place that DrawPicture set aside, and only for the same key and size. The result is
// the corner in the atlas at which the caller has to draw.
std::optional<glm::vec2> SdlRenderer::BeginPicture(std::uint64_t key, glm::ivec2 size) {
    if (!_picturePlace || _pictureKey != key || _picturePlace->Size != size || _paintingPicture) return std::nullopt;
    _framePicture = false;
    const std::optional<glm::vec2> corner = PaintPlace(_pictureTexture, *_picturePlace);
    if (!corner) {
        // The atlas must not go on holding a place that was never painted, or the next Ask could
        // answer Kept for it.
        _pictures.Forget(key);
        _picturePlace.reset();
    }
    return corner;
}

// Like BeginPicture, but for a picture without a key: its place comes from FramePlace in a second
// texture, and there is nothing to forget if opening it fails.
std::optional<glm::vec2> SdlRenderer::BeginFramePicture(glm::ivec2 size) {
    if (_paintingPicture || _clipEmpty || !FramePictureTexture()) return std::nullopt;
    const std::optional<PictureAtlas::Place> place = _pictures.FramePlace(size);
    if (!place) return std::nullopt;
    _picturePlace = place;
    _framePicture = true;
    const std::optional<glm::vec2> corner = PaintPlace(_framePictureTexture, *place);
    if (!corner) _picturePlace.reset();
    return corner;
}

std::optional<glm::vec2> SdlRenderer::PaintPlace(TextureId texture, const PictureAtlas::Place& place) {
    const RectF region{static_cast<float>(place.TopLeft.x), static_cast<float>(place.TopLeft.y), static_cast<float>(place.Size.x),
                       static_cast<float>(place.Size.y)};
    // The region clears just this place and clips the painting to it, so a picture cannot spill
    // over its neighbours.
    if (!BeginTarget(texture, Rgba::Transparent, region)) return std::nullopt;
    _paintingPicture = true;
    return glm::vec2(place.TopLeft);
}

void SdlRenderer::EndPicture(glm::ivec2 topLeft, float alpha) {
    if (!_paintingPicture || !_picturePlace) return;
    // Must come before the copy: it brings back the outer target and clip, into which the finished
    // picture is then drawn.
    EndTarget();
    _paintingPicture = false;
    const PictureAtlas::Place place = *_picturePlace;
    _picturePlace.reset();
    // The two textures share their width but not their height, and the height is needed to turn
    // pixels into texture fractions.
    if (_framePicture) {
        if (SDL_Texture* texture = FramePictureTexture()) CopyPicture(texture, _pictures.FrameHeight(), place, topLeft, alpha);
    } else if (SDL_Texture* texture = PictureTexture()) {
        CopyPicture(texture, _pictures.Side(), place, topLeft, alpha);
    }
}

void SdlRenderer::CopyPicture(SDL_Texture* texture, int textureHeight, const PictureAtlas::Place& place, glm::ivec2 topLeft, float alpha) {
    const auto side = static_cast<float>(_pictures.Side());
    const auto height = static_cast<float>(textureHeight);
    // In a 1024×1024 atlas, a 128×64 picture at (512, 0) gives the source 0.5, 0, 0.125, 0.0625.
    // The quad has the size of the place, so each atlas pixel covers one output pixel.
    const RectF source{static_cast<float>(place.TopLeft.x) / side, static_cast<float>(place.TopLeft.y) / height,
                       static_cast<float>(place.Size.x) / side, static_cast<float>(place.Size.y) / height};
    _tessellator.TexturedQuad(
        {static_cast<float>(topLeft.x), static_cast<float>(topLeft.y), static_cast<float>(place.Size.x), static_cast<float>(place.Size.y)},
        0, Rgba::White.WithAlpha(std::clamp(alpha, 0.0f, 1.0f)), source);
    // Blended, because the place was cleared to transparent before painting. Copies that follow
    // one another from the same atlas join into one batch.
    Submit(texture, BlendMode::Normal);
}

// Text

void SdlRenderer::DoDrawText(std::string_view utf8, float fontSizePx, const RectF& rect, const Rgba& colour, HAlign hAlign, VAlign vAlign,
                             bool bold, BlendMode blend) {
    if (!Finite(rect) || !Finite(colour) || !Finite(fontSizePx)) return WarnOnce("DrawText was given a non-finite value");
    const int size = FontPixels(fontSizePx);
    if (utf8.empty() || size == 0) return;
    TTF_Font* font = _text.Font(size, bold);
    if (!font) return;
    const int lineSkip = TTF_FontLineSkip(font);
    // The last line counts with its full height and the others with the line skip: height 20, skip
    // 24 and three lines make 20 + 2 * 24 = 68.
    const float blockHeight = static_cast<float>(TTF_FontHeight(font) + (LineCount(utf8) - 1) * lineSkip);
    float top = rect.Y;
    // In a rectangle with Y 100 and H 100, that block of 68 starts at 116. A block taller than the
    // rectangle sticks out equally above and below.
    if (vAlign == VAlign::Middle) top = rect.Y + (rect.H - blockHeight) * 0.5f;
    if (vAlign == VAlign::Bottom) top = rect.Bottom() - blockHeight;
    ForEachLine(utf8, [&](std::size_t index, std::string_view line) {
        // Making a line may push an older one out of the cache: none may wait in the batch then.
        if (_batch.Texture) FlushDraws();
        const TextCache::Run* run = _text.Line(line, size, bold);
        // Leaves out this line only; the index still moves on, so the lines after it keep their
        // places.
        if (!run || !run->Texture) return;
        const float width = static_cast<float>(run->Width);
        float left = rect.X;
        if (hAlign == HAlign::Centre) left = rect.X + (rect.W - width) * 0.5f;
        if (hAlign == HAlign::Right) left = rect.Right() - width;
        // Whole pixels keep glyphs sharp.
        const RectF dest{std::round(left), std::round(top + static_cast<float>(index) * static_cast<float>(lineSkip)), width,
                         static_cast<float>(run->Height)};
        // The text colour is applied as a tint on the line's texture, so one cached line serves
        // all colours.
        _tessellator.TexturedQuad(dest, 0, colour);
        Submit(run->Texture, blend);
    });
}

// Uses the same size rounding, line splitting and height formula as DoDrawText, so the result
// matches what is drawn. Empty text and unusable sizes measure 0 by 0.
glm::vec2 SdlRenderer::DoMeasureText(std::string_view utf8, float fontSizePx, bool bold) {
    const int size = FontPixels(fontSizePx);
    if (utf8.empty() || size == 0) return {0, 0};
    TTF_Font* font = _text.Font(size, bold);
    if (!font) return {0, 0};
    int widest = 0;
    // The widest line decides the width.
    ForEachLine(utf8, [&](std::size_t, std::string_view line) { widest = std::max(widest, _text.MeasureLine(line, size, bold).x); });
    const int height = TTF_FontHeight(font) + (LineCount(utf8) - 1) * TTF_FontLineSkip(font);
    return {static_cast<float>(widest), static_cast<float>(height)};
}

// Screenshots

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& path) {
    // Shapes still held, and a pending clear, have to reach the target before its pixels are read.
    FlushDraws();
    SdlLibraries::EnsureImage();
    // While a render target is open, it is that target which is saved, not the frame.
    const glm::ivec2 size = OutputSize();
    std::unique_ptr<SDL_Surface, SurfaceDeleter> shot(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32));
    if (!shot) {
        Log::Error("[Render] Screenshot {0} could not be taken: {1}", path.string(), SDL_GetError());
        return false;
    }
    // Rows are written at the surface's own pitch, which need not be width * 4.
    if (SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
        Log::Error("[Render] Screenshot {0} could not be read back: {1}", path.string(), SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(shot.get(), path.string().c_str()) != 0) {
        Log::Error("[Render] Screenshot {0} could not be written: {1}", path.string(), IMG_GetError());
        return false;
    }
    Log::Info("[Render] Screenshot saved to {0}", path.string());
    return true;
}

// Window back end

std::unique_ptr<IRenderer> MakeWindowRenderer(SDL_Window* window, const RendererSettings& settings) {
    // Returns null, with an error in the log, if there is no window or neither kind of renderer
    // can be made.
    if (!window) {
        Log::Error("[Render] A window renderer needs a window");
        return nullptr;
    }
    // No vsync: the frame loop paces itself.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        Log::Warning("[Render] No accelerated renderer ({0}); using the software renderer", SDL_GetError());
        // The software renderer draws with hard edges; the SdlRenderer constructor recognises it
        // by its flags.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error("[Render] No renderer for the window: {0}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    Log::Info("[Render] Window renderer: {0}", info.name ? info.name : "unknown");
    // The new object owns the SDL renderer from here on. A window has no target surface, hence the
    // null.
    return std::make_unique<SdlRenderer>(renderer, nullptr, settings);
}

}  // namespace Engine
