#pragma once
#include "Engine/Tasks/Task.h"
#include "Mechanics/UnitActions/Attacks/DamageableRef.h"

#include <vector>

namespace Mechanics {

// The one damage rule of tower attacks: the power is spent along the targets in order, each
// absorbing at most its own power, until nothing is left. A target that is gone absorbs nothing.
// Completes with the power left over.
Engine::Task<int> ApplyDamageToTargets(std::vector<DamageableRef> targets, int totalPower);

// One hit of the rule on one target: the damage it absorbed (0 for a target that is gone).
Engine::Task<int> HitTarget(DamageableRef target, int remaining);

}  // namespace Mechanics
