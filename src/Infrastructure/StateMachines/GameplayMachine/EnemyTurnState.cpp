/*
 * Runs the unit phase as a coroutine and reports its end through the payload it was entered with.
 * EnterHook turns the game-speed switch on and starts MakeMove, which waits, awaits RunUnitSteps
 * and then calls Finish. The payload's cancellation token is what ends a phase early: leaving the
 * state only turns the speed switch off. Construct has to run first, or the steps fail with a
 * logged error.
 */
#include "Infrastructure/StateMachines/GameplayMachine/EnemyTurnState.h"

#include "Engine/Core/Log.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/EnemySpawnService/IRoundEnemySpawner.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Infrastructure/StateMachines/GameplayMachine/IGameSpeedSwitch.h"
#include "Mechanics/UnitsControl/IEnemiesController.h"
#include "Mechanics/UnitsControl/ITowersController.h"

#include <exception>

namespace Infrastructure {

void EnemyTurnState::Construct(Mechanics::IEnemiesController& enemiesController, Mechanics::ITowersController& towersController,
                               IRoundEnemySpawner& roundEnemySpawner, TurnsAccountant& turnsAccountant, ICoroutineHandler& coroutineHandler,
                               Engine::Container& container) {
    _enemiesController = &enemiesController;
    _coroutineHandler = &coroutineHandler;
    _towersController = &towersController;
    _roundEnemySpawner = &roundEnemySpawner;
    _turnsAccountant = &turnsAccountant;
    _gameSpeed = container.TryResolve<IGameSpeedSwitch>();
}

void EnemyTurnState::EnterHook(const TurnPhasePayload& onFinished) {
    // The payload stays stored after the phase is left.
    _onFinishTurn = onFinished;
    // Switched on before the move starts, so the scaled start delay already runs at the chosen
    // speed: at speed 2, 0.2 s of game time pass in 0.1 real seconds.
    if (_gameSpeed) _gameSpeed->SetCanApply(true);
    _move = MakeMove(onFinished);
    if (_coroutineHandler) _coroutineHandler->StartCoroutine(_move);
}

void EnemyTurnState::ExitHook() {
    if (_gameSpeed) _gameSpeed->SetCanApply(false);
}

Engine::Task<> EnemyTurnState::MakeMove(TurnPhasePayload payload) {
    const Engine::CancellationToken token = payload.Token;
    try {
        co_await Engine::Delay(StartDelaySeconds, Engine::TimeKind::Scaled, token);
    } catch (const Engine::OperationCanceledError&) {
        co_return;  // the level was left before the phase began
    }
    // Read once after the delay, so all steps of this phase share one round number; 0 without an
    // accountant.
    const int round = _turnsAccountant ? _turnsAccountant->CurrentRound() : 0;
    Engine::Log::Info("[EnemyTurn] Unit phase started.");
    try {
        co_await RunUnitSteps(round, token);
    } catch (const Engine::OperationCanceledError&) {
    } catch (const std::exception& e) {
        Engine::Log::Error("{0}", e.what());
    } catch (...) {
        Engine::Log::Error("[EnemyTurn] Unknown error in the unit phase");
    }
    // Reached after success, cancellation and errors alike. A failed step still goes on to Finish
    // while the level is live, so the turn loop does not stall on it.
    if (!IsLive(payload)) {
        Engine::Log::Info("[EnemyTurn] Unit phase stopped: its level was left.");
        co_return;
    }
    Engine::Log::Info("[EnemyTurn] Unit phase completed.");
    Finish(payload);
}

Engine::Task<> EnemyTurnState::RunUnitSteps(int round, Engine::CancellationToken token) {
    // Thrown inside MakeMove's try block, so it is logged there like a failing step.
    if (!_enemiesController || !_towersController || !_roundEnemySpawner) throw std::logic_error("[EnemyTurn] Not injected");
    co_await _towersController->HandleBeforeTurnEffects();
    // The unit handlers take no token, so cancellation is checked between steps. The last step
    // needs no check because MakeMove tests IsLive next.
    token.ThrowIfCancellationRequested();
    co_await _towersController->HandleTowerAttacks();
    token.ThrowIfCancellationRequested();
    co_await _enemiesController->HandleBeforeTurnEffects();
    token.ThrowIfCancellationRequested();
    co_await _enemiesController->HandleEnemyMovement();
    token.ThrowIfCancellationRequested();
    co_await _roundEnemySpawner->SpawnEnemiesForRoundAsync(round, token);
    token.ThrowIfCancellationRequested();
    co_await _enemiesController->HandleAfterTurnEffects();
    token.ThrowIfCancellationRequested();
    co_await _towersController->HandleAfterTurnEffects();
}

}  // namespace Infrastructure
