/*
 * Delivers a tower's power as a beam that visits the targets one by one. A single pooled beam
 * serves the whole attack: the loop waits for its shot at a target, applies HitTarget there and
 * carries the unspent power to the next. The beam is only the visible part, so without a pool or a
 * beam the same damage is dealt with no wait for a shot.
 */
#include "Mechanics/UnitActions/Attacks/LaserAttackAction.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Infrastructure/Pooling/InjectedPool.h"
#include "Mechanics/ProjectileLogics/LaserBeam.h"
#include "Mechanics/UnitActions/Attacks/DamageSpending.h"

#include <exception>

namespace Mechanics {

void LaserAttackAction::Construct(Infrastructure::InjectedPool& pool) { _pool = Engine::Ref<Infrastructure::InjectedPool>(pool); }

void LaserAttackAction::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

Engine::Task<> LaserAttackAction::Launch(std::vector<DamageableRef> targets, int totalPower) {
    if (targets.empty()) co_return;
    // Copied now: the tower may go while its beam is out.
    const Engine::Ref<Infrastructure::InjectedPool> pool = _pool;
    const Engine::Prefab prefab = LaserBeamPrefab;
    const Engine::Ref<Engine::SceneNode> muzzle = Muzzle ? Muzzle : Engine::Ref<Engine::SceneNode>(Node());

    Engine::Ref<Engine::SceneNode> beamNode;
    if (pool)
        beamNode = Engine::Ref<Engine::SceneNode>(pool->Spawn(prefab, muzzle->Position(), nullptr, true));
    else
        Engine::Log::Error("[LaserAttackAction] No pool on {0}; the damage goes without a beam.", Node().Name());
    Engine::Ref<LaserBeam> beam;
    if (beamNode) {
        beam = Engine::Ref<LaserBeam>(beamNode->GetComponent<LaserBeam>());
        if (!beam) beam = Engine::Ref<LaserBeam>(beamNode->GetComponentInChildren<LaserBeam>(true));
    }

    std::exception_ptr failure;
    try {
        int remaining = totalPower;
        for (const DamageableRef& target : targets) {
            if (remaining <= 0) break;
            IDamageable* damageable = target.Get();
            if (!damageable) continue;  // gone since the list was made: nothing to aim at or absorb
            if (beam) {
                co_await beam->Fire(muzzle, Engine::Ref<Engine::SceneNode>(damageable->TargetHitPoint()));
            }
            // The handle is passed, not the pointer read above, because the target may be
            // destroyed while the beam is out; it then absorbs 0. With power 10 against targets of
            // 4 and 8, the hits absorb 4 and 6, and the check at the top stops before a third
            // beam.
            remaining -= co_await HitTarget(target, remaining);
        }
    } catch (...) {
        // Kept rather than rethrown here, so that the beam goes back to the pool before the caller
        // sees the failure.
        failure = std::current_exception();
    }
    // Back once, whatever happened on the way.
    if (beamNode && pool) pool->Despawn(*beamNode, prefab);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace Mechanics
