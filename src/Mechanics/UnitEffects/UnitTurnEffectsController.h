#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"
#include "Mechanics/UnitEffects/EffectContainer.h"
#include "Mechanics/UnitEffects/EffectType.h"

#include <vector>

namespace Mechanics {

class GridObjectBase;

// The turn effects a unit can carry, on the unit's node; units without this component ignore
// effects. Each step runs all of the unit's effects side by side and waits for all of them.
class UnitTurnEffectsController : public Engine::Component {
public:
    // Authored; for a type, the first container listed is the one used.
    std::vector<EffectContainer> Effects;

    virtual Engine::Task<> HangEffect(EffectType effect, GridObjectBase& target);
    virtual Engine::Task<> ClearEffects();
    virtual Engine::Task<> OnBeforeTurn();
    virtual Engine::Task<> OnAfterTurn();
};

}  // namespace Mechanics
