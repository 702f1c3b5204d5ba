#pragma once
#include "Engine/Scene/Prefab.h"
#include "Infrastructure/Pooling/PoolItemConfig.h"
#include "Mechanics/GridObjects/EnemyType.h"

#include <vector>

namespace Mechanics {

class Enemy;
class Tower;

// What units shoot, throw and show: the pooled shots and beams, and the HUD counter of a turn
// effect. Towers shoot arrows (powers up to 8), cannonballs (16 to 64) or a laser (128 and up).
struct UnitActionTemplates {
    Engine::Prefab Arrow;        // "Projectiles/Arrow"
    Engine::Prefab Cannonball;   // "Projectiles/Cannonball"
    Engine::Prefab ThrownEnemy;  // "Projectiles/ThrownEnemy"
    Engine::Prefab LaserBeam;    // "Projectiles/LaserBeam"
    Engine::Prefab Fireball;     // "Projectiles/Fireball", the firestorm booster's strike
    Engine::Prefab TurnsView;    // the turn counter, "TurnsViews/LayoutTurnsView"

    // For the injected pool (shots and beams) and the plain pool (turn counters).
    std::vector<Infrastructure::PoolItemConfig> InjectedPoolItems() const;
    std::vector<Infrastructure::PoolItemConfig> PlainPoolItems() const;
};

UnitActionTemplates RegisterUnitActionTemplates(Engine::PrefabRegistry& prefabs);

// Called from a unit template's builder after its unit component was added: gives a tower its
// attack and its double fire, an enemy its movement rule and its freeze.
void EquipTowerTemplate(Engine::SceneNode& root, Tower& tower, int power, const UnitActionTemplates& templates);
void EquipEnemyTemplate(Engine::SceneNode& root, Enemy& enemy, EnemyType type, const UnitActionTemplates& templates);

}  // namespace Mechanics
