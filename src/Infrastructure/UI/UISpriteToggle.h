#pragma once
#include "Engine/UI/Image.h"
#include "Infrastructure/UI/UIToggle.h"

namespace Infrastructure {

// A toggle whose picture swaps between an on and an off sprite.
class UISpriteToggle : public UIToggle {
public:
    // Set by the template; the picture is the engine toggle's target graphic.
    Engine::Sprite onSprite;
    Engine::Sprite offSprite;

protected:
    void ShowValue(bool isOn) override;
};

}  // namespace Infrastructure
