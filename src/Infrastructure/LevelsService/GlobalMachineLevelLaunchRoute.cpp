/*
 * Switches the global state machine to level preparation or to the more-hearts state, asking
 * HasState before each Enter.
 */
#include "Infrastructure/LevelsService/GlobalMachineLevelLaunchRoute.h"

#include "Engine/Core/Log.h"

namespace Infrastructure {

void GlobalMachineLevelLaunchRoute::EnterLevelPreparation(const LevelConfigPtr& level) {
    if (!_globalStateMachine.HasState(LevelPreparationStateName)) {
        Engine::Log::Error("[LevelLauncher] No {0} in the global machine", LevelPreparationStateName);
        return;
    }
    // The payload type is spelled out as the shared pointer, so the state is entered with the same
    // level object, not a copy.
    _globalStateMachine.Enter<LevelConfigPtr>(LevelPreparationStateName, level);
}

void GlobalMachineLevelLaunchRoute::EnterMoreHearts() {
    if (!_globalStateMachine.HasState(MoreHeartsStateName)) {
        Engine::Log::Error("[LevelLauncher] No {0} in the global machine", MoreHeartsStateName);
        return;
    }
    _globalStateMachine.Enter(MoreHeartsStateName);
}

}  // namespace Infrastructure
