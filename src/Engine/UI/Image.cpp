/*
 * Builds sprites of each shape and draws them through the renderer, whole or partly filled. Draw
 * first leaves out images that would show nothing, then maps the rectangle and converts lengths to
 * pixels. Rectangles and filled circles pass the fill amount to the renderer through DrawFilled,
 * while the other shapes go through a second switch, under a clip when the fill is horizontal.
 */
#include "Engine/UI/Image.h"

#include "Engine/Render/IRenderer.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace Engine {

Sprite Sprite::Rect(float cornerRadius) {
    Sprite s;
    s.CornerRadius = cornerRadius;
    return s;
}

Sprite Sprite::Circle() {
    Sprite s;
    s.Shape = ImageShape::Circle;
    return s;
}

Sprite Sprite::Ring(float thickness) {
    Sprite s;
    s.Shape = ImageShape::Ring;
    s.RingThickness = thickness;
    return s;
}

Sprite Sprite::Outline(float cornerRadius, float thickness) {
    Sprite s;
    s.Shape = ImageShape::Outline;
    s.CornerRadius = cornerRadius;
    s.RingThickness = thickness;
    return s;
}

Sprite Sprite::MakeIcon(std::vector<IconPolygon> polygons) {
    Sprite s;
    s.Shape = ImageShape::Icon;
    s.Icon = std::move(polygons);
    return s;
}

Sprite Sprite::FromTexture(TextureId texture) {
    Sprite s;
    s.Shape = ImageShape::Texture;
    s.Texture = texture;
    return s;
}

// NaN and both infinities become 0, so the stored amount is always a number from 0 to 1.
void Image::SetFillAmount(float amount) { _fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

void Image::DrawFilled(IRenderer& renderer, const RectF& rect, float radius, const Rgba& colour) {
    if (Type == ImageType::Filled)
        renderer.FillRectAmount(rect, colour, radius, _fillAmount, Method, Blend);
    else
        renderer.FillRect(rect, colour, radius, Blend);
}

void Image::Draw(const UIDrawContext& context) {
    IRenderer& renderer = *context.Renderer;
    const Rgba colour = DrawColor(context.Alpha);
    if (colour.A <= 0.0f) return;
    if (Type == ImageType::Filled && _fillAmount <= 0.0f) return;
    const RectF rect = context.Map(ScreenRect());
    if (rect.IsEmpty()) return;
    // Takes the node's scale and the context's extra scale together; a corner radius of 12 at
    // scales 0.5 and 0.9 becomes 5.4 pixels. The absolute value keeps lengths positive on a
    // flipped node.
    const float unit = std::abs(Node().LossyScale().y) * context.Scale;  // pixels per canvas unit
    const glm::vec2 centre = rect.Centre();
    // Half the shorter side, so a 200 by 80 rectangle gives 40.
    const float radius = std::min(rect.W, rect.H) * 0.5f;

    switch (_sprite.Shape) {
        case ImageShape::Rectangle: DrawFilled(renderer, rect, _sprite.CornerRadius * unit, colour); return;
        case ImageShape::Circle:
            // Drawn as a square whose corner radius is half its side, which is a circle, so the
            // rectangle fill can do the partial amount.
            if (Type == ImageType::Filled)
                DrawFilled(renderer, {centre.x - radius, centre.y - radius, radius * 2, radius * 2}, radius, colour);
            else
                renderer.FillCircle(centre, radius, colour, Blend);
            return;
        default: break;
    }

    // The other shapes fill horizontally through a clip; a radial fill shows them whole.
    const bool clip = Type == ImageType::Filled && Method == FillMethod::Horizontal && _fillAmount < 1.0f;
    // A width of 200 at amount 0.25 leaves the left 50 pixels visible.
    if (clip) renderer.PushClip({rect.X, rect.Y, rect.W * _fillAmount, rect.H});
    switch (_sprite.Shape) {
        // The cap keeps the band from being thicker than the circle's radius.
        case ImageShape::Ring: renderer.Ring(centre, radius, std::min(radius, _sprite.RingThickness * unit), colour, Blend); break;
        case ImageShape::Outline:
            renderer.StrokeRect(rect, colour, std::min(radius, _sprite.RingThickness * unit), _sprite.CornerRadius * unit, Blend);
            break;
        case ImageShape::Icon: {
            // Icons' polygons are small: their points fit on the stack (a larger one goes to the heap).
            std::array<glm::vec2, 64> onStack;
            // Declared outside the loop, so several large polygons can reuse its storage.
            std::vector<glm::vec2> onHeap;
            for (const auto& polygon : _sprite.Icon) {
                glm::vec2* points = onStack.data();
                if (polygon.Points.size() > onStack.size()) {
                    onHeap.resize(polygon.Points.size());
                    points = onHeap.data();
                }
                // Fractions become pixels: x 0.25 in a rectangle at X 10 with width 200 lands at
                // 60.
                for (std::size_t i = 0; i < polygon.Points.size(); ++i)
                    points[i] = {rect.X + polygon.Points[i].x * rect.W, rect.Y + polygon.Points[i].y * rect.H};
                renderer.FillPolygon(std::span<const glm::vec2>(points, polygon.Points.size()), Multiply(colour, polygon.Color), Blend);
            }
            break;
        }
        case ImageShape::Texture: renderer.DrawTexture(_sprite.Texture, rect, colour, 0.0f, Blend); break;
        default: break;
    }
    // Each case above leaves with break, not return, so the pushed clip is always popped and does
    // not cut later drawing.
    if (clip) renderer.PopClip();
}

}  // namespace Engine
