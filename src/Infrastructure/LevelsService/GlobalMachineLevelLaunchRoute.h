#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/LevelsService/ILevelLaunchRoute.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"

#include <string_view>

namespace Infrastructure {

// Enters the flow states on the global machine, found by their declared names; a state that is
// not registered is logged and nothing changes.
class GlobalMachineLevelLaunchRoute final : public ILevelLaunchRoute {
public:
    static constexpr std::string_view LevelPreparationStateName = "LevelPreparationState";
    static constexpr std::string_view MoreHeartsStateName = "MoreHeartsState";

    using Inject = Engine::Deps<GlobalStateMachine>;
    explicit GlobalMachineLevelLaunchRoute(GlobalStateMachine& globalStateMachine) : _globalStateMachine(globalStateMachine) {}

    void EnterLevelPreparation(const LevelConfigPtr& level) override;
    void EnterMoreHearts() override;

private:
    GlobalStateMachine& _globalStateMachine;
};

}  // namespace Infrastructure
