/*
 * Lists the kinds of enemy and pairs each with its text name in a lookup table.
 */
#pragma once
#include "Engine/Data/EnumTable.h"

namespace Mechanics {

// The numbers are written out, so inserting or reordering entries does not shift the others.
enum class EnemyType {
    Basic = 0,
    Tank = 1,
    Medium = 2,
    Fast = 3,
    Crate1 = 4,
    Crate2 = 5,
    Crate3 = 6,
    Crate4 = 7,
    GateBlocker = 8,
    Helicopter = 9,
    SpawnerCrate = 10,
    SpawnThrower = 11,
};

// A new enumerator needs its own row here.
inline const Engine::EnumTable<EnemyType> EnemyTypeNames{
    {EnemyType::Basic, "Basic"},
    {EnemyType::Tank, "Tank"},
    {EnemyType::Medium, "Medium"},
    {EnemyType::Fast, "Fast"},
    {EnemyType::Crate1, "Crate1"},
    {EnemyType::Crate2, "Crate2"},
    {EnemyType::Crate3, "Crate3"},
    {EnemyType::Crate4, "Crate4"},
    {EnemyType::GateBlocker, "GateBlocker"},
    {EnemyType::Helicopter, "Helicopter"},
    {EnemyType::SpawnerCrate, "SpawnerCrate"},
    {EnemyType::SpawnThrower, "SpawnThrower"},
};

}  // namespace Mechanics
