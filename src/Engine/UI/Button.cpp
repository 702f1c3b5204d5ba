/*
 * Raises OnClick and, in Update, moves the drawn scale toward its target at constant speed without
 * using a tween.
 */
#include "Engine/UI/Button.h"

#include "Engine/Runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Raise();
}

void Button::Update() {
    Selectable::Update();
    const float target = IsPressed() && IsInteractable() ? PressedScale : 1.0f;
    if (_drawScale == target) return;
    const float dt = Runtime::HasCurrent() ? Runtime::Current().GetTime().UnscaledDeltaTime() : 0.0f;
    const float span = std::abs(1.0f - PressedScale);
    if (PunchDuration <= 0.0f || span <= 0.0f) {
        _drawScale = target;
        return;
    }
    // With a pressed scale of 0.95, 0.08 seconds and a frame of 0.016, the step is 0.05 * 0.016 /
    // 0.08 = 0.01, so a press takes about five frames; min and max stop it at the target.
    const float step = span * dt / PunchDuration;
    _drawScale = _drawScale < target ? std::min(target, _drawScale + step) : std::max(target, _drawScale - step);
}

void Button::OnDisable() {
    Selectable::OnDisable();
    _drawScale = 1.0f;
}

}  // namespace Engine
