#pragma once
#include "Engine/Container/Lifecycle.h"
#include "Infrastructure/Inputs/IInputHandler.h"
#include "Infrastructure/Inputs/PointerGesture.h"

#include <functional>

namespace Infrastructure {

// Follows the first touch of the engine's input (a held left mouse button counts as one) once per
// frame and raises click and drag events. A cancelled touch raises nothing.
class MobileInputHandler final : public IInputHandler, public Engine::ITickable {
public:
    MobileInputHandler();

    void Tick() override;

    Engine::Event<glm::vec2>& OnClick() override { return _gesture.OnClick; }
    Engine::Event<glm::vec2>& OnDragBegin() override { return _gesture.OnDragBegin; }
    Engine::Event<glm::vec2>& OnDrag() override { return _gesture.OnDrag; }
    Engine::Event<glm::vec2>& OnDragEnd() override { return _gesture.OnDragEnd; }
    // The first touch, else the mouse.
    glm::vec2 CurrentPointerScreenPosition() const override;

    // Replaces the widget test (by default: the scene's event system has a widget under the point).
    void SetPointerOverUIQuery(std::function<bool(glm::vec2)> query) { _gesture.IsOverUI = std::move(query); }

    // The widget test both handlers use by default.
    static bool IsPointerOverUI(glm::vec2 screenPosition);

private:
    PointerGesture _gesture;
};

}  // namespace Infrastructure
