/*
 * Turns press, hold and release calls into click or drag events, with Press setting the state the
 * others rely on.
 */
#include "Infrastructure/Inputs/PointerGesture.h"

#include <glm/geometric.hpp>

namespace Infrastructure {

void PointerGesture::Press(glm::vec2 position) {
    _isPressed = true;
    _isDragging = false;
    _startPos = position;
    // Asked once per gesture: sliding on or off a widget later changes nothing.
    _beganOverUI = IsOverUI && IsOverUI(position);
}

void PointerGesture::Hold(glm::vec2 position) {
    if (!_isPressed) return;  // only a press starts a gesture
    if (!_isDragging) {
        // Exactly 10 pixels from the press point is still a click; at 10.5 the drag begins and
        // OnDrag follows in the same call.
        if (glm::distance(_startPos, position) <= DragThreshold) return;
        _isDragging = true;
        if (!_beganOverUI) OnDragBegin.Raise(_startPos);
    }
    OnDrag.Raise(position);
}

void PointerGesture::Release(glm::vec2 position) {
    // The next press clears the dragging flag.
    if (!_isPressed) return;
    _isPressed = false;
    if (_isDragging)
        OnDragEnd.Raise(position);
    else if (!_beganOverUI)
        OnClick.Raise(position);
}

void PointerGesture::Cancel() {
    if (!_isPressed) return;
    _isPressed = false;
    _isDragging = false;
    OnCancel.Raise();
}

}  // namespace Infrastructure
