#pragma once
#include "Engine/Container/Lifecycle.h"
#include "Infrastructure/Inputs/IInputHandler.h"
#include "Infrastructure/Inputs/PointerGesture.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Infrastructure {

// Follows one finger of the engine's input (a held left mouse button counts as one) from its press
// to its lift, once per frame, and raises click and drag events. Other fingers are ignored until
// the followed one lifts; only a finger's own press starts the next gesture. A cancelled touch, or
// one that is gone without lifting, ends its gesture with OnCancel.
class MobileInputHandler final : public IInputHandler, public Engine::ITickable {
public:
    MobileInputHandler();

    void Tick() override;

    Engine::Event<glm::vec2>& OnClick() override { return _gesture.OnClick; }
    Engine::Event<glm::vec2>& OnDragBegin() override { return _gesture.OnDragBegin; }
    Engine::Event<glm::vec2>& OnDrag() override { return _gesture.OnDrag; }
    Engine::Event<glm::vec2>& OnDragEnd() override { return _gesture.OnDragEnd; }
    Engine::Event<>& OnCancel() override { return _gesture.OnCancel; }
    // The followed finger, else the first touch, else the mouse.
    glm::vec2 CurrentPointerScreenPosition() const override;

    // Replaces the widget test (by default: the scene's event system has a widget under the point).
    void SetPointerOverUIQuery(std::function<bool(glm::vec2)> query) { _gesture.IsOverUI = std::move(query); }

    // The widget test both handlers use by default.
    static bool IsPointerOverUI(glm::vec2 screenPosition);

private:
    PointerGesture _gesture;
    std::optional<std::int64_t> _followedFinger;
};

}  // namespace Infrastructure
