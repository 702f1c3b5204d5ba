#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/Event.h"
#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/GameEndConditions/GameEndConditionsHandler.h"
#include "Infrastructure/GameplayValues/ScoreAccountant.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Infrastructure/LevelsService/IActiveLevelTracker.h"
#include "Infrastructure/Limits/LimitsService.h"
#include "Infrastructure/Misc/ICoroutineHandler.h"
#include "Infrastructure/Screens/BaseScreenState.h"
#include "Infrastructure/StateMachines/GameplayMachine/TurnPhasePayload.h"
#include "Infrastructure/StateMachines/GameplayStateMachine.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"
#include "Mechanics/GridInteractions/IGridInteractor.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"
#include "Mechanics/GridObjects/IGameplayTurnEvents.h"

#include <cstdint>
#include <string_view>

namespace Infrastructure {

class IGameSpeedSwitch;

// The loop of a level: enemy phase and player phase alternate; between them a turn is counted, the
// end conditions are tested and a round's first turn shows the round popup. Entered with true for a
// level start, revive, continue or restart (a new run of the level); with false when a popup gives
// play back. A restart goes on with a player phase on the new board, counting no turn.
//
// A run ends when the level is won or lost, the level is reset, or the flow moves on to the menu,
// a restart or a new level; a phase of an ended run stops and neither counts, tests nor enters.
class GameplayState final : public BaseScreenPayloadState<bool, GameplayScreen>, public Mechanics::IGameplayTurnEvents {
public:
    static constexpr std::string_view Name = "GameplayState";

    using Inject = Engine::Deps<GameplayStateMachine, GlobalStateMachine, LimitsService, GameEndConditionsHandler, TurnsAccountant,
                                ScoreAccountant, IScreenService, Mechanics::IGridInteractor, Engine::Container,
                                Mechanics::NextTowerPowerModel, IActiveLevelTracker, ICoroutineHandler>;
    // The game-speed switch is taken from the container when one is bound.
    GameplayState(GameplayStateMachine& gameplayStateMachine, GlobalStateMachine& globalStateMachine, LimitsService& limitsService,
                  GameEndConditionsHandler& endConditionsHandler, TurnsAccountant& turnsAccountant, ScoreAccountant& scoreAccountant,
                  IScreenService& screenService, Mechanics::IGridInteractor& gridInteractor, Engine::Container& container,
                  Mechanics::NextTowerPowerModel& nextTowerPowerModel, IActiveLevelTracker& activeLevelTracker,
                  ICoroutineHandler& coroutineHandler);
    ~GameplayState() override;
    GameplayState(const GameplayState&) = delete;
    GameplayState& operator=(const GameplayState&) = delete;

    // The level popup may show again and no round counts as announced; the run in progress ends.
    void Reset();

    void StartAITurn();
    void StartPlayerTurn();
    Engine::Task<> ShowLevelPopup();
    Engine::Task<> ShowRoundPopup();
    void SetTextTurnsAccountantInfo();
    void EnterToWin();
    void EnterToLose();

    // Raised before each enemy phase is entered.
    Engine::Event<>& OnAITurnStarted() { return _onAITurnStarted; }
    // Each enemy phase calls the handlers this has when the phase begins.
    Engine::Event<>& OnAITurnFinished() override { return _onAITurnFinished; }
    // Raised just before each player phase is entered.
    Engine::Event<>& OnPlayerTurnStarted() { return _onPlayerTurnStarted; }
    // Each player phase calls the handlers this has when the phase begins.
    Engine::Event<>& OnPlayerTurnFinished() { return _onPlayerTurnFinished; }

    bool IsLevelRunning() const { return _hasLevelRun && !_levelRun.IsCancellationRequested(); }
    bool ShouldAddTurn() const { return _shouldAddTurn; }
    int RoundPopupShowRound() const { return _roundPopupShowRound; }
    bool IsLevelPopupShown() const { return _isLevelPopupShown; }

protected:
    bool IsExitHideScreen() const override { return false; }
    void ExitHook() override;
    void EnterHook(PayloadParam<bool> shouldAddTurn) override;
    using BaseScreenPayloadState<bool, GameplayScreen>::EnterHook;

private:
    void BeginLevelRun();
    void EndLevelRun();
    void HandleGlobalStateChange(IExitableState* state);
    Engine::Task<> StartLevel(Engine::CancellationToken token);
    Engine::Task<> PlayerTurnStart(Engine::CancellationToken token);
    Engine::Task<> ShowLevelPopup(Engine::CancellationToken token);
    Engine::Task<> ShowRoundPopup(Engine::CancellationToken token);
    template <class TState>
    void EnterEndState();
    static TurnPhasePayload Snapshot(const Engine::EventSource<>& callbacks, Engine::CancellationToken token);

    GameplayStateMachine& _gameplayStateMachine;
    GlobalStateMachine& _globalStateMachine;
    LimitsService& _limitsService;
    GameEndConditionsHandler& _endConditionsHandler;
    TurnsAccountant& _turnsAccountant;
    ScoreAccountant& _scoreAccountant;
    Mechanics::IGridInteractor& _gridInteractor;
    IGameSpeedSwitch* _gameSpeed = nullptr;
    Mechanics::NextTowerPowerModel& _nextTowerPowerModel;
    IActiveLevelTracker& _activeLevelTracker;
    ICoroutineHandler& _coroutineHandler;

    bool _shouldAddTurn = false;
    int _roundPopupShowRound = -1;
    bool _isLevelPopupShown = false;
    bool _continueAfterRestart = false;  // a restart was entered: the next new run begins with a player phase

    Engine::CancellationSource _levelRun;
    bool _hasLevelRun = false;
    Engine::ScopedConnection _globalChangeSubscription;

    Engine::EventSource<> _onAITurnStarted;
    Engine::EventSource<> _onAITurnFinished;
    Engine::EventSource<> _onPlayerTurnStarted;
    Engine::EventSource<> _onPlayerTurnFinished;
};

}  // namespace Infrastructure
