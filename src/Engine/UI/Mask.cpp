/*
 * Works out which part of the screen two masks leave open, and paints the dimmed area around a
 * hole. Geometry comes from the node's RectTransform through RectOf, which adds one if it is
 * missing, so even these const queries can add a component. CutoutMask starts both Draw and
 * HitTest from OverlayRect.
 */
#include "Engine/UI/Mask.h"

#include "Engine/Render/IRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIGeometry.h"

namespace Engine {

RectF RectMask::ClipRect() const { return RectOf(Node()).ScreenRect(); }

bool RectMask::ContainsScreenPoint(glm::vec2 screenPoint) const { return RectangleContainsScreenPoint(RectOf(Node()), screenPoint); }

RectF CutoutMask::OverlayRect() const {
    // The root canvas: the overlay covers the whole interface.
    Canvas* root = nullptr;
    // The walk goes on past the first canvas it meets, so the outermost one wins and a nested
    // canvas does not shrink the overlay.
    for (SceneNode* n = &Node(); n; n = n->Parent())
        if (auto* canvas = n->GetComponent<Canvas>()) root = canvas;
    return root ? root->Viewport() : ScreenRect();
}

void CutoutMask::Draw(const UIDrawContext& context) {
    const Rgba colour = DrawColor(context.Alpha);
    if (colour.A <= 0.0f) return;
    IRenderer& renderer = *context.Renderer;
    const RectF all = context.Map(OverlayRect());
    // Clipping the hole to the overlay keeps the band sizes below from going negative when the
    // hole reaches past an edge.
    const RectF hole = RectF::Intersect(context.Map(HoleRect()), all);
    if (hole.IsEmpty()) {
        renderer.FillRect(all, colour);
        return;
    }
    // Four bands around the hole: above, below, left and right of it.
    const RectF bands[4] = {
        {all.X, all.Y, all.W, hole.Y - all.Y},
        {all.X, hole.Bottom(), all.W, all.Bottom() - hole.Bottom()},
        {all.X, hole.Y, hole.X - all.X, hole.H},
        {hole.Right(), hole.Y, all.Right() - hole.Right(), hole.H},
    };
    // The bands do not overlap, since a translucent colour would darken twice. For a 100 x 100
    // overlay and a 40 x 20 hole at (20, 30) they are 100 x 30, 100 x 50, 20 x 20 and 40 x 20.
    for (const RectF& band : bands)
        if (!band.IsEmpty()) renderer.FillRect(band, colour);
}

bool CutoutMask::HitTest(glm::vec2 screenPoint) const {
    const RectF all = OverlayRect();
    const bool inOverlay =
        screenPoint.x >= all.Left() && screenPoint.x <= all.Right() && screenPoint.y >= all.Top() && screenPoint.y <= all.Bottom();
    return inOverlay && !RectangleContainsScreenPoint(RectOf(Node()), screenPoint);
}

}  // namespace Engine
