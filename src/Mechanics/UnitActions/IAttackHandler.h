#pragma once
#include "Engine/Tasks/Task.h"

namespace Mechanics {

// A tower's attack: found on the unit's node next to its GridObjectBase.
class IAttackHandler {
public:
    virtual ~IAttackHandler() = default;
    // A targetable enemy stands in the tower's row.
    virtual bool ReadyToAttack() = 0;
    // One attack run.
    virtual Engine::Task<> ExecuteAttack() = 0;
    virtual void SetAttacksPerNextTurn(int amount) = 0;
};

}  // namespace Mechanics
