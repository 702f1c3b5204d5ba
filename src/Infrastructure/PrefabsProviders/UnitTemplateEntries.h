#pragma once
#include "Engine/Scene/Prefab.h"
#include "Mechanics/GridObjects/EnemyType.h"

namespace Infrastructure {

// Plain entries of the unit template providers, apart from the providers themselves so the grid
// objects can list templates without pulling in the provider components.

// A tower template and the power its tower carries (the template's tier).
struct TowerTemplate {
    Engine::Prefab Prefab;
    int Power = 1;
};

struct EnemyTemplate {
    Mechanics::EnemyType Type = Mechanics::EnemyType::Basic;
    Engine::Prefab Prefab;
};

}  // namespace Infrastructure
