#pragma once
#include "Engine/Render/RenderTypes.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneNode.h"

#include <glm/glm.hpp>

#include <array>
#include <string>

namespace Engine {

// A rectangle of the user interface, placed inside its parent's rectangle.
//
// Canvas units follow the screen: x grows to the right, y grows downwards. Anchors and the pivot
// are fractions of a rectangle, (0, 0) its top-left corner and (1, 1) its bottom-right corner.
// The anchors mark a frame inside the parent; the rectangle is that frame grown by SizeDelta, and
// AnchoredPosition is the pivot's offset from the point of the frame that the pivot names.
//
// The node's local position is the pivot's position in the parent's local space, so the node's
// world position is a screen point (a root canvas maps canvas units to screen pixels). Moving the
// node directly (SetPosition, a tween of its position) moves the rectangle; AnchoredPosition
// follows. Local scale and rotation of the node scale the drawing and the hit area.
class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot);
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 size);

    // Offsets of the rectangle's top-left corner from the top-left anchor frame corner, and of its
    // bottom-right corner from the bottom-right one.
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);

    // The rectangle in the node's own local space (canvas units, relative to the pivot).
    RectF Rect() const;
    glm::vec2 Size() const { return {Rect().W, Rect().H}; }

    // The rectangle's corners in world space (screen pixels under a root canvas), clockwise on
    // screen from the top-left one: top-left, top-right, bottom-right, bottom-left.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // The screen-aligned box around the world corners.
    RectF ScreenRect() const;

    // The parent's rectangle, or an empty one at the origin when the parent has none.
    RectF ParentRect() const;

    // Recomputes the node's local position from the anchored position (the parent's rectangle may
    // have changed), then does the same for every descendant.
    void ApplyLayout();

private:
    // Where AnchoredPosition (0, 0) puts the pivot, in the parent's local space.
    glm::vec2 AnchorReference() const { return AnchorReference(ParentRect()); }
    glm::vec2 AnchorReference(const RectF& parent) const;
    RectF RectIn(const RectF& parent) const;
    // Takes over a position that someone set on the node directly.
    void SyncFromNode() const;
    void SyncFromNode(const RectF& parent) const;
    void WriteNode() { WriteNode(ParentRect()); }
    void WriteNode(const RectF& parent);
    void LayoutChildren();
    // A layout walk hands each rectangle its parent's, rather than each asking up the tree.
    void ApplyLayoutIn(const RectF& parent);
    static void LayoutBelow(SceneNode& node, const RectF& rect);

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
    mutable glm::vec2 _anchoredPosition{0.0f};
    mutable glm::vec2 _writtenLocal{0.0f};  // the node position last written from the layout
    mutable bool _written = false;
};

// The node's rectangle, added when it has none.
RectTransform& RectOf(SceneNode& node);

// A new child node with a rectangle (centred anchors and pivot, 100 x 100 units).
RectTransform& CreateUINode(SceneNode& parent, std::string name);

}  // namespace Engine
