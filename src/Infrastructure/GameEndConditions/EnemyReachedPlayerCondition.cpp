/*
 * Scans the registry's enemy list on each query and stops at the first enemy standing on a
 * buildable cell. Init must find the registry first; until then the answer is false.
 */
#include "Infrastructure/GameEndConditions/EnemyReachedPlayerCondition.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Infrastructure/Registries/GridObjectRegistry.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/GridObjects/Enemy.h"

namespace Infrastructure {

void EnemyReachedPlayerCondition::Init(Engine::Container& container) {
    _registry = container.TryResolve<GridObjectRegistry>();
    if (!_registry) Engine::Log::Warning("[EnemyReachedPlayerCondition] No unit registry: the condition never holds");
}

bool EnemyReachedPlayerCondition::IsPassed() const {
    const std::vector<Engine::Ref<Mechanics::Enemy>>* enemies = nullptr;
    // No registry, no list of this type and a null list all count as no enemy having arrived.
    if (!_registry || !_registry->TryGetTypedList(enemies) || !enemies) return false;
    for (const Engine::Ref<Mechanics::Enemy>& enemy : *enemies) {
        if (!enemy) continue;
        // An enemy that has no cell is passed over.
        if (const Mechanics::GridCell* cell = enemy->Cell(); cell && cell->IsBuildable()) return true;
    }
    return false;
}

}  // namespace Infrastructure
