/*
 * Keeps the active level's end conditions and turns them into a result on request. SetConditions
 * copies the lists and initialises the condition objects, which stay shared with the given set.
 * CheckConditions then polls them, skipping null entries.
 */
#include "Infrastructure/GameEndConditions/GameEndConditionsHandler.h"

#include "Engine/Core/Log.h"

namespace Infrastructure {

namespace {

bool AnyPassed(const GameEndConditionList& conditions) {
    for (const auto& condition : conditions)
        if (condition && condition->IsPassed()) return true;
    return false;
}

}  // namespace

void GameEndConditionsHandler::SetConditions(const GameEndConditionSet& set) {
    // Also resets the ended flag, so the end of the new level is logged again.
    Cleanup();
    _victoryConditions = set.VictoryConditions();
    _defeatConditions = set.DefeatConditions();
    for (const auto& condition : _victoryConditions)
        if (condition) condition->Init(_container);
    for (const auto& condition : _defeatConditions)
        if (condition) condition->Init(_container);
}

GameResult GameEndConditionsHandler::CheckConditions() {
    if (AnyPassed(_victoryConditions)) {
        TriggerEnd(GameResult::Victory);
        return GameResult::Victory;
    }
    if (AnyPassed(_defeatConditions)) {
        TriggerEnd(GameResult::Defeat);
        return GameResult::Defeat;
    }
    return GameResult::Continue;
}

void GameEndConditionsHandler::TriggerEnd(GameResult result) {
    // Guards only the log line: CheckConditions keeps returning the result on later calls while a
    // condition holds.
    if (_gameEnded) return;
    _gameEnded = true;
    Engine::Log::Info("[GameEndConditionsHandler] Game ended by condition: {0}", GameResultNames.Name(result));
}

void GameEndConditionsHandler::Cleanup() {
    _victoryConditions.clear();
    _defeatConditions.clear();
    _gameEnded = false;
}

}  // namespace Infrastructure
