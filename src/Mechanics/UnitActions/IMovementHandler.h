#pragma once
#include "Engine/Tasks/Task.h"

namespace Mechanics {

// An enemy's movement: found on the unit's node next to its GridObjectBase.
class IMovementHandler {
public:
    virtual ~IMovementHandler() = default;
    virtual int MoveDistance() const = 0;
    // One step; true when the enemy moved or threw.
    virtual Engine::Task<bool> Execute() = 0;
    // Whether a step may run now (consumes a pending freeze).
    virtual bool CanMove() = 0;
    virtual void FreezeForNextTurn() = 0;
};

}  // namespace Mechanics
