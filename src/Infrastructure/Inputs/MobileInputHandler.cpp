/*
 * Feeds the first touch to a PointerGesture, which decides between click and drag and raises the
 * events. Each Tick makes at most one call to it, chosen by the touch's phase.
 */
#include "Infrastructure/Inputs/MobileInputHandler.h"

#include "Engine/Input/Input.h"
#include "Engine/UI/EventSystem.h"

namespace Infrastructure {

MobileInputHandler::MobileInputHandler() { _gesture.IsOverUI = &MobileInputHandler::IsPointerOverUI; }

// Without an event system no point counts as lying on a widget.
bool MobileInputHandler::IsPointerOverUI(glm::vec2 screenPosition) {
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    return events && events->Raycast(screenPosition) != nullptr;
}

glm::vec2 MobileInputHandler::CurrentPointerScreenPosition() const {
    if (!Engine::Input::HasCurrent()) return glm::vec2(0.0f);
    const Engine::Input& input = Engine::Input::Current();
    return input.TouchCount() > 0 ? input.GetTouch(0).Position : input.MousePosition();
}

void MobileInputHandler::Tick() {
    if (!Engine::Input::HasCurrent()) return;
    const Engine::Input& input = Engine::Input::Current();
    if (input.TouchCount() == 0) return;
    const Engine::Touch& touch = input.GetTouch(0);
    switch (touch.Phase) {
        case Engine::TouchPhase::Began: _gesture.Press(touch.Position); break;
        case Engine::TouchPhase::Moved:
        // A resting finger is a hold too, so during a drag OnDrag is raised on every tick, even
        // without movement.
        case Engine::TouchPhase::Stationary: _gesture.Hold(touch.Position); break;
        case Engine::TouchPhase::Ended: _gesture.Release(touch.Position); break;
        // The gesture gets no release, so a drag in progress ends without OnDragEnd; the next
        // press resets its state.
        case Engine::TouchPhase::Canceled: break;
    }
}

}  // namespace Infrastructure
