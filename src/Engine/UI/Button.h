#pragma once
#include "Engine/Core/Event.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

// A pressable widget: OnClick when a press is released over it (without a drag) while it is
// interactable. While pressed it draws a little smaller (PressedScale), easing there and back
// over PunchDuration seconds of unscaled time.
class Button : public Selectable, public IPointerClickHandler, public IDrawScale {
public:
    EventSource<> OnClick;

    float PressedScale = 0.95f;
    float PunchDuration = 0.08f;

    void OnPointerClick(const PointerEventData& eventData) override;
    float DrawScale() const override { return _drawScale; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    float _drawScale = 1.0f;
};

}  // namespace Engine
