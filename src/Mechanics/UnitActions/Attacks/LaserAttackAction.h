#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/Scene/SceneNode.h"
#include "Mechanics/UnitActions/Attacks/IAttackAction.h"

namespace Infrastructure {
class InjectedPool;
}

namespace Mechanics {

// A tower's attack as a beam drawn to each target in turn; each target is damaged once its beam
// has reached it, strictly one after another.
class LaserAttackAction : public Engine::Component, public IAttackAction {
public:
    // Authored.
    Engine::Prefab LaserBeamPrefab;
    Engine::Ref<Engine::SceneNode> Muzzle;  // the tower's own node when unset

    void Construct(Infrastructure::InjectedPool& pool);
    void InjectDependencies(Engine::Container& container) override;

    Engine::Task<> Launch(std::vector<DamageableRef> targets, int totalPower) override;

private:
    Engine::Ref<Infrastructure::InjectedPool> _pool;
};

}  // namespace Mechanics
