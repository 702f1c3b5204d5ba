#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Infrastructure/Saving/SaveKey.h"
#include "Mechanics/Tutorials/ITutorialAction.h"

#include <memory>
#include <vector>

namespace Engine {
class Canvas;
}

namespace Infrastructure {
class GameplayState;
class GlobalStateMachine;
class HUDContainer;
class IActiveLevelTracker;
class IExitableState;
class ILevelDataProvider;
class IScreenService;
}  // namespace Infrastructure

namespace Mechanics {

class GridField;
class TowerActionResolver;
class TutorialScreen;

// Guides the first level of the catalogue, one step per player turn, until the tutorial has been
// passed once. A step that is running is not started again (a popup giving play back raises the
// turn start again): only its text moves clear of the units. Whenever the level ends the running
// step is cleaned up: its locks and overlay go. Each new board starts the steps again from the
// first, and a step whose action the board does not allow gives way to the nearest earlier one
// that it does.
class TutorialController : public Engine::Component {
public:
    // Designer data: the steps in order; empty entries are skipped.
    std::vector<std::unique_ptr<ITutorialAction>> actionScripts;

    // Replaces the designer list (a scene built in code); the index starts again at the first step.
    void SetSteps(std::vector<std::unique_ptr<ITutorialAction>> steps);

    void Construct(Infrastructure::HUDContainer& hudContainer, Infrastructure::IActiveLevelTracker& activeLevelTracker,
                   Infrastructure::ILevelDataProvider& levelDataProvider, Infrastructure::GlobalStateMachine& globalStateMachine,
                   Infrastructure::IScreenService& screenService);
    void InjectDependencies(Engine::Container& container) override;

    // At every level creation, once the board is built and fitted.
    void Init(GridField& gridField, TowerActionResolver& towerActionResolver);
    bool CanGuide() const;
    void StartCurrentTutorialStep();
    void HandleActionCompleted(ITutorialAction& action);
    void FinishTutorial();

    int CurrentIndex() const { return _currentIndex; }
    int StepCount() const { return static_cast<int>(_actions.size()); }
    bool IsStepRunning() const { return _running != nullptr; }
    bool IsListening() const { return _turnStarted.Connected(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BuildActions();
    void HandleGlobalStateChange(Infrastructure::IExitableState* state);
    void CleanupRunningStep();

    std::vector<ITutorialAction*> _actions;
    int _currentIndex = 0;
    Infrastructure::SaveKey _key = Infrastructure::SaveKey::TutorialPassed;
    ITutorialAction* _running = nullptr;

    Engine::Canvas* _canvas = nullptr;
    Infrastructure::HUDContainer* _hudContainer = nullptr;
    Infrastructure::IActiveLevelTracker* _activeLevelTracker = nullptr;
    Infrastructure::ILevelDataProvider* _levelDataProvider = nullptr;
    Infrastructure::GlobalStateMachine* _globalStateMachine = nullptr;
    Infrastructure::IScreenService* _screenService = nullptr;

    Infrastructure::GameplayState* _gameplayState = nullptr;
    Engine::Ref<TutorialScreen> _tutorialScreen;
    TowerActionResolver* _towerActionResolver = nullptr;
    GridField* _gridField = nullptr;

    Engine::ScopedConnection _turnStarted;
    Engine::ScopedConnection _stepCompleted;
    Engine::ScopedConnection _globalChange;
};

}  // namespace Mechanics
