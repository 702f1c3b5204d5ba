#pragma once
#include "Engine/Core/Event.h"
#include "Engine/UI/Selectable.h"

#include <glm/vec2.hpp>

namespace Engine {

class RectTransform;

// Which way a slider or scroll bar grows.
enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

namespace SlideAxis {
// 0 for x, 1 for y.
constexpr int Of(SlideDirection d) { return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1; }
// Whether the value grows against the canvas axis (leftwards, or upwards since y grows down).
constexpr bool Reversed(SlideDirection d) { return d == SlideDirection::RightToLeft || d == SlideDirection::BottomToTop; }
}  // namespace SlideAxis

// A value between MinValue and MaxValue set by dragging. The fill rectangle's anchors stretch
// from the start to the value and the handle's anchors sit at the value; both are laid out
// inside their parents (the handle's parent is the area the pointer is measured against).
class Slider : public Selectable, public IDragHandler {
public:
    EventSource<float> OnValueChanged;
    Ref<RectTransform> FillRect;
    Ref<RectTransform> HandleRect;

    SlideDirection Direction() const { return _direction; }
    void SetDirection(SlideDirection direction);
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float Value() const { return _value; }
    // Clamped to the range (and rounded with WholeNumbers); raises OnValueChanged on a change.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

    // Lays the fill and the handle out for the current value.
    void UpdateVisuals();

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    RectTransform* DragArea();
    void UpdateDrag(glm::vec2 screenPoint);

    SlideDirection _direction = SlideDirection::LeftToRight;
    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    glm::vec2 _offset{0.0f};  // from the handle's centre to where the handle was grabbed
};

// Anchors `rect` along an axis from `from` to `to` (fractions) and across the whole other axis.
void SetAxisAnchors(RectTransform& rect, int axis, float from, float to);

}  // namespace Engine
