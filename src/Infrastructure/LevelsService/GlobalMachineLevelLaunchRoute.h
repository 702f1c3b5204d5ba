#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/LevelsService/ILevelLaunchRoute.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"

namespace Infrastructure {

// Enters the flow states on the global machine by the names their classes declare; a state that
// is not registered is logged and nothing changes.
class GlobalMachineLevelLaunchRoute final : public ILevelLaunchRoute {
public:
    using Inject = Engine::Deps<GlobalStateMachine>;
    explicit GlobalMachineLevelLaunchRoute(GlobalStateMachine& globalStateMachine) : _globalStateMachine(globalStateMachine) {}

    void EnterLevelPreparation(const LevelConfigPtr& level) override;
    void EnterMoreHearts() override;

private:
    GlobalStateMachine& _globalStateMachine;
};

}  // namespace Infrastructure
