#pragma once
#include "Engine/Core/Event.h"

#include <glm/vec2.hpp>

#include <functional>

namespace Infrastructure {

// The click-or-drag decision shared by the touch and mouse handlers. A gesture that began on a
// user-interface widget raises no click and no drag begin, so a tap on a button does not also act
// on the board; its drag and drag end still come (a drag out of the spawn button needs them).
class PointerGesture {
public:
    static constexpr float DragThreshold = 10.0f;

    // Whether a screen point lies on a widget; empty: never.
    std::function<bool(glm::vec2)> IsOverUI;

    Engine::EventSource<glm::vec2> OnClick, OnDragBegin, OnDrag, OnDragEnd;
    Engine::EventSource<> OnCancel;

    void Press(glm::vec2 position);
    void Hold(glm::vec2 position);
    void Release(glm::vec2 position);
    // Ends the gesture in progress without a click or a drag end; nothing without one.
    void Cancel();

    bool IsDragging() const { return _isDragging; }
    bool IsPressed() const { return _isPressed; }

private:
    bool _isPressed = false;
    glm::vec2 _startPos{0.0f};
    bool _isDragging = false;
    bool _beganOverUI = false;
};

}  // namespace Infrastructure
