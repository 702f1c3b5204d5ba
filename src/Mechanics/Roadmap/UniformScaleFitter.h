#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/RectTransform.h"

namespace Mechanics {

// Scales its rectangle evenly so it is as wide as the canvas above it, and shortens it when the
// scaled height would not fit the canvas.
class UniformScaleFitter final : public Engine::Component {
public:
    // One fitting step: what every frame does.
    void Fit();

protected:
    void Awake() override;
    void Update() override { Fit(); }

private:
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Ref<Engine::RectTransform> _parentCanvasRect;
};

}  // namespace Mechanics
