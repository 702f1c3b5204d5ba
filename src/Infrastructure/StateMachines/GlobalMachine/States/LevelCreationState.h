#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/Object.h"
#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/LevelsService/LevelConfigData.h"
#include "Infrastructure/Misc/ICoroutineHandler.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"
#include "Infrastructure/StateMachines/IPayloadState.h"
#include "Mechanics/Grid/FieldGenerator.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"

#include <functional>
#include <vector>

namespace Mechanics {
class IResizable;
class TowerActionResolver;
class TutorialController;
}  // namespace Mechanics

namespace Infrastructure {

class UIBoosterButton;

class TowerButtonPowerPresenter;

// Builds the board for the level in play, fits the camera and the surroundings to it and starts
// play. The build runs on the scene's routine host; it enters GameplayState only when the game is
// still here when it ends (a restart or a menu reached meanwhile drops it).
class LevelCreationState final : public IPayloadState<LevelConfigPtr> {
public:
    static constexpr std::string_view Name = "LevelCreationState";
    bool EndsLevelRun() const override { return true; }

    using Inject = Engine::Deps<Mechanics::FieldGenerator, Mechanics::GridField, Engine::Container, GlobalStateMachine,
                                Mechanics::NextTowerPowerModel, IScreenService, ICoroutineHandler>;
    // Wires the spawn button's power text to the next tower's power, once, before any level runs.
    // The tutorial and the tower actions are taken from the container when the scene has them.
    LevelCreationState(Mechanics::FieldGenerator& fieldGenerator, Mechanics::GridField& gridField, Engine::Container& container,
                       GlobalStateMachine& stateMachine, Mechanics::NextTowerPowerModel& nextTowerPowerModel, IScreenService& screenService,
                       ICoroutineHandler& coroutineHandler);

    // The payload is not read: the board is the same for every level.
    void Enter(const LevelConfigPtr& target) override;
    void Exit() override;

    Engine::Task<> LoadLevelAsync(std::function<void()> onLoaded, Engine::CancellationToken token);

    Engine::EventSource<> OnClosed;

private:
    void OnLoaded();
    void InitBoosters();

    Mechanics::FieldGenerator& _fieldGenerator;
    Mechanics::GridField& _gridField;
    std::vector<Mechanics::IResizable*> _resizers;
    Mechanics::TutorialController* _tutorialController = nullptr;
    Mechanics::TowerActionResolver* _towerActionResolver = nullptr;
    Engine::Container& _container;
    // The gameplay screen's, taken with it at construction (a later fetch would hide the screen).
    std::vector<Engine::Ref<UIBoosterButton>> _boosterButtons;
    GlobalStateMachine& _stateMachine;
    ICoroutineHandler& _coroutineHandler;
    Engine::Ref<TowerButtonPowerPresenter> _powerPresenter;
    Engine::CancellationSource _build;
    CoroutineHandle _buildRoutine;
};

}  // namespace Infrastructure
