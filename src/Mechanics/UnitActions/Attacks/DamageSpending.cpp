/*
 * Spends one amount of power over a list of targets, waiting for each hit to report what it
 * absorbed before dealing the next.
 */
#include "Mechanics/UnitActions/Attacks/DamageSpending.h"

namespace Mechanics {

Engine::Task<int> HitTarget(DamageableRef target, int remaining) {
    IDamageable* damageable = target.Get();
    if (!damageable || remaining <= 0) co_return 0;
    const int applied = co_await damageable->TakeDamage(remaining);
    co_return applied;
}

Engine::Task<int> ApplyDamageToTargets(std::vector<DamageableRef> targets, int totalPower) {
    int remaining = totalPower;
    for (const DamageableRef& target : targets) {
        if (remaining <= 0) break;
        // Power 5 against targets of power 2 and 4: the first absorbs 2, the second is offered 3
        // and absorbs it, leaving 0.
        remaining -= co_await HitTarget(target, remaining);
    }
    co_return remaining;
}

}  // namespace Mechanics
