/*
 * Carries the start values a unit takes in Init, with a derived form that adds the enemy's type.
 */
#pragma once
#include "Mechanics/GridObjects/EnemyType.h"

namespace Mechanics {

// Start data of a unit.
struct GridObjectInitializationData {
    GridObjectInitializationData() = default;
    explicit GridObjectInitializationData(int power) : Power(power) {}
    // Makes the type polymorphic, so code holding a base reference can dynamic_cast to the enemy
    // data.
    virtual ~GridObjectInitializationData() = default;

    int Power = 1;
};

struct EnemyInitializationData : GridObjectInitializationData {
    EnemyInitializationData() = default;
    EnemyInitializationData(int power, EnemyType type) : GridObjectInitializationData(power), Type(type) {}

    EnemyType Type = EnemyType::Basic;
};

}  // namespace Mechanics
