#pragma once
#include "Infrastructure/EnemySpawnService/IEnemySpawner.h"

namespace Infrastructure {

class DIFactory;

// Creates the enemy under the cell's node with injection, initialises it and seats it at the
// cell's origin as the cell's occupant.
class EnemySpawner final : public IEnemySpawner {
public:
    void Construct(DIFactory& diFactory) { _diFactory = &diFactory; }

    Mechanics::GridObjectBase* Spawn(Mechanics::GridCell& cell, const Mechanics::EnemyInitializationData& data,
                                     const Engine::PrefabDef& unitTemplate) override;

private:
    DIFactory* _diFactory = nullptr;
};

}  // namespace Infrastructure
