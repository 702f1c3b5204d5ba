#pragma once
#include "Engine/Core/Event.h"

#include <glm/vec2.hpp>

namespace Infrastructure {

// One finger on the board as events in screen pixels: a touch that travels more than 10 pixels is
// a drag, any other touch a click. A gesture the platform calls off ends with OnCancel instead.
class IInputHandler {
public:
    virtual ~IInputHandler() = default;
    virtual Engine::Event<glm::vec2>& OnClick() = 0;
    // Carries the press point, not the current one.
    virtual Engine::Event<glm::vec2>& OnDragBegin() = 0;
    virtual Engine::Event<glm::vec2>& OnDrag() = 0;
    virtual Engine::Event<glm::vec2>& OnDragEnd() = 0;
    // The gesture in progress was called off (focus lost, app sent to the background): no click
    // and no drag end follow.
    virtual Engine::Event<>& OnCancel() = 0;
    virtual glm::vec2 CurrentPointerScreenPosition() const = 0;
};

}  // namespace Infrastructure
