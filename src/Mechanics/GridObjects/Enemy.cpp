/*
 * Adds an enemy type and an aim point to the common grid object.
 */
#include "Mechanics/GridObjects/Enemy.h"

#include "Engine/Scene/SceneNode.h"
#include "Infrastructure/Registries/GridObjectRegistry.h"

namespace Mechanics {

void Enemy::Init(const GridObjectInitializationData& initialData) {
    GridObjectBase::Init(initialData);
    // Data of another kind leaves the type as it was, which is Basic at first.
    if (const auto* enemyData = dynamic_cast<const EnemyInitializationData*>(&initialData)) _type = enemyData->Type;
}

Engine::SceneNode& Enemy::TargetHitPoint() const { return HitTarget ? *HitTarget : Node(); }

void Enemy::ListClassChain(Infrastructure::RegistryClassChain& chain) {
    chain.Add<Enemy>(*this);
    GridObjectBase::ListClassChain(chain);
}

}  // namespace Mechanics
