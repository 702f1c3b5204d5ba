#include "Mechanics/Tutorials/TutorialController.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/RectTransform.h"
#include "Infrastructure/LevelsService/IActiveLevelTracker.h"
#include "Infrastructure/LevelsService/ILevelDataProvider.h"
#include "Infrastructure/Saving/SaveService.h"
#include "Infrastructure/Screens/HUDContainer.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"
#include "Infrastructure/UI/UIBeginDragButton.h"
#include "Mechanics/Tutorials/TutorialScreen.h"

namespace Mechanics {

void TutorialController::Construct(Infrastructure::HUDContainer& hudContainer, Infrastructure::IActiveLevelTracker& activeLevelTracker,
                                   Infrastructure::ILevelDataProvider& levelDataProvider,
                                   Infrastructure::GlobalStateMachine& globalStateMachine, Infrastructure::IScreenService& screenService) {
    _hudContainer = &hudContainer;
    _canvas = hudContainer.Canvas;
    _activeLevelTracker = &activeLevelTracker;
    _levelDataProvider = &levelDataProvider;
    _globalStateMachine = &globalStateMachine;
    _screenService = &screenService;
}

void TutorialController::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

void TutorialController::Awake() { BuildActions(); }

void TutorialController::SetSteps(std::vector<std::unique_ptr<ITutorialAction>> steps) {
    // Must come before the list is replaced: the running step belongs to the old list and is
    // destroyed with it.
    CleanupRunningStep();
    actionScripts = std::move(steps);
    _currentIndex = 0;
    BuildActions();
}

// Collects plain pointers into actionScripts, which keeps the ownership; they are valid only as
// long as that list is unchanged.
void TutorialController::BuildActions() {
    _actions.clear();
    for (const auto& action : actionScripts)
        if (action) _actions.push_back(action.get());
}

void TutorialController::OnDestroy() {
    CleanupRunningStep();
    _turnStarted.Disconnect();
    _globalChange.Disconnect();
}

void TutorialController::Init(GridField& gridField, TowerActionResolver& towerActionResolver) {
    // Steps added after the component was created (a scene built in code) join here.
    if (_actions.empty()) BuildActions();
    // Every new board (a new level, a replay, a restart) starts the tutorial from its first step:
    // a later step may need towers the new board does not have.
    CleanupRunningStep();
    _currentIndex = 0;
    if (_globalStateMachine) {
        _gameplayState = _globalStateMachine->GetState<Infrastructure::GameplayState>();
        // Replacing the connection drops the earlier one: one subscription however often levels start.
        _globalChange = _globalStateMachine->OnChange.Subscribe(this, &TutorialController::HandleGlobalStateChange);
    }
    if (_screenService) {
        // Down until a step shows it, also when the last board left a step up.
        TutorialScreen* screen = _screenService->GetScreen<TutorialScreen>();
        if (screen) screen->Deactivate();
        _tutorialScreen = screen ? Engine::Ref<TutorialScreen>(*screen) : Engine::Ref<TutorialScreen>();
        // The hole sits over wherever the spawn button is.
        auto* gameplay = _screenService->GetScreen<Infrastructure::GameplayScreen>();
        if (screen && gameplay && gameplay->StartTowerSpawnButton)
            if (auto* rect = gameplay->StartTowerSpawnButton->Node().GetComponent<Engine::RectTransform>())
                screen->FitHoleTo(rect->ScreenRect());
    }
    _towerActionResolver = &towerActionResolver;
    _gridField = &gridField;
    if (_gameplayState)
        _turnStarted = _gameplayState->OnPlayerTurnStarted().Subscribe(this, &TutorialController::StartCurrentTutorialStep);
    else
        Engine::Log::Warning("[TutorialController] No gameplay state: the tutorial does not run");
}

bool TutorialController::CanGuide() const {
    // The key's presence counts, not its value.
    if (Infrastructure::SaveService::HasKey(_key)) return false;
    if (!_activeLevelTracker || !_levelDataProvider) return false;
    const Infrastructure::LevelConfigPtr& current = _activeLevelTracker->CurrentLevel();
    // The null test comes first, so that having no current level cannot match a missing first
    // level.
    return current && current == _levelDataProvider->GetLevelByIndex(0);
}

void TutorialController::StartCurrentTutorialStep() {
    if (!CanGuide()) {
        _turnStarted.Disconnect();
        return;
    }
    if (_currentIndex >= StepCount()) {
        FinishTutorial();
        return;
    }
    // Play given back by a popup, or a later turn with the step still undone: the step runs
    // already, only its text moves clear of where the units stand now.
    if (_running == _actions[static_cast<std::size_t>(_currentIndex)]) {
        _running->PlaceHint();
        return;
    }
    if (!_towerActionResolver) return;
    // A step whose one action cannot be made on this board (a power-up made the towers unequal)
    // would lock the player out: the nearest earlier step that can be made runs instead, and the
    // tutorial goes on from there. With none, this turn plays unguided.
    int index = _currentIndex;
    for (; index >= 0; --index) {
        ITutorialAction& candidate = *_actions[static_cast<std::size_t>(index)];
        candidate.Init(_canvas, *_towerActionResolver, _tutorialScreen.Get(), _gridField);
        if (candidate.IsPossible()) break;
    }
    if (index < 0) {
        Engine::Log::Warning("[TutorialController] No step can be made on this board: the turn is not guided");
        return;
    }
    _currentIndex = index;
    ITutorialAction& step = *_actions[static_cast<std::size_t>(_currentIndex)];
    _running = &step;
    _stepCompleted = step.OnCompleted().Subscribe(this, &TutorialController::HandleActionCompleted);
    step.StartAction();
}

void TutorialController::HandleActionCompleted(ITutorialAction& action) {
    // Ignores a completion from a step that was already cleaned up.
    if (_running != &action) return;
    _stepCompleted.Disconnect();
    _running = nullptr;
    action.Cleanup();
    ++_currentIndex;
}

void TutorialController::CleanupRunningStep() {
    if (!_running) return;
    ITutorialAction* step = _running;
    // Cleared before Cleanup, so a nested call finds nothing running and a late completion does
    // not move the index.
    _running = nullptr;
    _stepCompleted.Disconnect();
    step->Cleanup();
}

void TutorialController::HandleGlobalStateChange(Infrastructure::IExitableState* state) {
    if (state && state->EndsLevelRun()) CleanupRunningStep();
}

void TutorialController::FinishTutorial() {
    Engine::Log::Info("[TutorialController] Tutorial finished");
    Infrastructure::SaveService::SaveInt(_key, 1);
    // Passing the tutorial must survive a crash right after it.
    Engine::Prefs::Store().Flush();
}

}  // namespace Mechanics
