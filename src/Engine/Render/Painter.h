#pragma once
#include "Engine/Render/IRenderer.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

// A fill from the top of a shape to its bottom (local y), or one colour.
struct Fill {
    Rgba Top = Rgba::White;
    Rgba Bottom = Rgba::White;

    constexpr Fill() = default;
    constexpr Fill(const Rgba& colour) : Top(colour), Bottom(colour) {}  // NOLINT: a colour is a fill
    constexpr Fill(const Rgba& top, const Rgba& bottom) : Top(top), Bottom(bottom) {}
};

// Draws in a local frame over an IRenderer, for art made by code: x right, y up, in local units.
// The frame sits at an origin in pixels, with a scale (pixels per unit) and a turn (degrees,
// clockwise on screen). Every colour passes a filter: mixed towards a flash colour by an amount,
// then its alpha multiplied by the painter's alpha.
class Painter {
public:
    Painter(IRenderer& renderer, glm::vec2 originPx, float pixelsPerUnit, float rotationDegrees = 0);

    // A frame inside this one: moved to a local point, scaled and turned (counter-clockwise degrees,
    // like the local axes), keeping the filter.
    Painter Child(glm::vec2 offset, float scale = 1, float rotationDegrees = 0) const;

    void SetFlash(const Rgba& colour, float amount) {
        _flashColour = colour;
        _flashAmount = amount;
    }
    void SetAlpha(float alpha) { _alpha = alpha; }
    // Squashes or stretches the local axes before the turn (1, 1: none).
    void SetStretch(glm::vec2 stretch) { _stretch = stretch; }
    float Alpha() const { return _alpha; }
    float PixelsPerUnit() const { return _ppu; }
    IRenderer& Renderer() const { return *_renderer; }

    glm::vec2 ToScreen(glm::vec2 local) const;
    Rgba Filter(const Rgba& colour) const;

    void Polygon(std::span<const glm::vec2> points, const Fill& fill) const;  // convex
    // Lines along every edge, closed, round joins.
    void StrokePolygon(std::span<const glm::vec2> points, float width, const Rgba& colour) const;
    void Circle(glm::vec2 centre, float radius, const Fill& fill) const;
    void Ellipse(glm::vec2 centre, glm::vec2 radii, const Fill& fill) const;
    void Ring(glm::vec2 centre, float radius, float thickness, const Rgba& colour) const;
    void RoundedRect(glm::vec2 centre, glm::vec2 size, float cornerRadius, const Fill& fill) const;
    void Line(glm::vec2 a, glm::vec2 b, float width, const Rgba& colour, LineCap cap = LineCap::Round) const;
    // An open path of one width in one draw, with round ends.
    void Stroke(std::span<const glm::vec2> points, float width, const Rgba& colour) const;
    // Art that looks the same every time it is drawn under the same key: the renderer may keep it as
    // a picture and copy that instead of drawing the shapes again. Only the frame's origin may differ
    // between uses (a bob moves the picture); the scale, stretch and turn go into the key, so keys only
    // need to tell looks apart. radius (local units) bounds what draw paints around the local origin;
    // draw(painter) paints through the painter it is given. A flash goes over the picture as the art's
    // silhouette in the flash colour (kept too), copied at the flash's strength; under a fade the art is
    // painted opaque and copied faded as a whole. Inside another still part it is drawn directly.
    template <class Draw>
    void Still(std::uint64_t key, float radius, Draw&& draw) const {
        Painter into = *this;
        if (BeginStill(key, radius, into)) {
            draw(static_cast<const Painter&>(into));
            EndStill(into);
        }
        if (!into._flashOver) return;
        Painter over = *this;
        if (!BeginFlashOver(key, radius, over)) return;
        draw(static_cast<const Painter&>(over));
        EndStill(over);
    }

    // Text centred on a local point; size is the font's height in local units. Text is not turned.
    void Text(std::string_view utf8, glm::vec2 centre, float size, const Rgba& colour, bool bold = true) const;

    // Outlines in local units for building shapes: a regular polygon (first corner straight up, then
    // clockwise), an ellipse, a rounded rectangle.
    static std::vector<glm::vec2> RegularPolygon(glm::vec2 centre, glm::vec2 radii, int sides, float startDegrees = 0);
    static std::vector<glm::vec2> EllipsePoints(glm::vec2 centre, glm::vec2 radii, int segments);
    static std::vector<glm::vec2> RoundedRectPoints(glm::vec2 centre, glm::vec2 size, float cornerRadius, int cornerSegments = 6);

private:
    // Where a still part's picture goes: its full key, size and place on the frame, its reach in pixels
    // and its turn; nullopt when it cannot be a picture.
    struct StillPlace {
        std::uint64_t Key;
        glm::ivec2 Size, TopLeft;
        glm::vec2 Reach;
        float Turn;
    };
    std::optional<StillPlace> PlaceStill(std::uint64_t key, float radius) const;
    // into draws into the picture whose top-left corner is corner.
    void IntoPicture(Painter& into, const StillPlace& place, glm::vec2 corner, float radius, float copyAlpha) const;
    // False when the kept picture was copied; else into is the painter to draw with.
    bool BeginStill(std::uint64_t key, float radius, Painter& into) const;
    // After the picture of a flashed still part: the silhouette over it; false when it was copied.
    bool BeginFlashOver(std::uint64_t key, float radius, Painter& over) const;
    void EndStill(const Painter& into) const;
    LinearGradient ScreenGradient(std::span<const glm::vec2> points, const Fill& fill) const;
    int SegmentsFor(float localRadius) const;

    IRenderer* _renderer;
    glm::vec2 _origin;
    float _ppu;
    float _rotation;  // degrees clockwise on screen
    glm::vec2 _stretch{1, 1};
    Rgba _flashColour = Rgba::White;
    float _flashAmount = 0;
    float _alpha = 1;
    // Drawing into a picture, which is copied to this top-left corner of the frame once painted.
    bool _inPicture = false;
    glm::ivec2 _pictureTopLeft{0, 0};
    float _copyAlpha = 1;     // the picture is copied with this alpha once painted
    bool _flashOver = false;  // a picture went out unflashed: the flash's silhouette follows
};

}  // namespace Engine
