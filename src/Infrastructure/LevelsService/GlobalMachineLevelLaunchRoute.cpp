#include "Infrastructure/LevelsService/GlobalMachineLevelLaunchRoute.h"

#include "Engine/Core/Log.h"

namespace Infrastructure {

void GlobalMachineLevelLaunchRoute::EnterLevelPreparation(const LevelConfigPtr& level) {
    const auto state = _globalStateMachine.FindTypeByName(LevelPreparationStateName);
    if (!state) {
        Engine::Log::Error("[LevelLauncher] No {0} in the global machine", LevelPreparationStateName);
        return;
    }
    _globalStateMachine.Enter<LevelConfigPtr>(*state, level);
}

void GlobalMachineLevelLaunchRoute::EnterMoreHearts() {
    const auto state = _globalStateMachine.FindTypeByName(MoreHeartsStateName);
    if (!state) {
        Engine::Log::Error("[LevelLauncher] No {0} in the global machine", MoreHeartsStateName);
        return;
    }
    _globalStateMachine.Enter(*state);
}

}  // namespace Infrastructure
