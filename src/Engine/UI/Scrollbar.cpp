/*
 * Keeps a handle's place and length on its track in step with a value and a size, purely through
 * the handle's anchors. Value changes pass through Set, which snaps, lays out and optionally
 * notifies. A press on the handle records where it was grabbed; drags are ignored without that and
 * otherwise turn the pointer's place on the track back into a value.
 */
#include "Engine/UI/Scrollbar.h"

#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Scrollbar::SetDirection(SlideDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

float Scrollbar::Snap(float value) const {
    if (!std::isfinite(value)) value = 0.0f;
    value = std::clamp(value, 0.0f, 1.0f);
    // Five steps make four intervals: 0.6 * 4 = 2.4 rounds to 2, giving 0.5.
    if (_steps > 1) value = std::round(value * static_cast<float>(_steps - 1)) / static_cast<float>(_steps - 1);
    return value;
}

void Scrollbar::Set(float value, bool notify) {
    const float snapped = Snap(value);
    // Compared after snapping, so dragging within one step raises nothing.
    if (snapped == _value) return;
    _value = snapped;
    UpdateVisuals();
    if (notify) OnValueChanged.Raise(_value);
}

void Scrollbar::SetSize(float size) {
    _size = std::isfinite(size) ? std::clamp(size, 0.0f, 1.0f) : 0.0f;
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    _steps = std::max(0, steps);
    // Snaps the present value to the new steps and notifies if that moves it.
    Set(_value, true);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = HandleRect.Get();
    if (!handle) return;
    const int axis = SlideAxis::Of(_direction);
    // Value 0.5 with size 0.2 starts at 0.4 and covers 0.4..0.6; value 1 ends exactly at 1.
    const float start = _value * (1.0f - _size);
    if (SlideAxis::Reversed(_direction))
        SetAxisAnchors(*handle, axis, 1.0f - start - _size, 1.0f - start);
    else
        SetAxisAnchors(*handle, axis, start, start + _size);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// Anchors are fractions of the parent, so the pointer is measured against that same rectangle.
RectTransform* Scrollbar::Track() {
    if (RectTransform* handle = HandleRect.Get(); handle && handle->Node().Parent())
        if (auto* track = handle->Node().Parent()->GetComponent<RectTransform>()) return track;
    return &RectOf(Node());
}

void Scrollbar::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // Cleared first, so a press beside the handle leaves OnDrag without effect.
    _grabbed = false;
    RectTransform* handle = HandleRect.Get();
    if (!handle || !IsActiveAndEnabled() || !IsInteractable()) return;
    if (!RectangleContainsScreenPoint(*handle, eventData.Position)) return;
    const auto corners = handle->GetWorldCorners();
    const glm::vec2 handleCentre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    glm::vec2 pointer, centre;
    if (ScreenPointToLocalPointInRectangle(*Track(), eventData.Position, pointer) &&
        ScreenPointToLocalPointInRectangle(*Track(), handleCentre, centre)) {
        // Both points are in track space; keeping their distance stops the handle from jumping to
        // the pointer.
        _offset = pointer - centre;
        _grabbed = true;
    }
}

void Scrollbar::OnDrag(const PointerEventData& eventData) {
    if (!_grabbed || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData.Position);
}

void Scrollbar::UpdateDrag(glm::vec2 screenPoint) {
    RectTransform* track = Track();
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(*track, screenPoint, local)) return;
    const RectF rect = track->Rect();
    const int axis = SlideAxis::Of(_direction);
    const float length = axis == 0 ? rect.W : rect.H;
    const float room = length * (1.0f - _size);
    // A handle that fills the track has nowhere to go, and room is the divisor below.
    if (room <= 0.0f) return;
    const float start = axis == 0 ? rect.X : rect.Y;
    // Where the handle's leading edge would be, as a share of the room left.
    const float handleStart = local[axis] - _offset[axis] - length * _size * 0.5f - start;
    // Undoes the layout in UpdateVisuals: on a track of 200 with size 0.2, a centre at 120 starts
    // at 100 of 160, so t is 0.625. SetValue clamps drags past the ends.
    float t = handleStart / room;
    if (SlideAxis::Reversed(_direction)) t = 1.0f - t;
    SetValue(t);
}

}  // namespace Engine
