/*
 * Resets the turn machine first, then hands LevelCreationState a default-built config, a non-null
 * pointer that carries no settings of its own.
 */
#include "Infrastructure/StateMachines/GlobalMachine/States/RestartState.h"

#include "Infrastructure/LevelsService/LevelConfigData.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/LevelCreationState.h"

#include <memory>

namespace Infrastructure {

void RestartState::Enter() {
    _gameplayStateMachine.Reset();
    _stateMachine.Enter<LevelCreationState, LevelConfigPtr>(std::make_shared<const LevelConfigData>());
}

}  // namespace Infrastructure
