#pragma once
#include "Engine/Render/RenderTypes.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

struct SDL_Surface;

namespace Engine {

// Immediate-mode drawing in pixel coordinates: (0, 0) is the top-left corner of the output, y grows
// downwards, angles are degrees clockwise. Everything drawn between Begin and End lands in that frame,
// in call order. Bad input (non-finite numbers, empty shapes) draws nothing.
//
// The public draw calls carry the defaults and forward to the protected Do* functions, which is
// what a back end (or a test double) overrides.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    // Frame: Begin clears to the colour, resets the clip and the frame's DrawStats; End presents.
    virtual void Begin(const Rgba& clear) = 0;
    virtual void End() = 0;
    // Width and height of the output in pixels.
    virtual glm::ivec2 OutputSize() const = 0;
    virtual const DrawStats& Stats() const = 0;
    // Frames begun so far; 0 when the back end does not count them.
    virtual std::uint64_t FrameNumber() const { return 0; }
    // Right after Begin, before anything is drawn: when the output still holds the previous frame's
    // pixels, Begin's clear is dropped so that they stay (a caller that knows the frame is unchanged
    // then draws only what changed), and true. False, and nothing changes, when the output keeps
    // nothing between frames (a window's back buffer), lost it, or something was drawn already.
    virtual bool KeepPreviousFrame() { return false; }

    // Clip: a rectangular mask on everything drawn after it. SetClip replaces the current mask
    // (nullopt: none); PushClip narrows it to its intersection with rect until the matching PopClip.
    virtual void SetClip(const std::optional<RectF>& rect) = 0;
    virtual void PushClip(const RectF& rect) = 0;
    virtual void PopClip() = 0;
    virtual std::optional<RectF> Clip() const = 0;

    // Shapes
    void FillRect(const RectF& rect, const Rgba& colour, float cornerRadius = 0, BlendMode blend = BlendMode::Normal) {
        DoFillRect(rect, colour, cornerRadius, blend);
    }
    // The stroke lies inside rect.
    void StrokeRect(const RectF& rect, const Rgba& colour, float thickness, float cornerRadius = 0, BlendMode blend = BlendMode::Normal) {
        DoStrokeRect(rect, colour, thickness, cornerRadius, blend);
    }
    void FillCircle(glm::vec2 centre, float radius, const Rgba& colour, BlendMode blend = BlendMode::Normal) {
        DoFillCircle(centre, radius, colour, blend);
    }
    // radius is the outer edge; the ring reaches inwards by thickness.
    void Ring(glm::vec2 centre, float radius, float thickness, const Rgba& colour, BlendMode blend = BlendMode::Normal) {
        DoRing(centre, radius, thickness, colour, blend);
    }
    void Line(glm::vec2 a, glm::vec2 b, float width, const Rgba& colour, LineCap cap = LineCap::Round,
              BlendMode blend = BlendMode::Normal) {
        DoLine(a, b, width, colour, cap, blend);
    }
    // A strip through the points with one width and one colour per point (spans of equal length).
    void Polyline(std::span<const glm::vec2> points, std::span<const float> widths, std::span<const Rgba> colours,
                  BlendMode blend = BlendMode::Normal) {
        DoPolyline(points, widths, colours, blend);
    }
    // A strip whose width and colour run from the first point to the last, by distance along it.
    void Trail(std::span<const glm::vec2> points, float startWidth, float endWidth, const Rgba& startColour, const Rgba& endColour,
               BlendMode blend = BlendMode::Normal) {
        DoTrail(points, startWidth, endWidth, startColour, endColour, blend);
    }
    // A convex polygon in either winding.
    void FillPolygon(std::span<const glm::vec2> points, const Rgba& colour, BlendMode blend = BlendMode::Normal) {
        DoFillPolygon(points, colour, blend);
    }
    // The same, coloured by a linear gradient.
    void FillPolygon(std::span<const glm::vec2> points, const LinearGradient& gradient, BlendMode blend = BlendMode::Normal) {
        DoFillPolygonGradient(points, gradient, blend);
    }
    // A partly filled (rounded) rectangle; amount 0..1. Horizontal fills from the left edge, Radial
    // sweeps clockwise from straight up around the centre.
    void FillRectAmount(const RectF& rect, const Rgba& colour, float cornerRadius, float amount, FillMethod method,
                        BlendMode blend = BlendMode::Normal) {
        DoFillRectAmount(rect, colour, cornerRadius, amount, method, blend);
    }

