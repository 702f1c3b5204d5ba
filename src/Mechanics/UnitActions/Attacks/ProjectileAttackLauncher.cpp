#include "Mechanics/UnitActions/Attacks/ProjectileAttackLauncher.h"

#include "Mechanics/UnitActions/Attacks/DamageSpending.h"

namespace Mechanics {

Engine::Task<> ProjectileAttackLauncher::Launch(std::vector<DamageableRef> targets, int totalPower) {
    if (targets.empty()) co_return;
    const glm::vec3 from = Muzzle ? Muzzle->Position() : Node().Position();
    // A nearest target that is already gone is aimed at nowhere: the shot stays at the muzzle.
    Engine::Ref<Engine::SceneNode> aim;
    if (IDamageable* nearest = targets.front().Get()) aim = Engine::Ref<Engine::SceneNode>(nearest->TargetHitPoint());
    co_await LaunchProjectile(from, aim);
    (void)co_await ApplyDamageToTargets(std::move(targets), totalPower);
}

}  // namespace Mechanics
