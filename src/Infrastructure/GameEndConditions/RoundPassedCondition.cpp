/*
 * Compares the turn counter's round with the authored target, using the accountant that Init
 * looked up.
 */
#include "Infrastructure/GameEndConditions/RoundPassedCondition.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"

namespace Infrastructure {

void RoundPassedCondition::Init(Engine::Container& container) {
    _turnsAccountant = container.TryResolve<TurnsAccountant>();
    if (!_turnsAccountant) Engine::Log::Warning("[RoundPassedCondition] No turns accountant: the condition never holds");
}

// Strictly greater: with target 5, round 5 gives false and round 6 gives true.
bool RoundPassedCondition::IsPassed() const { return _turnsAccountant && _turnsAccountant->CurrentRound() > targetRound; }

}  // namespace Infrastructure
