#pragma once
#include "Engine/Scene/Component.h"

namespace Infrastructure {

// Fixes the frame rate when the scene that carries it starts.
class FPSSetter final : public Engine::Component {
public:
    static constexpr int TargetFrameRate = 60;

protected:
    void Awake() override;
};

}  // namespace Infrastructure
