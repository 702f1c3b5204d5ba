/*
 * Feeds one finger's touches into a PointerGesture, which decides between click and drag. Tick
 * first moves the followed finger's gesture on, then, if no finger is followed, looks for a new
 * press. _followedFinger holds the choice between frames and also steers
 * CurrentPointerScreenPosition.
 */
#include "Infrastructure/Inputs/MobileInputHandler.h"

#include "Engine/Input/Input.h"
#include "Engine/UI/EventSystem.h"

namespace Infrastructure {

MobileInputHandler::MobileInputHandler() { _gesture.IsOverUI = &MobileInputHandler::IsPointerOverUI; }

bool MobileInputHandler::IsPointerOverUI(glm::vec2 screenPosition) {
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    return events && events->Raycast(screenPosition) != nullptr;
}

namespace {

// Looks the finger up by id, since its index in the touch list may differ from frame to frame. The
// pointer refers into the input's own list, so it is used within the call and not stored.
const Engine::Touch* FindFinger(const Engine::Input& input, std::int64_t fingerId) {
    for (int i = 0; i < input.TouchCount(); ++i)
        if (input.GetTouch(i).FingerId == fingerId) return &input.GetTouch(i);
    return nullptr;
}

}  // namespace

glm::vec2 MobileInputHandler::CurrentPointerScreenPosition() const {
    // Without a current input the position is the origin, which callers cannot tell from a real
    // point there.
    if (!Engine::Input::HasCurrent()) return glm::vec2(0.0f);
    const Engine::Input& input = Engine::Input::Current();
    if (_followedFinger)
        if (const Engine::Touch* touch = FindFinger(input, *_followedFinger)) return touch->Position;
    return input.TouchCount() > 0 ? input.GetTouch(0).Position : input.MousePosition();
}

void MobileInputHandler::Tick() {
    if (!Engine::Input::HasCurrent()) return;
    const Engine::Input& input = Engine::Input::Current();
    if (_followedFinger) {
        const Engine::Touch* touch = FindFinger(input, *_followedFinger);
        if (!touch) {
            // Gone without an end of its own (a real finger took over from the mouse).
            _followedFinger.reset();
            _gesture.Cancel();
        } else {
            switch (touch->Phase) {
                case Engine::TouchPhase::Began: _gesture.Press(touch->Position); break;
                case Engine::TouchPhase::Moved:
                case Engine::TouchPhase::Stationary: _gesture.Hold(touch->Position); break;
                case Engine::TouchPhase::Ended:
                    _followedFinger.reset();
                    _gesture.Release(touch->Position);
                    break;
                case Engine::TouchPhase::Canceled:
                    _followedFinger.reset();
                    _gesture.Cancel();
                    break;
            }
        }
    }
    // Reached with no finger followed also when the gesture ended just above, so another finger
    // that begins in this same frame is picked up at once. The finger that ended is not taken
    // again, because its phase is not Began.
    if (_followedFinger) return;
    // Fingers already down when the last gesture ended are not new presses.
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Engine::Touch& touch = input.GetTouch(i);
        if (touch.Phase != Engine::TouchPhase::Began) continue;
        _followedFinger = touch.FingerId;
        _gesture.Press(touch.Position);
        return;
    }
}

}  // namespace Infrastructure
