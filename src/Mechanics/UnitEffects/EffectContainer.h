#pragma once
#include "Engine/Scene/Object.h"
#include "Mechanics/UnitEffects/EffectType.h"

namespace Mechanics {

class TurnEffectBase;

// One effect a unit can receive, authored on the unit template.
struct EffectContainer {
    Engine::Ref<TurnEffectBase> TurnEffect;
    EffectType Type = EffectType::None;
};

}  // namespace Mechanics
