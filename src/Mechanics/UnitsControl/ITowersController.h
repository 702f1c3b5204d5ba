#pragma once
#include "Engine/Tasks/Task.h"

namespace Mechanics {

// Runs one kind of step for every tower; each task ends when the step is over for all of them.
class ITowersController {
public:
    virtual ~ITowersController() = default;
    virtual Engine::Task<> HandleTowerAttacks() = 0;
    virtual Engine::Task<> HandleBeforeTurnEffects() = 0;
    virtual Engine::Task<> HandleAfterTurnEffects() = 0;
};

}  // namespace Mechanics
