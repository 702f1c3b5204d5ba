#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/GameEndConditions/GameEndConditionsHandler.h"
#include "Infrastructure/GameplayValues/ScoreAccountant.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Infrastructure/LevelsService/IActiveLevelTracker.h"
#include "Infrastructure/LevelsService/LevelConfigData.h"
#include "Infrastructure/Limits/LimitsService.h"
#include "Infrastructure/StateMachines/GameplayStateMachine.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"
#include "Infrastructure/StateMachines/IPayloadState.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"

#include <map>

namespace Infrastructure {

// Resets everything that belongs to one level, installs the chosen level's end conditions and
// limits, records it as the active level and hands it to the board build.
class LevelPreparationState final : public IPayloadState<LevelConfigPtr> {
public:
    static constexpr std::string_view Name = "LevelPreparationState";
    bool EndsLevelRun() const override { return true; }

    using Inject = Engine::Deps<GlobalStateMachine, GameEndConditionsHandler, IActiveLevelTracker, TurnsAccountant, ScoreAccountant,
                                Mechanics::NextTowerPowerModel, GameplayStateMachine, LimitsService>;
    LevelPreparationState(GlobalStateMachine& globalStateMachine, GameEndConditionsHandler& endConditionsHandler,
                          IActiveLevelTracker& activeLevelTracker, TurnsAccountant& turnsAccountant, ScoreAccountant& scoreAccountant,
                          Mechanics::NextTowerPowerModel& nextTowerPowerModel, GameplayStateMachine& gameplayStateMachine,
                          LimitsService& limitsService);

    // No level starts without its data: an empty payload is logged and the game stays where it is.
    void Enter(const LevelConfigPtr& levelData) override;
    void Exit() override {}

    void StartLevel(const LevelConfigPtr& levelData);
    void ResetAllGameplayRelated();
    void ApplyConditions(const LevelConfigData& levelData);
    // Every level starts its per-level limits afresh: the listed ones with nothing used, every other
    // type unlimited, also when the level lists none (so no used revive carries over from the last
    // level). A type listed twice keeps its first entry, with a warning.
    void ApplyLimits(const LevelConfigData& levelData);

    // The limits of a level keyed by type, first entry of a type kept; repeats are logged.
    static std::map<LevelLimitType, int> LimitsOf(const LevelConfigData& levelData);

private:
    GlobalStateMachine& _globalStateMachine;
    GameEndConditionsHandler& _endConditionsHandler;
    IActiveLevelTracker& _activeLevelTracker;
    TurnsAccountant& _turnsAccountant;
    ScoreAccountant& _scoreAccountant;
    Mechanics::NextTowerPowerModel& _nextTowerPowerModel;
    GameplayStateMachine& _gameplayStateMachine;
    LimitsService& _limitsService;
};

}  // namespace Infrastructure
