#pragma once
#include "Engine/UI/Graphic.h"

namespace Engine {

// Clips everything below its node to its rectangle (drawing and pointer hits alike).
class RectMask : public Component {
public:
    // The screen rectangle children are clipped to.
    RectF ClipRect() const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
};

using Mask = RectMask;

// A dark overlay over the whole canvas with a hole where its own rectangle is, so that what lies
// under the hole shows through (tutorial highlights). With RaycastTarget the overlay takes the
// pointers it covers and lets those over the hole pass.
class CutoutMask : public Graphic {
public:
    CutoutMask() { Color = Rgba{0, 0, 0, 0.7f}; }

    // The hole, in screen pixels.
    RectF HoleRect() const { return ScreenRect(); }

    void Draw(const UIDrawContext& context) override;
    bool HitTest(glm::vec2 screenPoint) const override;

private:
    RectF OverlayRect() const;
};

}  // namespace Engine
