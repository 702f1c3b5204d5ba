#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Object.h"
#include "Mechanics/UnitsControl/ITowersController.h"

#include <vector>

namespace Infrastructure {
class GridObjectRegistry;
}

namespace Mechanics {

class Tower;

// All rows at once; within a row the towers attack one after another, highest column first.
class DefaultTowersController final : public ITowersController {
public:
    using Inject = Engine::Deps<Infrastructure::GridObjectRegistry>;
    explicit DefaultTowersController(Infrastructure::GridObjectRegistry& registry) : _registry(registry) {}

    Engine::Task<> HandleTowerAttacks() override;
    Engine::Task<> HandleBeforeTurnEffects() override;
    Engine::Task<> HandleAfterTurnEffects() override;

    // One row's attacks, each awaited before the next begins; a tower gone meanwhile is skipped.
    Engine::Task<> HandleTowerRow(std::vector<Engine::Ref<Tower>> orderedTowers);
    // Towers do not move.
    Engine::Task<> HandleTowerMovement() { return Engine::CompletedTask(); }

private:
    Engine::Task<> HandleEffects(bool beforeTurn);

    Infrastructure::GridObjectRegistry& _registry;
};

}  // namespace Mechanics
