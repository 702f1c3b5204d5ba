#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/Event.h"
#include "Engine/Tasks/Cancellation.h"
#include "Infrastructure/Boosters/IBooster.h"
#include "Infrastructure/Boosters/IBoosterLauncher.h"
#include "Infrastructure/Misc/ICoroutineHandler.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"

#include <vector>

namespace Infrastructure {

// Every booster of the scene, in order. Effects started for a level stop when that level's run
// ends (the menu, a restart, a new level, a win or a loss).
class BoosterLauncher final : public IBoosterLauncher {
public:
    using Inject = Engine::Deps<Engine::Container, GlobalStateMachine, ICoroutineHandler>;
    BoosterLauncher(Engine::Container& container, GlobalStateMachine& globalStateMachine, ICoroutineHandler& coroutineHandler);
    ~BoosterLauncher() override;

    void Init(Mechanics::GridField& gridField, const std::vector<UIBoosterButton*>& buttonBoosters, int currentRound) override;
    bool LaunchBooster(BoosterType boosterType) override;
    bool CheckBlockBooster(BoosterType boosterType) override;

    // The token of the level the boosters now act on.
    Engine::CancellationToken LevelToken() const { return _levelRun.Token(); }

private:
    IBooster* Find(BoosterType boosterType) const;

    std::vector<IBooster*> _boosters;
    ICoroutineHandler& _coroutineHandler;
    Mechanics::GridField* _gridField = nullptr;
    Engine::CancellationSource _levelRun;
    Engine::ScopedConnection _globalChange;
};

}  // namespace Infrastructure
