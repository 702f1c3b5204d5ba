/*
 * Turns pointer positions into a value within a range and shows it by moving anchors. Changes pass
 * through Set, which clamps, lays out the fill and handle and optionally notifies. A press either
 * grabs the handle, storing the offset from its centre, or jumps to the pointer; later drags
 * subtract that offset. SetAxisAnchors is a free function because Scrollbar lays out its handle
 * with it too.
 */
#include "Engine/UI/Slider.h"

#include "Engine/Core/Log.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void SetAxisAnchors(RectTransform& rect, int axis, float from, float to) {
    glm::vec2 min(0.0f), max(1.0f);
    min[axis] = from;
    max[axis] = to;
    // Writes only on a real change, so repeated layout with the same value doesn't touch the
    // rectangle.
    if (rect.AnchorMin() != min || rect.AnchorMax() != max) rect.SetAnchors(min, max);
}

void Slider::SetDirection(SlideDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
    // Written as a negation so NaN bounds are refused too. Equal bounds are allowed.
    if (!(min <= max)) {
        Log::Warning("Slider '{0}': range {1}..{2} is not ordered; kept {3}..{4}", Node().Name(), min, max, _min, _max);
        return;
    }
    _min = min;
    _max = max;
    Set(_value, true);
    // Set returns early when the value survives the new range, yet its fraction may differ: 5
    // moves from 0.5 to 0.25 when 0..10 becomes 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

float Slider::ClampValue(float value) const {
    // Infinity also becomes the minimum, even when positive.
    if (!std::isfinite(value)) value = _min;
    value = std::clamp(value, _min, _max);
    if (_wholeNumbers) value = std::round(value);
    return value;
}

void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    if (clamped == _value) return;
    _value = clamped;
    UpdateVisuals();
    if (notify) OnValueChanged.Raise(_value);
}

// An empty range has no fraction to compute and reads as 0.
float Slider::NormalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0f; }

void Slider::SetNormalizedValue(float normalized) { SetValue(_min + (_max - _min) * std::clamp(normalized, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
    const int axis = SlideAxis::Of(_direction);
    const bool reversed = SlideAxis::Reversed(_direction);
    const float t = NormalizedValue();
    if (RectTransform* fill = FillRect.Get()) {
        if (reversed)
            SetAxisAnchors(*fill, axis, 1.0f - t, 1.0f);
        else
            SetAxisAnchors(*fill, axis, 0.0f, t);
    }
    if (RectTransform* handle = HandleRect.Get()) {
        // Mirrored like the fill, so the handle sits on the fill's moving edge in either
        // direction.
        const float at = reversed ? 1.0f - t : t;
        SetAxisAnchors(*handle, axis, at, at);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// Tries the handle's parent first, then the fill's, so a slider without a handle can still be
// dragged; its own rectangle is the last resort.
RectTransform* Slider::DragArea() {
    for (RectTransform* part : {HandleRect.Get(), FillRect.Get()})
        if (part && part->Node().Parent())
            if (auto* area = part->Node().Parent()->GetComponent<RectTransform>()) return area;
    return &RectOf(Node());
}

void Slider::UpdateDrag(glm::vec2 screenPoint) {
    RectTransform* area = DragArea();
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(*area, screenPoint, local)) return;
    const RectF rect = area->Rect();
    const int axis = SlideAxis::Of(_direction);
    const float length = axis == 0 ? rect.W : rect.H;
    if (length <= 0.0f) return;
    const float start = axis == 0 ? rect.X : rect.Y;
    // At 50 along an area of 200 with no offset, t is 0.25, which is 2.5 in the range 0..10.
    float t = (local[axis] - _offset[axis] - start) / length;
    if (SlideAxis::Reversed(_direction)) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Drops the offset of an earlier grab, which would shift a press beside the handle.
    _offset = glm::vec2(0.0f);
    // Grabbing the handle keeps it where it was grabbed; a press elsewhere jumps there.
    if (RectTransform* handle = HandleRect.Get(); handle && RectangleContainsScreenPoint(*handle, eventData.Position)) {
        RectTransform* area = DragArea();
        const auto corners = handle->GetWorldCorners();
        const glm::vec2 handleCentre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        glm::vec2 pointer, centre;
        if (ScreenPointToLocalPointInRectangle(*area, eventData.Position, pointer) &&
            ScreenPointToLocalPointInRectangle(*area, handleCentre, centre))
            _offset = pointer - centre;
        // Grabbing alone leaves the value unchanged; it first moves with a drag.
        return;
    }
    UpdateDrag(eventData.Position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData.Position);
}

}  // namespace Engine
