#pragma once
#include "Mechanics/ProjectileLogics/ProjectileLauncher.h"
#include "Mechanics/UnitActions/Attacks/IAttackAction.h"

namespace Mechanics {

// A tower's attack as one projectile: it flies from the muzzle to the nearest target, and on
// arrival the tower's power is spent along the whole list.
class ProjectileAttackLauncher : public ProjectileLauncher, public IAttackAction {
public:
    // Authored: where shots start (the tower's own node when unset).
    Engine::Ref<Engine::SceneNode> Muzzle;

    Engine::Task<> Launch(std::vector<DamageableRef> targets, int totalPower) override;
};

}  // namespace Mechanics
