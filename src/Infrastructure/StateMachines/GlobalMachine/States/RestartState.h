#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/Event.h"
#include "Infrastructure/StateMachines/GameplayStateMachine.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"
#include "Infrastructure/StateMachines/IState.h"

namespace Infrastructure {

// Builds a new board for the level in play; turn, round, score, conditions and limits stay. The
// phase that was running stops (entering this state ends the level's run) and the turn machine is
// left without a state; play goes on with a player phase on the new board (GameplayState).
class RestartState final : public IState {
public:
    static constexpr std::string_view Name = "RestartState";
    bool EndsLevelRun() const override { return true; }

    using Inject = Engine::Deps<GlobalStateMachine, GameplayStateMachine>;
    RestartState(GlobalStateMachine& stateMachine, GameplayStateMachine& gameplayStateMachine)
        : _stateMachine(stateMachine), _gameplayStateMachine(gameplayStateMachine) {}

    void Enter() override;
    void Exit() override { OnClosed.Raise(); }

    Engine::EventSource<> OnClosed;

private:
    GlobalStateMachine& _stateMachine;
    GameplayStateMachine& _gameplayStateMachine;
};

}  // namespace Infrastructure
