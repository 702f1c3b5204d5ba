/*
 * Moves a content rectangle behind a viewport. Drags place it directly, and LateUpdate then
 * carries it on by spring or inertia and reports any movement. Edges are compared in the
 * viewport's local space, so each shift found there goes through ViewToContent before it is added
 * to an anchored position. OnBeginDrag has to record the start points before OnDrag does anything.
 * While a drag lasts, LateUpdate turns the positions OnDrag left into _velocity, which drives the
 * glide after release.
 */
#include "Engine/UI/ScrollRect.h"

#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// How far a content pulled `overStretch` past an edge actually goes: less and less per unit.
float RubberDelta(float overStretch, float viewSize) {
    // A viewport without size has no stretch to give, and the division below needs a positive
    // size.
    if (viewSize <= 0.0f) return 0.0f;
    const float sign = overStretch < 0 ? -1.0f : 1.0f;
    // Approaches viewSize as the pull grows: with a view of 100, a pull of 100 gives (1 - 1 /
    // 1.55) * 100, about 35.5.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// A critically damped spring towards target, settling in about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when Elasticity is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it. With smoothTime 0.1 and dt 0.02, x is 0.4 and decay
    // about 0.67.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        // Left-over speed would carry the content past the target on the next frame.
        velocity = 0.0f;
    }
    return output;
}

}  // namespace

RectTransform& ScrollRect::ViewRect() const {
    if (RectTransform* view = Viewport.Get()) return *view;
    return RectOf(Node());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectF r = ViewRect().Rect();
    return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = Content.Get();
    // Without content the bounds equal the viewport's, so nothing counts as hidden or out of
    // place.
    if (!content) return ViewBounds();
    const RectTransform& view = ViewRect();
    // Starts inside out, so the first corner replaces both ends.
    Bounds b{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (const glm::vec3& corner : content->GetWorldCorners()) {
        glm::vec2 local;
        if (!ScreenPointToLocalPointInRectangle(view, glm::vec2(corner), local)) return ViewBounds();
        b.Min = glm::min(b.Min, local);
        b.Max = glm::max(b.Max, local);
    }
    const Bounds v = ViewBounds();
    const glm::vec2 excess = v.Size() - b.Size();
    const glm::vec2 pivot = content->Pivot();
    for (int a = 0; a < 2; ++a) {
        if (excess[a] <= 0.0f) continue;
        // A small content counts as viewport-sized, anchored at its pivot.
        const float centre = (b.Min[a] + b.Max[a]) * 0.5f - excess[a] * (pivot[a] - 0.5f);
        // The edge at the pivot stays put. View 0..100, content 0..40 and pivot 0 give centre 20 +
        // 30 = 50 and bounds 0..100; pivot 1 gives centre -10 and bounds -60..40.
        b.Min[a] = centre - v.Size()[a] * 0.5f;
        b.Max[a] = centre + v.Size()[a] * 0.5f;
    }
    return b;
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    // A zero offset means no correction, so neither spring nor clamp acts on unrestricted content.
    if (Movement == ScrollMovement::Unrestricted) return offset;
    const Bounds v = ViewBounds();
    const Bounds c = ContentBounds();
    const bool enabled[2] = {Horizontal, Vertical};
    for (int a = 0; a < 2; ++a) {
        if (!enabled[a]) continue;
        const float min = c.Min[a] + delta[a], max = c.Max[a] + delta[a];
        // ContentBounds is at least as large as the view, so a gap opens at one end at a time.
        // View 0..100 and content 0..300 moved by 20 leave a gap at the start, and the offset is
        // -20.
        if (min > v.Min[a])
            offset[a] = v.Min[a] - min;
        else if (max < v.Max[a])
            offset[a] = v.Max[a] - max;
    }
    return offset;
}

// The ratio of the two world scales: with the viewport at scale 2 and the content's parent at 1,
// 10 viewport units are 20 parent units. An axis whose parent scale is zero keeps the factor 1.
glm::vec2 ScrollRect::ViewToContent() const {
    const glm::vec2 viewScale(ViewRect().Node().LossyScale());
    glm::vec2 parentScale(1.0f);
    if (RectTransform* content = Content.Get())
        if (SceneNode* parent = content->Node().Parent()) parentScale = glm::vec2(parent->LossyScale());
    glm::vec2 out(1.0f);
    for (int a = 0; a < 2; ++a)
        if (parentScale[a] != 0.0f) out[a] = viewScale[a] / parentScale[a];
    return out;
}

void ScrollRect::SetContentPosition(glm::vec2 anchored) {
    RectTransform* content = Content.Get();
    if (!content) return;
    const glm::vec2 current = content->AnchoredPosition();
    // An axis that is switched off keeps its present coordinate, whatever the caller worked out
    // for it.
    if (!Horizontal) anchored.x = current.x;
    if (!Vertical) anchored.y = current.y;
    if (anchored != current) content->SetAnchoredPosition(anchored);
}

float ScrollRect::HorizontalNormalizedPosition() const {
    const Bounds v = ViewBounds(), c = ContentBounds();
    const float hidden = c.Size().x - v.Size().x;
    // With next to no hidden room the quotient would be meaningless, so the answer is just one end
    // or the other.
    if (hidden <= 0.001f) return v.Min.x > c.Min.x ? 1.0f : 0.0f;
    // View 0..100 over content -50..250 hides 200, of which 50 lies to the left: 0.25.
    return (v.Min.x - c.Min.x) / hidden;
}

float ScrollRect::VerticalNormalizedPosition() const {
    const Bounds v = ViewBounds(), c = ContentBounds();
    const float hidden = c.Size().y - v.Size().y;
    if (hidden <= 0.001f) return c.Max.y > v.Max.y ? 1.0f : 0.0f;
    // Measured from the maximum y edge, the bottom one as y grows down. View 0..100 over content
    // 0..300 gives 200 / 200 = 1, the top.
    return (c.Max.y - v.Max.y) / hidden;
}

// Finds how far the content's edge is from where value wants it, in viewport units. View 0..100,
// content 0..300 and value 0.5 on x want the left edge at -100, so delta is -100. Non-finite
// values are ignored; _velocity is left alone, and listeners hear of the move in the next
// LateUpdate.
void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* content = Content.Get();
    if (!content || !std::isfinite(value)) return;
    const Bounds v = ViewBounds(), c = ContentBounds();
    const float hidden = c.Size()[axis] - v.Size()[axis];
    // Horizontal 0: the content's left edge at the viewport's left edge; vertical 1: top at top.
    const float delta = axis == 0 ? (v.Min.x - value * hidden) - c.Min.x : (v.Max.y + value * hidden) - c.Max.y;
    if (std::abs(delta) <= 0.001f) return;
    glm::vec2 position = content->AnchoredPosition();
    position[axis] += delta * ViewToContent()[axis];
    // Bypasses SetContentPosition, so code can scroll an axis even when its Horizontal or Vertical
    // flag is off.
    content->SetAnchoredPosition(position);
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalized(0, position.x);
    SetNormalized(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) { SetNormalized(0, position); }
void ScrollRect::SetVerticalNormalizedPosition(float position) { SetNormalized(1, position); }

// Halts a running glide before a drag has begun.
void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { _velocity = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    RectTransform* content = Content.Get();
    if (!content) return;
    // If the pointer can't be mapped, _dragging is not set here, as OnDrag would have no valid
    // start point.
    if (!ScreenPointToLocalPointInRectangle(ViewRect(), eventData.Position, _pointerStart)) return;
    _contentStart = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    RectTransform* content = Content.Get();
    if (!_dragging || !content) return;
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(ViewRect(), eventData.Position, local)) return;
    const glm::vec2 toContent = ViewToContent();
    // Measured from the start of the drag, not from the last event, so damping at an edge doesn't
    // add up and the content meets the pointer again on the way back.
    glm::vec2 position = _contentStart + (local - _pointerStart) * toContent;
    const glm::vec2 current = content->AnchoredPosition();
    const glm::vec2 offset = CalculateOffset((position - current) / toContent);
    // Puts the content exactly at the edge; Elastic then gives part of the pull back. At scale 1
    // with a view of 100, a pull of 100 past the left edge has offset -100 and ends about 35.5
    // past it.
    position += offset * toContent;
    if (Movement == ScrollMovement::Elastic) {
        const glm::vec2 viewSize = ViewBounds().Size();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], viewSize[a]) * toContent[a];
    }
    SetContentPosition(position);
}

