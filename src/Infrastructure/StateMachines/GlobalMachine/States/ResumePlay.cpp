/*
 * Chains the enemies' clearing, the turn machine's reset and the entry into GameplayState, in that
 * order, as one awaitable task.
 */
#include "Infrastructure/StateMachines/GlobalMachine/States/ResumePlay.h"

#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"
#include "Mechanics/GridObjects/GridDestroyer.h"

namespace Infrastructure {

Engine::Task<> ResumePlayWithoutEnemies(Mechanics::GridDestroyer& gridDestroyer, GameplayStateMachine& gameplayStateMachine,
                                        GlobalStateMachine& globalStateMachine, Engine::CancellationToken token) {
    Engine::Task<> clearing = gridDestroyer.DestroyAllEnemies();
    co_await clearing;
    // Cancelling does not stop the clearing; it leaves both state machines as they are.
    if (token.IsCancellationRequested()) co_return;
    gameplayStateMachine.Reset();
    globalStateMachine.Enter<GameplayState, bool>(true);
}

}  // namespace Infrastructure
