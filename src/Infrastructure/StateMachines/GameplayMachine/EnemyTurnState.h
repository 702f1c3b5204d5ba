#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/EnemySpawnService/IRoundEnemySpawner.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Infrastructure/Misc/ICoroutineHandler.h"
#include "Infrastructure/StateMachines/GameplayMachine/BaseTurnState.h"
#include "Mechanics/UnitsControl/IEnemiesController.h"
#include "Mechanics/UnitsControl/ITowersController.h"

namespace Infrastructure {

class IGameSpeedSwitch;

// The unit phase: after 0.2 s of game time the seven unit steps run, each awaited, then the
// phase calls the callbacks it was entered with. An error in a step is logged and the phase ends.
class EnemyTurnState final : public BaseTurnState {
public:
    static constexpr std::string_view Name = "EnemyTurnState";

    static constexpr double StartDelaySeconds = 0.2;

    // The game-speed switch is taken when one is bound.
    void Construct(Mechanics::IEnemiesController& enemiesController, Mechanics::ITowersController& towersController,
                   IRoundEnemySpawner& roundEnemySpawner, TurnsAccountant& turnsAccountant, ICoroutineHandler& coroutineHandler,
                   Engine::Container& container);

    // The phase in progress, if any (for tests and tools).
    const Engine::Task<>& CurrentMove() const { return _move; }

protected:
    void EnterHook(const TurnPhasePayload& onFinished) override;
    void ExitHook() override;

private:
    // Every phase keeps its own payload: a later entry must not redirect an older phase.
    Engine::Task<> MakeMove(TurnPhasePayload payload);
    Engine::Task<> RunUnitSteps(int round, Engine::CancellationToken token);

    Mechanics::IEnemiesController* _enemiesController = nullptr;
    ICoroutineHandler* _coroutineHandler = nullptr;
    Mechanics::ITowersController* _towersController = nullptr;
    IRoundEnemySpawner* _roundEnemySpawner = nullptr;
    TurnsAccountant* _turnsAccountant = nullptr;
    IGameSpeedSwitch* _gameSpeed = nullptr;
    Engine::Task<> _move;
};

}  // namespace Infrastructure
