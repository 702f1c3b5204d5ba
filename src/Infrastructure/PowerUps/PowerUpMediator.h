#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"
#include "Engine/Tasks/TaskScope.h"

#include <glm/vec3.hpp>

#include <optional>

namespace Mechanics {
class NextTowerPowerModel;
}

namespace Infrastructure {

class IPowerUpFlight;

// One power-up: a sprite flies, then the next tower's power doubles powerAmount times. Flights are
// owned here, so a power-up outlives the unit that dropped it and ends with the scene.
class PowerUpMediator {
public:
    using Inject = Engine::Deps<IPowerUpFlight, Mechanics::NextTowerPowerModel>;
    PowerUpMediator(IPowerUpFlight& flight, Mechanics::NextTowerPowerModel& nextTowerModel);
    ~PowerUpMediator();
    PowerUpMediator(const PowerUpMediator&) = delete;
    PowerUpMediator& operator=(const PowerUpMediator&) = delete;

    // The last mediator made (the booster reaches it from a button); none once it is gone.
    static PowerUpMediator* Instance;

    // worldStart is converted with the main camera; with no camera the flight starts at its default.
    Engine::Task<> DoPowerUpFromWorldAsync(glm::vec3 worldStart, std::optional<glm::vec3> screenTarget, int powerAmount);
    // A power-up whose token is cancelled during the flight (its level ended) grants nothing.
    Engine::Task<> DoPowerUpAsync(std::optional<glm::vec3> screenStart, std::optional<glm::vec3> screenTarget, int powerAmount,
                                  Engine::CancellationToken token = {});

private:
    Engine::Task<> Run(std::optional<glm::vec3> screenStart, std::optional<glm::vec3> screenTarget, int powerAmount,
                       Engine::CancellationToken token);

    IPowerUpFlight& _flight;
    Mechanics::NextTowerPowerModel& _nextTowerModel;
    Engine::TaskScope _flights;
};

}  // namespace Infrastructure
