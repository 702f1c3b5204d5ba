/*
 * Runs the hand-over from a chosen level to its board build. Enter rejects an empty payload, then
 * StartLevel clears the values of the previous run, installs the new level's end conditions and
 * limits, records the level and enters LevelCreationState. The services it writes to are held by
 * reference, so the state itself keeps no data between levels.
 */
#include "Infrastructure/StateMachines/GlobalMachine/States/LevelPreparationState.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/GameEndConditions/GameEndConditionFactory.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/LevelCreationState.h"

namespace Infrastructure {

LevelPreparationState::LevelPreparationState(GlobalStateMachine& globalStateMachine, GameEndConditionsHandler& endConditionsHandler,
                                             IActiveLevelTracker& activeLevelTracker, TurnsAccountant& turnsAccountant,
                                             ScoreAccountant& scoreAccountant, Mechanics::NextTowerPowerModel& nextTowerPowerModel,
                                             GameplayStateMachine& gameplayStateMachine, LimitsService& limitsService)
    : _globalStateMachine(globalStateMachine),
      _endConditionsHandler(endConditionsHandler),
      _activeLevelTracker(activeLevelTracker),
      _turnsAccountant(turnsAccountant),
      _scoreAccountant(scoreAccountant),
      _nextTowerPowerModel(nextTowerPowerModel),
      _gameplayStateMachine(gameplayStateMachine),
      _limitsService(limitsService) {}

void LevelPreparationState::Enter(const LevelConfigPtr& levelData) {
    if (!levelData) {
        Engine::Log::Error("[LevelPreparationState] No level to prepare; nothing starts");
        return;
    }
    StartLevel(levelData);
}

// Needs a non-null levelData, since it is dereferenced here and only Enter checks it. The
// transition comes last: when LevelCreationState is entered, the counters, conditions, limits and
// active level already belong to the new level.
void LevelPreparationState::StartLevel(const LevelConfigPtr& levelData) {
    ResetAllGameplayRelated();
    ApplyConditions(*levelData);
    ApplyLimits(*levelData);
    _activeLevelTracker.TrackLevel(levelData);
    _globalStateMachine.Enter<LevelCreationState, LevelConfigPtr>(levelData);
}

void LevelPreparationState::ResetAllGameplayRelated() {
    _turnsAccountant.Reset();
    _scoreAccountant.Reset();
    _nextTowerPowerModel.Reset();
    _gameplayStateMachine.Reset();
    // The lookup may give null; the reset of GameplayState is then skipped.
    if (GameplayState* gameplay = _globalStateMachine.GetState<GameplayState>()) gameplay->Reset();
}

void LevelPreparationState::ApplyConditions(const LevelConfigData& levelData) {
    _endConditionsHandler.SetConditions(GameEndConditionFactory::ForLevel(levelData));
}

void LevelPreparationState::ApplyLimits(const LevelConfigData& levelData) { _limitsService.Level().SetLimits(LimitsOf(levelData)); }

std::map<LevelLimitType, int> LevelPreparationState::LimitsOf(const LevelConfigData& levelData) {
    std::map<LevelLimitType, int> limits = levelData.SerializedLimitsForJson();  // keeps the first of a type
    std::map<LevelLimitType, int> seen;
    // The map already holds the kept values; this pass only finds repeats. Testing for exactly 2
    // gives one warning per type: entries 3, 5 and 7 of one type keep 3 and warn at the 5, not
    // again at the 7.
    for (const LevelLimitEntry& entry : levelData.Limits) {
        if (++seen[entry.Type] == 2) {
            Engine::Log::Warning("[LevelPreparationState] Level \"{0}\" limits {1} twice; the first limit ({2}) is kept", levelData.LevelId,
                                 LevelLimitTypeNames().Name(entry.Type), limits.at(entry.Type));
        }
    }
    return limits;
}

}  // namespace Infrastructure
