#pragma once
#include "Engine/Data/EnumTable.h"

namespace Infrastructure {

// The haptic patterns, numbered as the haptics facility numbers them.
enum class HapticKind {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

// Member names in member order; a name is the pattern the haptics facility plays.
const Engine::EnumTable<HapticKind>& HapticKindNames();

}  // namespace Infrastructure
