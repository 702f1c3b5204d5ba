#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/PointerEvents.h"

namespace Infrastructure {

// Reports the start of a drag on a button (the tower-spawn button), while the button takes presses.
class UIBeginDragButton : public Engine::Component, public Engine::IBeginDragHandler, public Engine::IPointerUpHandler {
public:
    // Set by the template.
    Engine::Ref<Engine::Button> button;

    Engine::EventSource<> OnDragBegin;

    void OnBeginDrag(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override {}

protected:
    // Runs after OnDragBegin.
    virtual void OnBeginDrag() {}
};

}  // namespace Infrastructure
