#pragma once
#include "Engine/Scene/Prefab.h"

namespace Mechanics {
class GridCell;
class GridObjectBase;
struct EnemyInitializationData;
}  // namespace Mechanics

namespace Infrastructure {

// Puts one enemy, made from a template, on one cell.
class IEnemySpawner {
public:
    virtual ~IEnemySpawner() = default;
    // The new unit, or nullptr (logged) when the template carries none.
    virtual Mechanics::GridObjectBase* Spawn(Mechanics::GridCell& cell, const Mechanics::EnemyInitializationData& data,
                                             const Engine::PrefabDef& unitTemplate) = 0;
};

}  // namespace Infrastructure
