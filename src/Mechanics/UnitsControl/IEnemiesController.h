#pragma once
#include "Engine/Tasks/Task.h"

namespace Mechanics {

// Runs one kind of step for every enemy; each task ends when the step is over for all of them.
class IEnemiesController {
public:
    virtual ~IEnemiesController() = default;
    virtual Engine::Task<> HandleEnemyMovement() = 0;
    virtual Engine::Task<> HandleBeforeTurnEffects() = 0;
    virtual Engine::Task<> HandleAfterTurnEffects() = 0;
};

}  // namespace Mechanics
