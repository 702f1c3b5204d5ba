/*
 * Holds what drawn elements share: rectangle lookup, colour, default hit test and scaling of the
 * draw context.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIGeometry.h"

namespace Engine {

UIDrawContext UIDrawContext::ScaledAbout(glm::vec2 screenPoint, float factor) const {
    UIDrawContext out = *this;
    const glm::vec2 centre = Map(screenPoint);
    out.Scale = Scale * factor;
    // Keeps the mapped point in place. With Scale 1, Offset 0, point 100 and factor 0.9, the new
    // offset is 10, so 100 maps to 90 + 10 = 100.
    out.Offset = Offset * factor + centre * (1.0f - factor);
    return out;
}

RectTransform& Graphic::Rect() { return RectOf(Node()); }

const RectTransform& Graphic::Rect() const { return RectOf(Node()); }

Rgba Graphic::DrawColor(float groupAlpha) const {
    Rgba c = Multiply(Color, _tint);
    c.A *= groupAlpha;
    return c;
}

RectF Graphic::ScreenRect() const { return Rect().ScreenRect(); }

bool Graphic::HitTest(glm::vec2 screenPoint) const { return RectangleContainsScreenPoint(Rect(), screenPoint); }

bool Graphic::IsRaycastable() const { return RaycastTarget && IsActiveAndEnabled() && CanvasGroup::AllowsRaycasts(Node()); }

}  // namespace Engine
