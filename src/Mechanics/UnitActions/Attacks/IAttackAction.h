#pragma once
#include "Engine/Tasks/Task.h"
#include "Mechanics/UnitActions/Attacks/DamageableRef.h"

#include <vector>

namespace Mechanics {

// Delivers one attack of a tower to its ordered targets, nearest first.
class IAttackAction {
public:
    virtual ~IAttackAction() = default;
    // Completes when all damage of this attack has been applied, deaths included.
    virtual Engine::Task<> Launch(std::vector<DamageableRef> targets, int totalPower) = 0;
};

}  // namespace Mechanics
