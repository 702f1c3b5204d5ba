/*
 * Declares the scene component that owns the lists of global and gameplay states and launches the
 * game through them. InjectDependencies has the container call Construct, which stores the
 * services and creates a state for each listed type. Start later enters the type at the front of
 * the global list. Adding a state therefore means including its header and placing it in the right
 * list, where the front position has a meaning.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Component.h"
#include "Infrastructure/Boots/BootstrapGameRulesApplier.h"
#include "Infrastructure/StateMachines/BaseStateMachine.h"
#include "Infrastructure/StateMachines/GameplayMachine/EnemyTurnState.h"
#include "Infrastructure/StateMachines/GameplayMachine/PlayerTurnState.h"
#include "Infrastructure/StateMachines/GameplayStateMachine.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/ChooseNameState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/DailyRewardState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/DefeatState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/EndlessLevelSettingsState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/InLevelPopupStates.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/InitialLoadingState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/LevelCreationState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/LevelPreparationState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/LoseState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MainState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MoreHeartsState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/RestartState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/SettingState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/WinState.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"
#include "Infrastructure/StateMachines/StateFactory.h"
#include "Infrastructure/StateMachines/StateList.h"
#include "Mechanics/Leaderboard/LeaderboardState.h"

#include <tuple>
#include <typeindex>
#include <vector>

namespace Infrastructure {

// Builds both state tables while the scene is injected, then on its first frame applies the game
// rules and enters the first global state.
class Bootstrapper final : public Engine::Component {
public:
    // Registration order; the first is entered at start.
    using GlobalStateTypes =
        StateList<InitialLoadingState, MainState, GameplayState, LevelPreparationState, LevelCreationState, RestartState,
                  EndlessLevelSettingsState, WinState, DefeatState, LoseState, MoreHeartsState, ChooseNameState, SettingState,
                  DailyRewardState, Mechanics::LeaderboardState, PauseState, BoosterGuideState, BuyBoosterState>;
    using GameplayStateTypes = StateList<PlayerTurnState, EnemyTurnState>;

    // The order follows GlobalStateTypes, so front() is InitialLoadingState. Putting another type
    // first changes where the game starts.
    static std::vector<std::type_index> GlobalStates() { return GlobalStateTypes::Types(); }
    static std::vector<std::type_index> GameplayStates() { return GameplayStateTypes::Types(); }

    // The container supplies these arguments. They are kept as plain pointers, so the services
    // must outlive this component.
    void Construct(GlobalStateMachine& stateMachine, GameplayStateMachine& gameplayStateMachine, Engine::Container& container,
                   BootstrapGameRulesApplier& gameRulesApplier);
    void InjectDependencies(Engine::Container& container) override { container.Inject(*this); }

protected:
    // Logs an error and enters no state when injection has not happened.
    void Start() override;

private:
    // The base type is enough for SetStates and Enter. Calls specific to the global machine, such
    // as SetReturnRoots, go through the reference given to Construct.
    BaseStateMachine* _globalStateMachine = nullptr;
    BaseStateMachine* _gameplayStateMachine = nullptr;
    // Not owned, and used once, just before the first state is entered.
    BootstrapGameRulesApplier* _gameRulesApplier = nullptr;
};

}  // namespace Infrastructure
