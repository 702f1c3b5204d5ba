#pragma once
#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/StateMachines/GameplayStateMachine.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"

namespace Mechanics {
class GridDestroyer;
}

namespace Infrastructure {

// Play goes on after a defeat (a revive or a continue): the enemies are cleared, their deaths
// paying out, the turn machine is left without a state and GameplayState is entered anew, so
// play resumes with an enemy phase. Nothing is entered once the token is cancelled.
Engine::Task<> ResumePlayWithoutEnemies(Mechanics::GridDestroyer& gridDestroyer, GameplayStateMachine& gameplayStateMachine,
                                        GlobalStateMachine& globalStateMachine, Engine::CancellationToken token);

}  // namespace Infrastructure
