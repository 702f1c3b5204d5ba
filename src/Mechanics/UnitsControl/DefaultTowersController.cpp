/*
 * Runs the attack and effect steps for the towers in the registry. Attacks are grouped by row:
 * each row is a sequence of its own, and WhenAllOrFirstError joins the rows. Effect steps ignore
 * rows and start for each tower that has a UnitTurnEffectsController, whether or not it stands on
 * the grid. With no towers, a step is a completed task.
 */
#include "Mechanics/UnitsControl/DefaultTowersController.h"

#include "Engine/Scene/SceneNode.h"
#include "Infrastructure/Registries/GridObjectRegistry.h"
#include "Mechanics/GridObjects/Tower.h"
#include "Mechanics/UnitEffects/UnitTurnEffectsController.h"
#include "Mechanics/UnitsControl/UnitRows.h"

namespace Mechanics {

Engine::Task<> DefaultTowersController::HandleTowerAttacks() {
    const std::vector<Engine::Ref<Tower>>* towers = nullptr;
    if (!_registry.TryGetTypedList(towers) || !towers || towers->empty()) return Engine::CompletedTask();
    std::vector<std::vector<Engine::Ref<Tower>>> rows = GroupByRow(*towers, true);
    // Happens when no tower stands on the grid, as GroupByRow leaves such units out.
    if (rows.empty()) return Engine::CompletedTask();
    std::vector<Engine::Task<>> sequences;
    sequences.reserve(rows.size());
    for (auto& row : rows) sequences.push_back(HandleTowerRow(std::move(row)));
    return WhenAllOrFirstError(std::move(sequences));
}

// Takes the list by value because the coroutine goes on using it after the caller has returned. An
// attack that throws ends this sequence, so the towers after it do not attack in this step.
Engine::Task<> DefaultTowersController::HandleTowerRow(std::vector<Engine::Ref<Tower>> orderedTowers) {
    for (const Engine::Ref<Tower>& tower : orderedTowers) {
        if (!tower) continue;
        co_await tower->Attack();
    }
}

Engine::Task<> DefaultTowersController::HandleBeforeTurnEffects() { return HandleEffects(true); }
Engine::Task<> DefaultTowersController::HandleAfterTurnEffects() { return HandleEffects(false); }

Engine::Task<> DefaultTowersController::HandleEffects(bool beforeTurn) {
    const std::vector<Engine::Ref<Tower>>* towers = nullptr;
    if (!_registry.TryGetTypedList(towers) || !towers || towers->empty()) return Engine::CompletedTask();
    // Copied first: starting an effect may add or remove units.
    const std::vector<Engine::Ref<Tower>> snapshot = *towers;
    std::vector<Engine::Task<>> effects;
    for (const Engine::Ref<Tower>& tower : snapshot) {
        // An effect started earlier in this loop may have removed this tower.
        if (!tower) continue;
        auto* controller = tower->Node().GetComponent<UnitTurnEffectsController>();
        if (!controller) continue;
        effects.push_back(beforeTurn ? controller->OnBeforeTurn() : controller->OnAfterTurn());
    }
    if (effects.empty()) return Engine::CompletedTask();
    return WhenAllOrFirstError(std::move(effects));
}

}  // namespace Mechanics
