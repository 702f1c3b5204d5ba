#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/PowerUps/IPowerUpFlight.h"

namespace Infrastructure {

class FlyEffectsController;

// The power-up's sprite is the fly effects' PowerUp sprite: one of it, from the given start (or
// the effect's default) to the given target (or the spawn button, the effect's default).
class PowerUpFlight final : public IPowerUpFlight {
public:
    using Inject = Engine::Deps<FlyEffectsController>;
    explicit PowerUpFlight(FlyEffectsController& flyEffects) : _flyEffects(flyEffects) {}

    Engine::Task<> Fly(std::optional<glm::vec3> screenStart, std::optional<glm::vec3> screenTarget) override;

private:
    FlyEffectsController& _flyEffects;
};

}  // namespace Infrastructure
