/*
 * Sends a launch to one of two states of the global machine, after asking whether that state is
 * registered. An unregistered state ends the call with a logged error, so the machine stays where
 * it is and the caller gets no result to test.
 */
#include "Infrastructure/LevelsService/GlobalMachineLevelLaunchRoute.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/LevelPreparationState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MoreHeartsState.h"

namespace Infrastructure {

void GlobalMachineLevelLaunchRoute::EnterLevelPreparation(const LevelConfigPtr& level) {
    if (!_globalStateMachine.HasState<LevelPreparationState>()) {
        Engine::Log::Error("[LevelLauncher] No {0} in the global machine", LevelPreparationState::Name);
        return;
    }
    _globalStateMachine.EnterNamed<LevelPreparationState>(level);
}

void GlobalMachineLevelLaunchRoute::EnterMoreHearts() {
    if (!_globalStateMachine.HasState<MoreHeartsState>()) {
        Engine::Log::Error("[LevelLauncher] No {0} in the global machine", MoreHeartsState::Name);
        return;
    }
    _globalStateMachine.EnterNamed<MoreHeartsState>();
}

}  // namespace Infrastructure
