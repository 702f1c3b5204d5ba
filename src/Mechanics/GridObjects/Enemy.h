#pragma once
#include "Mechanics/GridObjects/EnemyType.h"
#include "Mechanics/GridObjects/GridObjectBase.h"
#include "Mechanics/GridObjects/IDamageable.h"

namespace Mechanics {

// An enemy unit: what tower attacks and damaging boosters hit.
class Enemy : public GridObjectBase, public IDamageable {
public:
    // Authored: where projectiles and beams aim (the unit's own node when unset).
    Engine::Ref<Engine::SceneNode> HitTarget;

    EnemyType Type() const { return _type; }

    void Init(const GridObjectInitializationData& initialData) override;
    Engine::SceneNode& TargetHitPoint() const override;
    bool IsTargetable() const override { return _isTargetable; }
    void SetTargetable(bool state) override { _isTargetable = state; }
    Engine::Task<int> TakeDamage(int amount) override { return GridObjectBase::TakeDamage(amount); }
    void ListClassChain(Infrastructure::RegistryClassChain& chain) override;

private:
    bool _isTargetable = true;
    EnemyType _type = EnemyType::Basic;
};

}  // namespace Mechanics
