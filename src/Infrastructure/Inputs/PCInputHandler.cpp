/*
 * Polls the left mouse button once per Tick and passes it to the same gesture logic that touch
 * uses.
 */
#include "Infrastructure/Inputs/PCInputHandler.h"

#include "Engine/Input/Input.h"
#include "Infrastructure/Inputs/MobileInputHandler.h"

namespace Infrastructure {

PCInputHandler::PCInputHandler() { _gesture.IsOverUI = &MobileInputHandler::IsPointerOverUI; }

glm::vec2 PCInputHandler::CurrentPointerScreenPosition() const {
    return Engine::Input::HasCurrent() ? Engine::Input::Current().MousePosition() : glm::vec2(0.0f);
}

void PCInputHandler::Tick() {
    if (!Engine::Input::HasCurrent()) return;
    const Engine::Input& input = Engine::Input::Current();
    const glm::vec2 position = input.MousePosition();
    // Three separate checks, in this order, let a press and a release seen in the same tick both
    // reach the gesture and still make a click.
    if (input.GetMouseButtonDown(0)) _gesture.Press(position);
    if (input.GetMouseButton(0)) _gesture.Hold(position);
    if (input.GetMouseButtonUp(0)) _gesture.Release(position);
}

}  // namespace Infrastructure
