#pragma once
#include "Engine/Core/Event.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Slider.h"

#include <glm/vec2.hpp>

namespace Engine {

class RectTransform;

// A bar with a handle: Size (0..1) is the handle's share of the bar and Value (0..1) its place
// in the room left. The handle's anchors are laid out inside its parent (the bar's track). With
// Size as the value shown, a bar serves as a progress bar. Dragging the handle sets Value.
class Scrollbar : public Selectable, public IDragHandler {
public:
    EventSource<float> OnValueChanged;
    Ref<RectTransform> HandleRect;

    SlideDirection Direction() const { return _direction; }
    void SetDirection(SlideDirection direction);

    float Value() const { return _value; }
    // Clamped to 0..1 (and snapped to NumberOfSteps); raises OnValueChanged on a change.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float Size() const { return _size; }
    // Clamped to 0..1.
    void SetSize(float size);
    // 0 or 1: any value; otherwise the value snaps to that many evenly spaced steps.
    int NumberOfSteps() const { return _steps; }
    void SetNumberOfSteps(int steps);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

    void UpdateVisuals();

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Snap(float value) const;
    RectTransform* Track();
    void UpdateDrag(glm::vec2 screenPoint);

    SlideDirection _direction = SlideDirection::LeftToRight;
    float _value = 0.0f;
    float _size = 0.2f;
    int _steps = 0;
    bool _grabbed = false;
    glm::vec2 _offset{0.0f};
};

}  // namespace Engine