    // Textures belong to the renderer that made them; they live until DestroyTexture or the renderer's end.
    // RGBA pixels: 4 bytes per pixel (R, G, B, A), rows top to bottom, no padding.
    virtual TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgbaPixels) = 0;
    // A copy of the surface; the caller keeps the surface.
    virtual TextureId CreateTexture(SDL_Surface& surface) = 0;
    // The invalid id and one error line when the file cannot be read.
    virtual TextureId LoadImage(const std::filesystem::path& path) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    virtual std::optional<glm::ivec2> TextureSize(TextureId id) const = 0;
    // A render target: a texture that draws can go into (freed like any texture). The invalid id, and
    // one error line, when the back end has none or the size is out of range.
    virtual TextureId CreateRenderTarget(int width, int height) = 0;
    // Until the matching EndTarget every draw lands in target, cleared first to the colour: OutputSize
    // is the target's size and no clip applies. Targets nest; the frame's own clip comes back at the
    // end. False, and nothing changes, for an id that is no render target of this renderer or one
    // already being drawn into. Translucent drawing onto a transparent clear keeps straight alpha,
    // so such pictures look right where they are opaque.
    virtual bool BeginTarget(TextureId target, const Rgba& clear) = 0;
    virtual void EndTarget() = 0;
    // Rises whenever the back end lost what render targets held (a graphics device reset); whoever
    // keeps a picture in one draws it again.
    virtual std::uint64_t TargetGeneration() const = 0;

    // Pictures: art drawn the same way again and again (a unit's still parts), which the renderer may
    // keep between frames and copy instead of drawing it. A key names one look at one size. Fading
    // art is best drawn the same way: opaque into a picture, copied translucent as a whole.
    enum class PictureUse {
        Copied,  // the kept picture went to the frame
        Paint,   // none is kept yet, one is worth keeping: BeginPicture comes next
        Direct,  // draw the art itself (no pictures here, the key not seen in the frame before, no room)
    };
    // The kept picture of size pixels for key, copied with its top-left corner at topLeft (faded by alpha).
    virtual PictureUse DrawPicture(std::uint64_t /*key*/, glm::ivec2 /*size*/, glm::ivec2 /*topLeft*/, float /*alpha*/ = 1) {
        return PictureUse::Direct;
    }
    // After Paint: until EndPicture every draw lands in the new picture, whose top-left corner is the
    // returned point (pixels of what is drawn into then). nullopt: no picture after all, draw directly.
    virtual std::optional<glm::vec2> BeginPicture(std::uint64_t /*key*/, glm::ivec2 /*size*/) { return std::nullopt; }
    // A picture for this frame only (fading art); as BeginPicture, without DrawPicture first.
    virtual std::optional<glm::vec2> BeginFramePicture(glm::ivec2 /*size*/) { return std::nullopt; }
    // Keeps the picture (unless it was for this frame only) and copies it to topLeft, as DrawPicture would.
    virtual void EndPicture(glm::ivec2 /*topLeft*/, float /*alpha*/ = 1) {}

    // Expires with the renderer: holders of its textures tell by it whether they may still free them.
    std::weak_ptr<const void> Lifetime() const { return _lifetime; }

    // Stretched over dest, multiplied by tint, turned about dest's centre. The invalid id draws nothing.
    void DrawTexture(TextureId id, const RectF& dest, const Rgba& tint = Rgba::White, float rotationDegrees = 0,
                     BlendMode blend = BlendMode::Normal) {
        DoDrawTexture(id, dest, tint, rotationDegrees, blend);
    }

    // Text: UTF-8, '\n' breaks lines; lines are aligned inside rect (text larger than rect spills over;
    // clip it if needed). A missing font logs one error line and its text is skipped.
    void DrawText(std::string_view utf8, float fontSizePx, const RectF& rect, const Rgba& colour, HAlign hAlign = HAlign::Left,
                  VAlign vAlign = VAlign::Top, bool bold = false, BlendMode blend = BlendMode::Normal) {
        DoDrawText(utf8, fontSizePx, rect, colour, hAlign, vAlign, bold, blend);
    }
    // Width of the widest line and height of all lines, in pixels; zero when nothing would be drawn.
    glm::vec2 MeasureText(std::string_view utf8, float fontSizePx, bool bold = false) { return DoMeasureText(utf8, fontSizePx, bold); }

    // The frame drawn so far as a PNG file. Call it before End (a window's frame is gone once presented).
    virtual bool SaveScreenshot(const std::filesystem::path& path) = 0;

protected:
    virtual void DoFillRect(const RectF& rect, const Rgba& colour, float cornerRadius, BlendMode blend) = 0;
    virtual void DoStrokeRect(const RectF& rect, const Rgba& colour, float thickness, float cornerRadius, BlendMode blend) = 0;
    virtual void DoFillCircle(glm::vec2 centre, float radius, const Rgba& colour, BlendMode blend) = 0;
    virtual void DoRing(glm::vec2 centre, float radius, float thickness, const Rgba& colour, BlendMode blend) = 0;
    virtual void DoLine(glm::vec2 a, glm::vec2 b, float width, const Rgba& colour, LineCap cap, BlendMode blend) = 0;
    virtual void DoPolyline(std::span<const glm::vec2> points, std::span<const float> widths, std::span<const Rgba> colours,
                            BlendMode blend) = 0;
    virtual void DoTrail(std::span<const glm::vec2> points, float startWidth, float endWidth, const Rgba& startColour,
                         const Rgba& endColour, BlendMode blend) = 0;
    virtual void DoFillPolygon(std::span<const glm::vec2> points, const Rgba& colour, BlendMode blend) = 0;
    virtual void DoFillPolygonGradient(std::span<const glm::vec2> points, const LinearGradient& gradient, BlendMode blend) = 0;
    virtual void DoFillRectAmount(const RectF& rect, const Rgba& colour, float cornerRadius, float amount, FillMethod method,
                                  BlendMode blend) = 0;
    virtual void DoDrawTexture(TextureId id, const RectF& dest, const Rgba& tint, float rotationDegrees, BlendMode blend) = 0;
    virtual void DoDrawText(std::string_view utf8, float fontSizePx, const RectF& rect, const Rgba& colour, HAlign hAlign, VAlign vAlign,
                            bool bold, BlendMode blend) = 0;
    virtual glm::vec2 DoMeasureText(std::string_view utf8, float fontSizePx, bool bold) = 0;

private:
    std::shared_ptr<const int> _lifetime = std::make_shared<const int>(0);
};

}  // namespace Engine
