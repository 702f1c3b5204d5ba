#pragma once
#include "Engine/Scene/Prefab.h"
#include "Infrastructure/PrefabsProviders/UnitTemplateEntries.h"

#include <vector>

namespace Mechanics {

struct UnitActionTemplates;

// The unit templates of the game: one tower per power 1, 2, 4 .. highestTowerPower
// ("Units/Tower_{power}") and one enemy per EnemyType ("Units/Enemy_{type}"), each a shape with its
// power on it and an animator from assets/animators (tower.json, enemy.json).
struct UnitTemplateSet {
    std::vector<Infrastructure::TowerTemplate> Towers;
    std::vector<Infrastructure::EnemyTemplate> Enemies;
};

inline constexpr int HighestTowerPower = 2048;

// The coins an enemy of the kind pays when it dies (towers pay none).
int CoinsRewardForDeath(EnemyType type);

// With actions, towers also attack and enemies move by their kind's rule (UnitActionTemplates.h).
UnitTemplateSet RegisterUnitTemplates(Engine::PrefabRegistry& prefabs, int highestTowerPower = HighestTowerPower,
                                      const UnitActionTemplates* actions = nullptr);

}  // namespace Mechanics
