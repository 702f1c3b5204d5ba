#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/RestartState.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/GameEndConditions/GameEndConditionsHandler.h"
#include "Infrastructure/GameplayValues/ScoreAccountant.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Infrastructure/LevelsService/IActiveLevelTracker.h"
#include "Infrastructure/LevelsService/SpawnFormulas.h"
#include "Infrastructure/Limits/LimitsService.h"
#include "Infrastructure/StateMachines/GameplayMachine/EnemyTurnState.h"
#include "Infrastructure/StateMachines/GameplayMachine/IGameSpeedSwitch.h"
#include "Infrastructure/StateMachines/GameplayMachine/PlayerTurnState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/DefeatState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/LoseState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/WinState.h"
#include "Infrastructure/UI/Screens/LevelInfoPopup.h"
#include "Infrastructure/UI/Screens/MainScreen.h"
#include "Infrastructure/UI/Screens/RoundChangePopup.h"
#include "Mechanics/GridInteractions/IGridInteractor.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"

#include <fmt/format.h>

#include <utility>

namespace Infrastructure {

namespace {

template <class TState>
bool Is(const IExitableState* state) {
    return state && dynamic_cast<const TState*>(state) != nullptr;
}

}  // namespace

GameplayState::GameplayState(GameplayStateMachine& gameplayStateMachine, GlobalStateMachine& globalStateMachine,
                             LimitsService& limitsService, GameEndConditionsHandler& endConditionsHandler, TurnsAccountant& turnsAccountant,
                             ScoreAccountant& scoreAccountant, IScreenService& screenService, Mechanics::IGridInteractor& gridInteractor,
                             Engine::Container& container, Mechanics::NextTowerPowerModel& nextTowerPowerModel,
                             IActiveLevelTracker& activeLevelTracker, ICoroutineHandler& coroutineHandler)
    : _gameplayStateMachine(gameplayStateMachine),
      _globalStateMachine(globalStateMachine),
      _limitsService(limitsService),
      _endConditionsHandler(endConditionsHandler),
      _turnsAccountant(turnsAccountant),
      _scoreAccountant(scoreAccountant),
      _gridInteractor(gridInteractor),
      _nextTowerPowerModel(nextTowerPowerModel),
      _activeLevelTracker(activeLevelTracker),
      _coroutineHandler(coroutineHandler) {
    _screenService = &screenService;
    _gameSpeed = container.TryResolve<IGameSpeedSwitch>();
    _globalChangeSubscription = _globalStateMachine.OnChange.Subscribe([this](IExitableState* state) { HandleGlobalStateChange(state); });
}

GameplayState::~GameplayState() {
    _levelRun.Cancel();
    _globalChangeSubscription.Disconnect();
}

void GameplayState::HandleGlobalStateChange(IExitableState* state) {
    if (!state || state == static_cast<IExitableState*>(this)) return;
    if (_globalStateMachine.NameOf(state) == RestartState::Name) _continueAfterRestart = true;
    if (_hasLevelRun && state->EndsLevelRun()) EndLevelRun();
}

void GameplayState::BeginLevelRun() {
    // Cancelling first stops phases and popups that still hold the old token; replacing the source
    // alone would leave them running beside the new run.
    _levelRun.Cancel();
    _levelRun = Engine::CancellationSource();
    _hasLevelRun = true;
}

void GameplayState::EndLevelRun() {
    _levelRun.Cancel();
    _hasLevelRun = false;
}

void GameplayState::Reset() {
    _isLevelPopupShown = false;
    _roundPopupShowRound = -1;
    _continueAfterRestart = false;
    EndLevelRun();
}

void GameplayState::EnterHook(PayloadParam<bool> shouldAddTurn) {
    if (MainScreen* mainScreen = _screenService->GetScreen<MainScreen>()) mainScreen->Hide();
    _shouldAddTurn = shouldAddTurn;
    _onPlayerTurnFinished.Add(this, &GameplayState::StartAITurn);
    _onAITurnFinished.Add(this, &GameplayState::StartPlayerTurn);

    // Only a popup giving play back continues the run; every other entry starts a new one, and
    // the phases of the old run stop where they are.
    const bool newRun = shouldAddTurn || !IsLevelRunning();
    if (newRun) BeginLevelRun();

    if (std::exchange(_continueAfterRestart, false) && newRun) {
        // A restart keeps turn, round and score: the new board gets the player phase of the turn
        // in play. Only a level that had no player phase yet counts its first turn here.
        _shouldAddTurn = _turnsAccountant.CurrentRound() <= 0;
        StartPlayerTurn();
        return;
    }

    IExitableState* current = _gameplayStateMachine.CurrentState();
    auto* playerPhase = dynamic_cast<PlayerTurnState*>(current);
    // The acted player phase and the running enemy phase both go on, each for its own reason below.
    if (playerPhase && playerPhase->HasActed() && !newRun) {  // NOLINT(bugprone-branch-clone)
        // The player already made this phase's one action: its own end starts the enemy phase, and
        // the next player phase counts its turn as usual.
        _shouldAddTurn = true;
    } else if (playerPhase) {
        StartPlayerTurn();
    } else if (Is<EnemyTurnState>(current) && !newRun) {
        // The running enemy phase goes on; its end starts the next player phase, which counts
        // the turn: only a return to the same player phase counts none.
        _shouldAddTurn = true;
    } else {
        // A level (or a revive) begins with an enemy phase, after the level popup: the HUD says
        // where the level stands, and no phase yet.
        SetTextTurnsAccountantInfo();
        if (GameplayScreen* screen = Screen()) screen->HideTurnPanels();
        _coroutineHandler.StartCoroutine(StartLevel(_levelRun.Token()));
    }
}

// Leaving does not end the run; HandleGlobalStateChange decides that from the state that follows.
// A phase still running keeps its copied handlers, so removing them here does not cut off its end
// callback.
void GameplayState::ExitHook() {
    _gridInteractor.Dismiss();
    _onPlayerTurnFinished.Remove(this, &GameplayState::StartAITurn);
    _onAITurnFinished.Remove(this, &GameplayState::StartPlayerTurn);
    if (_gameSpeed) _gameSpeed->SetCanApply(false);
}

Engine::Task<> GameplayState::StartLevel(Engine::CancellationToken token) {
    try {
        co_await ShowLevelPopup(token);
    } catch (const Engine::OperationCanceledError&) {
        co_return;
    }
    // Covers a cancellation that arrived without an exception, so an abandoned run starts no enemy
    // phase.
    if (token.IsCancellationRequested()) co_return;
    StartAITurn();
}

// Pairs the end callback of a phase with the token of its run. Because the lambda owns the copy,
// later Add or Remove calls on the event do not change what this phase raises.
TurnPhasePayload GameplayState::Snapshot(const Engine::EventSource<>& callbacks, Engine::CancellationToken token) {
    // A copy of an event keeps the handler list of this moment.
    return TurnPhasePayload{[snapshot = callbacks] { snapshot.Raise(); }, std::move(token)};
}

void GameplayState::StartAITurn() {
    if (!IsLevelRunning()) {
        Engine::Log::Warning("[GameplayState] No level is running: no enemy phase");
        return;
    }
    _nextTowerPowerModel.ResetForEnemyPhase();
    _gridInteractor.Dismiss();  // the board never listens while the units move
    _onAITurnStarted.Raise();
    _gameplayStateMachine.Enter<EnemyTurnState, TurnPhasePayload>(Snapshot(_onAITurnFinished, _levelRun.Token()));
    if (GameplayScreen* screen = Screen()) screen->SetTurnPanel(TurnPanelType::Enemy);
    SetTextTurnsAccountantInfo();
}

void GameplayState::StartPlayerTurn() {
    if (!IsLevelRunning()) {
        Engine::Log::Warning("[GameplayState] No level is running: no player phase");
        return;
    }
    _coroutineHandler.StartCoroutine(PlayerTurnStart(_levelRun.Token()));
}

Engine::Task<> GameplayState::PlayerTurnStart(Engine::CancellationToken token) {
    if (_shouldAddTurn) {
        if (_turnsAccountant.CurrentRound() <= 0) _turnsAccountant.AddRound(1);
        _turnsAccountant.AddTurn(1);
    } else {
        _shouldAddTurn = true;
    }
    // The round badge agrees with the round popup that may follow.
    SetTextTurnsAccountantInfo();
    Engine::Log::Info("[GameplayState] Round {0}, Turn: {1}/{2}", _turnsAccountant.CurrentRound(), _turnsAccountant.CurrentTurn(),
                      _turnsAccountant.TurnsPerRound());

    switch (_endConditionsHandler.CheckConditions()) {
        case GameResult::Victory:
            EnterToWin();
            Engine::Log::Info("[GameplayState] Victory");
            break;
        case GameResult::Defeat:
            EnterToLose();
            Engine::Log::Info("[GameplayState] Defeat");
            break;
        case GameResult::Continue: try { co_await ShowRoundPopup(token);
            } catch (const Engine::OperationCanceledError&) {
                co_return;
            }
            if (token.IsCancellationRequested()) co_return;
            _onPlayerTurnStarted.Raise();
            if (token.IsCancellationRequested()) co_return;  // a handler may have left the level
            _gameplayStateMachine.Enter<PlayerTurnState, TurnPhasePayload>(Snapshot(_onPlayerTurnFinished, token));
            if (GameplayScreen* screen = Screen()) screen->SetTurnPanel(TurnPanelType::Player);
            break;
    }
    SetTextTurnsAccountantInfo();
}

void GameplayState::EnterToWin() {
    EndLevelRun();
    if (GameplayScreen* screen = Screen()) screen->HideTurnPanels();  // no phase runs any more
    EnterEndState<WinState>();
}

void GameplayState::EnterToLose() {
    EndLevelRun();
    if (GameplayScreen* screen = Screen()) screen->HideTurnPanels();
    const bool noRevivesLeft = _limitsService.Level().IsLimitReached(LevelLimitType::ReviveAttempts);
    if (noRevivesLeft)
        EnterEndState<LoseState>();
    else
        EnterEndState<DefeatState>();
}

template <class TState>
void GameplayState::EnterEndState() {
    // The end states are registered by the flow, not by this state: a table without them keeps the level.
    if (!_globalStateMachine.HasState<TState>()) {
        Engine::Log::Error("[GameplayState] {0} is not registered: the level stays where it is", StateName<TState>());
        return;
    }
    _globalStateMachine.EnterNamed<TState>();
}

// The overloads without a token bind the popup to the run that is current at the call.
Engine::Task<> GameplayState::ShowLevelPopup() { return ShowLevelPopup(_levelRun.Token()); }
Engine::Task<> GameplayState::ShowRoundPopup() { return ShowRoundPopup(_levelRun.Token()); }

Engine::Task<> GameplayState::ShowLevelPopup(Engine::CancellationToken token) {
    if (_turnsAccountant.CurrentRound() == 0 && !_isLevelPopupShown) {
        _isLevelPopupShown = true;
        if (LevelInfoPopup* popup = _screenService->GetScreen<LevelInfoPopup>()) {
            popup->Deactivate();  // shown afresh, also over a copy a left run kept up
            const LevelConfigPtr& level = _activeLevelTracker.CurrentLevel();
            if (!level) Engine::Log::Warning("[GameplayState] No active level: the level popup shows no name");
            if (Engine::Text* name = popup->LevelNameText.Get()) name->SetText(level ? level->LevelId : std::string());
            co_await ShowUntilHidden(*popup, token);
        }
    }
    co_await Engine::NextFrame(token);
}

Engine::Task<> GameplayState::ShowRoundPopup(Engine::CancellationToken token) {
    const int round = _turnsAccountant.CurrentRound();
    if (_turnsAccountant.CurrentTurn() == 1 && _roundPopupShowRound != round) {
        _roundPopupShowRound = round;
        if (RoundChangePopup* popup = _screenService->GetScreen<RoundChangePopup>()) {
            popup->Deactivate();
            if (Engine::Text* text = popup->RoundText.Get()) text->SetText(fmt::format("Round {0}", round));
            const LevelConfigPtr& level = _activeLevelTracker.CurrentLevel();
            if (Engine::Text* hint = popup->HintText.Get())
                hint->Node().SetActive(level && SpawnFormulas::EnemiesGrowStronger(*level, round));
            co_await ShowUntilHidden(*popup, token);
        }
    }
    co_await Engine::NextFrame(token);
}

// Reads the accountants afresh and keeps nothing, so it has to be called again after a round, turn
// or score changes. Missing text fields are skipped.
void GameplayState::SetTextTurnsAccountantInfo() {
    GameplayScreen* screen = Screen();
    if (!screen) return;
    if (Engine::Text* text = screen->RoundText.Get()) text->SetText(fmt::format("{0}", _turnsAccountant.CurrentRound()));
    if (Engine::Text* text = screen->TurnsText.Get())
        text->SetText(fmt::format("Turn: {0}/{1}", _turnsAccountant.CurrentTurn(), _turnsAccountant.TurnsPerRound()));
    if (Engine::Text* text = screen->ScoreText.Get()) text->SetText(fmt::format("Score: {0}", _scoreAccountant.CurrentScore()));
}

}  // namespace Infrastructure
