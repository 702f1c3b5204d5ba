/*
 * Offers mouse gestures through IInputHandler by handing out the events of one PointerGesture, so
 * listeners subscribe to the gesture directly and must not outlast this handler's events.
 */
#pragma once
#include "Engine/Container/Lifecycle.h"
#include "Infrastructure/Inputs/IInputHandler.h"
#include "Infrastructure/Inputs/PointerGesture.h"

#include <functional>

namespace Infrastructure {

// The mouse twin of MobileInputHandler: the left button makes the gestures.
class PCInputHandler final : public IInputHandler, public Engine::ITickable {
public:
    PCInputHandler();

    void Tick() override;

    Engine::Event<glm::vec2>& OnClick() override { return _gesture.OnClick; }
    Engine::Event<glm::vec2>& OnDragBegin() override { return _gesture.OnDragBegin; }
    Engine::Event<glm::vec2>& OnDrag() override { return _gesture.OnDrag; }
    Engine::Event<glm::vec2>& OnDragEnd() override { return _gesture.OnDragEnd; }
    Engine::Event<>& OnCancel() override { return _gesture.OnCancel; }
    glm::vec2 CurrentPointerScreenPosition() const override;

    // The gesture asks the query only at a press, so a replacement takes effect from the next one;
    // an empty function means no point counts as a widget.
    void SetPointerOverUIQuery(std::function<bool(glm::vec2)> query) { _gesture.IsOverUI = std::move(query); }

private:
    PointerGesture _gesture;
};

}  // namespace Infrastructure
