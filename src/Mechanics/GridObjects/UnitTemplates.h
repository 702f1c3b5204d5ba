#pragma once
#include "Engine/Scene/Prefab.h"
#include "Infrastructure/PrefabsProviders/UnitTemplateEntries.h"
#include "Mechanics/GridObjects/EnemyType.h"

#include <vector>

namespace Mechanics {

struct UnitActionTemplates;

// The unit templates of the game: one tower per power 1, 2, 4 .. highestTowerPower
// ("Units/Tower_{power}") and one enemy per EnemyType ("Units/Enemy_{type}"), each drawn by code
// with its power in pooled digits, a hit flash and an animator from assets/animators (tower.json,
// enemy.json). Units take their digits from the plain pool, so the scene binds one.
struct UnitTemplateSet {
    std::vector<Infrastructure::TowerTemplate> Towers;
    std::vector<Infrastructure::EnemyTemplate> Enemies;
    // The digit object of the power displays ("Units/Digit"), for the plain pool.
    Engine::Prefab Digit;
};

inline constexpr int HighestTowerPower = 2048;

// The coins an enemy of the kind pays when it dies (towers pay none).
int CoinsRewardForDeath(EnemyType type);

// With actions, towers also attack and enemies move by their kind's rule (UnitActionTemplates.h).
UnitTemplateSet RegisterUnitTemplates(Engine::PrefabRegistry& prefabs, int highestTowerPower = HighestTowerPower,
                                      const UnitActionTemplates* actions = nullptr);

}  // namespace Mechanics