// _velocity is kept, so LateUpdate can glide on from it.
void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollRect::OnEnable() {
    // Moves made while disabled are then not reported as scrolling.
    if (RectTransform* content = Content.Get()) _previousPosition = content->AnchoredPosition();
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content.Get();
    if (!content) return;
    // Without a current Runtime no time passes: the content doesn't move by itself, but changes
    // made elsewhere are still reported below.
    const float dt = Runtime::HasCurrent() ? Runtime::Current().GetTime().UnscaledDeltaTime() : 0.0f;
    const glm::vec2 toContent = ViewToContent();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!_dragging && dt > 0.0f && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
        glm::vec2 position = content->AnchoredPosition();
        const bool enabled[2] = {Horizontal, Vertical};
        for (int a = 0; a < 2; ++a) {
            if (!enabled[a]) {
                _velocity[a] = 0.0f;
                continue;
            }
            if (Movement == ScrollMovement::Elastic && offset[a] != 0.0f) {
                // Closes the last hundredth of a unit at once, so the spring comes to rest.
                if (std::abs(offset[a]) < 0.01f) {
                    position[a] += offset[a] * toContent[a];
                    _velocity[a] = 0.0f;
                    continue;
                }
                float speed = _velocity[a];
                // The target is worked out afresh each frame from the remaining offset.
                position[a] = SmoothDamp(position[a], position[a] + offset[a] * toContent[a], speed, Elasticity, dt);
                _velocity[a] = speed;
            } else if (Inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135 a
                // speed of 1000 falls to 135 after one second, however many frames that took.
                _velocity[a] *= std::pow(std::clamp(DecelerationRate, 0.0f, 1.0f), dt);
                // Exponential decay alone would creep on for a long time.
                if (std::abs(_velocity[a]) < 1.0f) _velocity[a] = 0.0f;
                position[a] += _velocity[a] * dt;
            } else {
                _velocity[a] = 0.0f;
            }
        }
        if (Movement == ScrollMovement::Clamped)
            position += CalculateOffset((position - content->AnchoredPosition()) / toContent) * toContent;
        SetContentPosition(position);
    }

    // Read after the simulation, so it covers drags, glides and positions set from code alike.
    const glm::vec2 now = content->AnchoredPosition();
    if (_dragging && Inertia && dt > 0.0f) {
        const glm::vec2 frameVelocity = (now - _previousPosition) / dt;
        // Blends towards the latest speed, by a fifth at dt 0.02, so one jerky frame counts little
        // and holding still before release drains the glide.
        _velocity += (frameVelocity - _velocity) * std::min(1.0f, dt * 10.0f);
    }
    if (now != _previousPosition) {
        // Stored before raising, so a listener that moves the content again is noticed next frame.
        _previousPosition = now;
        OnValueChanged.Raise(NormalizedPosition());
    }
}

}  // namespace Engine
