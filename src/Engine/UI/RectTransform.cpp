/*
 * Turns anchors, pivot, size and anchored position into the node's local position, and reads that
 * position back when the node was moved directly. Setters first take over such a move, then change
 * their field and write the node; those that alter the rectangle also lay out the children. A
 * layout walk passes rectangles downwards, while single queries climb through the parents.
 */
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace Engine {

// Alternates with ApplyLayoutIn to cover the whole subtree. A child without a rectangle is still
// walked through, and passes on an empty one just as ParentRect would report.
void RectTransform::LayoutBelow(SceneNode& node, const RectF& rect) {
    for (auto& child : node.Children()) {
        if (child->IsDestroyed()) continue;
        if (auto* childRect = child->GetComponent<RectTransform>())
            childRect->ApplyLayoutIn(rect);
        else
            LayoutBelow(*child, RectF{});  // a node without a rectangle gives its children none
    }
}

RectTransform& RectOf(SceneNode& node) {
    if (auto* rect = node.GetComponent<RectTransform>()) return *rect;
    return node.AddComponent<RectTransform>();
}

RectTransform& CreateUINode(SceneNode& parent, std::string name) {
    auto& rect = parent.CreateChild(std::move(name)).AddComponent<RectTransform>();
    // This first write also sets _written, from which point a direct move of the node is noticed.
    rect.ApplyLayout();
    return rect;
}

RectF RectTransform::ParentRect() const {
    if (SceneNode* parent = Node().Parent())
        if (auto* rect = parent->GetComponent<RectTransform>()) return rect->Rect();
    return {};
}

RectF RectTransform::Rect() const { return RectIn(ParentRect()); }

RectF RectTransform::RectIn(const RectF& parent) const {
    // With a parent 400 wide, anchors 0 to 1 and a size delta of -20, the width is 380; a pivot of
    // 0.5 then puts the left edge at -190.
    const glm::vec2 size = parent.Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference(const RectF& parent) const {
    // For a parent spanning -200 to 200, anchors 0.25 to 0.75 and pivot 0 this gives -100, and
    // with pivot 0.5 it gives 0.
    return parent.Min() + parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::SyncFromNode() const {
    // Before the first write there is nothing to compare with, so the node's own position is
    // ignored and the anchored position rules.
    if (!_written) return;
    const glm::vec2 local(Node().LocalPosition());
    if (local == _writtenLocal) return;
    _anchoredPosition = local - AnchorReference();
    _writtenLocal = local;
}

// An unmoved node returns early and keeps its anchored position, which is how it follows a resized
// parent. A moved one gets its anchored position worked out against the rectangle passed in.
void RectTransform::SyncFromNode(const RectF& parent) const {
    if (!_written) return;
    const glm::vec2 local(Node().LocalPosition());
    if (local == _writtenLocal) return;
    _anchoredPosition = local - AnchorReference(parent);
    _writtenLocal = local;
}

void RectTransform::WriteNode(const RectF& parent) {
    const glm::vec2 local = AnchorReference(parent) + _anchoredPosition;
    // Layout is two-dimensional, so the node's z is carried over.
    Node().SetLocalPosition({local.x, local.y, Node().LocalPosition().z});
    _writtenLocal = local;
    _written = true;
}

void RectTransform::LayoutChildren() { LayoutBelow(Node(), Rect()); }

void RectTransform::ApplyLayout() { ApplyLayoutIn(ParentRect()); }

void RectTransform::ApplyLayoutIn(const RectF& parent) {
    SyncFromNode(parent);
    WriteNode(parent);
    LayoutBelow(Node(), RectIn(parent));
}

glm::vec2 RectTransform::AnchoredPosition() const {
    SyncFromNode();
    return _anchoredPosition;
}

// Children need no layout here: their positions are relative to this node's pivot, and the
// rectangle around it stays the same.
void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    SyncFromNode();
    _anchoredPosition = position;
    WriteNode();
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) { SetAnchors(anchor, _anchorMax); }
void RectTransform::SetAnchorMax(glm::vec2 anchor) { SetAnchors(_anchorMin, anchor); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    SyncFromNode();
    _anchorMin = min;
    _anchorMax = max;
    WriteNode();
    LayoutChildren();
}

// Moving the pivot shifts the rectangle in local space, so the children must be placed again even
// though the size is unchanged.
void RectTransform::SetPivot(glm::vec2 pivot) {
    SyncFromNode();
    _pivot = pivot;
    WriteNode();
    LayoutChildren();
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    SyncFromNode();
    _sizeDelta = size;
    WriteNode();
    LayoutChildren();
}

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }
glm::vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + _sizeDelta * (glm::vec2(1.0f) - _pivot); }

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    // OffsetMin also syncs from the node through AnchoredPosition, so no separate sync is needed.
    // With size 100, pivot 0.5 and position 0, moving the offset from -50 to -70 gives size 120
    // and position -10, which leaves OffsetMax at 50.
    const glm::vec2 change = offset - OffsetMin();
    _sizeDelta -= change;
    _anchoredPosition += change * (glm::vec2(1.0f) - _pivot);
    WriteNode();
    LayoutChildren();
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMax();
    _sizeDelta += change;
    // Growing by the change moves the top-left corner back by change * pivot; this shift cancels
    // that, so OffsetMin holds.
    _anchoredPosition += change * _pivot;
    WriteNode();
    LayoutChildren();
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const RectF r = Rect();
    const glm::mat4 toWorld = Node().LocalToWorld();
    const glm::vec2 local[4] = {{r.Left(), r.Top()}, {r.Right(), r.Top()}, {r.Right(), r.Bottom()}, {r.Left(), r.Bottom()}};
    std::array<glm::vec3, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = glm::vec3(toWorld * glm::vec4(local[i], 0.0f, 1.0f));
    return out;
}

RectF RectTransform::ScreenRect() const {
    const auto corners = GetWorldCorners();
    // Rotation or a negative scale can make any corner the leftmost or topmost, so all four are
    // compared.
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const auto& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return RectF::FromMinMax(lo, hi);
}

}  // namespace Engine
