#pragma once
#include "Infrastructure/Injection/IInstaller.h"

namespace Mechanics {

// The enemy phase's speed switch: its view on the gameplay screen, the model, the time-scale
// applier and the presenter, made at container start so the view is wired before any level.
class GameSpeedInstaller final : public Infrastructure::IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

}  // namespace Mechanics
