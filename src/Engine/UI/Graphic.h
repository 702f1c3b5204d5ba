#pragma once
#include "Engine/Render/RenderTypes.h"
#include "Engine/Scene/Component.h"

#include <glm/vec2.hpp>

namespace Engine {

class IRenderer;
class Canvas;
class RectTransform;

// How one graphic is being drawn: the renderer, the opacity of the canvas groups above it and an
// extra screen-space scale (a pressed button's punch): a screen point p is drawn at
// p * Scale + Offset.
struct UIDrawContext {
    IRenderer* Renderer = nullptr;
    Canvas* RootCanvas = nullptr;
    float Alpha = 1.0f;
    float Scale = 1.0f;
    glm::vec2 Offset{0.0f};

    glm::vec2 Map(glm::vec2 screenPoint) const { return screenPoint * Scale + Offset; }
    RectF Map(const RectF& screenRect) const { return RectF::FromMinMax(Map(screenRect.Min()), Map(screenRect.Max())); }
    // Scaled about a screen point (nested scales multiply).
    UIDrawContext ScaledAbout(glm::vec2 screenPoint, float factor) const;
};

// A component that shrinks or grows its node's drawing (not its hit area) about the node's pivot.
class IDrawScale {
public:
    virtual ~IDrawScale() = default;
    virtual float DrawScale() const = 0;
};

// Something a canvas draws for a node: an image, a text. It takes pointers when RaycastTarget is
// set and no canvas group above it stops raycasts.
class Graphic : public Component {
public:
    Rgba Color = Rgba::White;
    bool RaycastTarget = true;

    RectTransform& Rect();
    const RectTransform& Rect() const;

    // A multiplier on Color that colour transitions of widgets set (white: none).
    const Rgba& Tint() const { return _tint; }
    void SetTint(const Rgba& tint) { _tint = tint; }
    // Color times the tint, with the alpha of the canvas groups above it.
    Rgba DrawColor(float groupAlpha) const;
    // The graphic's rectangle on screen.
    RectF ScreenRect() const;

    virtual void Draw(const UIDrawContext& context) = 0;
    // Whether a screen point hits the graphic (its rectangle by default).
    virtual bool HitTest(glm::vec2 screenPoint) const;
    // RaycastTarget set, active and enabled, and no canvas group above stops raycasts.
    bool IsRaycastable() const;

private:
    Rgba _tint = Rgba::White;
};

// Multiplies two colours channel by channel.
constexpr Rgba Multiply(const Rgba& a, const Rgba& b) { return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A}; }

}  // namespace Engine
