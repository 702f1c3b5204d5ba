/*
 * Passes the flight on to the fly effects as a single PowerUp sprite and returns their task.
 */
#include "Infrastructure/PowerUps/PowerUpFlight.h"

#include "Infrastructure/UI/FlyEffects/FlyEffectsController.h"

namespace Infrastructure {

Engine::Task<> PowerUpFlight::Fly(std::optional<glm::vec3> screenStart, std::optional<glm::vec3> screenTarget) {
    return _flyEffects.PlayEffect(FlyEffectType::PowerUp, screenStart, screenTarget, 1);
}

}  // namespace Infrastructure
