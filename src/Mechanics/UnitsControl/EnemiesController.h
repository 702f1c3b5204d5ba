#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Object.h"
#include "Mechanics/UnitsControl/IEnemiesController.h"

#include <functional>

namespace Infrastructure {
class GridObjectRegistry;
}

namespace Mechanics {

class Enemy;

// All rows at once; within a row the enemies start together from the lowest column, except that the
// one directly behind an enemy flagged OthersShouldWaitForMyMove starts when that one is done.
class EnemiesController final : public IEnemiesController {
public:
    // Given the enemy as a weak reference: an earlier unit of the step may have removed it.
    using PerEnemyAction = std::function<Engine::Task<>(const Engine::Ref<Enemy>&)>;

    using Inject = Engine::Deps<Infrastructure::GridObjectRegistry>;
    explicit EnemiesController(Infrastructure::GridObjectRegistry& registry) : _registry(registry) {}

    Engine::Task<> HandleEnemyMovement() override;
    Engine::Task<> HandleBeforeTurnEffects() override;
    Engine::Task<> HandleAfterTurnEffects() override;
    // As the movement, with Attack() (the enemy phase does not use it).
    Engine::Task<> HandleEnemyAttacks();

    // The row scheduler. The action runs once the enemy's gate opened; a failing action is logged
    // and its row goes on.
    Engine::Task<> ProcessEnemiesByRow(PerEnemyAction perEnemyAction);

private:
    Engine::Task<> HandleEffects(bool beforeTurn);

    Infrastructure::GridObjectRegistry& _registry;
};

}  // namespace Mechanics
