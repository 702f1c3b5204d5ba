/*
 * Builds the board for a level and then starts play on it. Entering launches a coroutine that
 * generates the field, fills the grid, resizes whatever depends on its size and prepares the
 * tutorial; after that the boosters are set up and GameplayState is entered with true, as a new
 * run. Leaving or entering again cancels the build in progress, so a stale one does not start
 * play.
 */
#include "Infrastructure/StateMachines/GlobalMachine/States/LevelCreationState.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/Boosters/IBoosterLauncher.h"
#include "Infrastructure/Boosters/UIBoosterButton.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"
#include "Infrastructure/UI/Presenters/TowerButtonPowerPresenter.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"
#include "Mechanics/FieldResizing/IResizable.h"
#include "Mechanics/Grid/FieldGenerator.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridInteractions/TowerActionResolver.h"
#include "Mechanics/Tutorials/TutorialController.h"

namespace Infrastructure {

LevelCreationState::LevelCreationState(Mechanics::FieldGenerator& fieldGenerator, Mechanics::GridField& gridField,
                                       Engine::Container& container, GlobalStateMachine& stateMachine,
                                       Mechanics::NextTowerPowerModel& nextTowerPowerModel, IScreenService& screenService,
                                       ICoroutineHandler& coroutineHandler)
    : _fieldGenerator(fieldGenerator),
      _gridField(gridField),
      _resizers(container.ResolveAll<Mechanics::IResizable>()),
      _container(container),
      _stateMachine(stateMachine),
      _coroutineHandler(coroutineHandler) {
    Mechanics::TutorialController* tutorial = container.TryResolve<Mechanics::TutorialController>();
    Mechanics::TowerActionResolver* resolver = container.TryResolve<Mechanics::TowerActionResolver>();
    // Kept only as a pair: LoadLevelAsync tests the tutorial alone and then dereferences the
    // resolver.
    if (tutorial && resolver) {
        _tutorialController = tutorial;
        _towerActionResolver = resolver;
    }
    // The presenter sits on the gameplay screen's spawn button. Fetched for its parts while the scene
    // is composed, the screen stays down until its state shows it.
    if (GameplayScreen* screen = screenService.GetScreen<GameplayScreen>()) {
        screen->Deactivate();
        _boosterButtons = screen->ButtonBoosters;
        _powerPresenter = screen->PowerPresenter;
        if (TowerButtonPowerPresenter* presenter = _powerPresenter.Get()) {
            presenter->Init(nextTowerPowerModel);
            presenter->UpdateView(nextTowerPowerModel.CurrentPower());
        }
    }
    if (!_powerPresenter) Engine::Log::Warning("[LevelCreationState] The spawn button has no power presenter");
}

// The level configuration is not read here. An earlier build is both cancelled and stopped before
// the next starts, so two builds do not write to the same grid.
void LevelCreationState::Enter(const LevelConfigPtr&) {
    _build.Cancel();
    _build = Engine::CancellationSource();
    _coroutineHandler.StopCoroutine(_buildRoutine);
    _buildRoutine = _coroutineHandler.StartCoroutine(LoadLevelAsync([this] { OnLoaded(); }, _build.Token()));
}

void LevelCreationState::Exit() {
    // Cancelled before OnClosed is raised, so its handlers already find the build called off.
    _build.Cancel();
    OnClosed.Raise();
}

// The order matters: the grid takes the new data first, then the resizers adapt to its size, and
// the tutorial comes last because it is given the finished grid.
Engine::Task<> LevelCreationState::LoadLevelAsync(std::function<void()> onLoaded, Engine::CancellationToken token) {
    Engine::Task<Mechanics::FieldData> generation = _fieldGenerator.GenerateAsync(_gridField);
    const Mechanics::FieldData data = co_await generation;
    // Generation is not handed the token, so a cancelled build is noticed only once the data is
    // there; stopping here leaves the grid as it was.
    if (token.IsCancellationRequested()) co_return;
    _gridField.Init(data);
    for (Mechanics::IResizable* resizer : _resizers) resizer->Resize(data.Size);
    // Tested again because a resizer runs outside code that may have moved the game on.
    if (token.IsCancellationRequested()) co_return;
    if (_tutorialController) _tutorialController->Init(_gridField, *_towerActionResolver);
    onLoaded();
}

void LevelCreationState::OnLoaded() {
    // A restart, a new level or the menu reached while the board was built leaves it to them.
    if (_stateMachine.CurrentState() != static_cast<IExitableState*>(this)) {
        Engine::Log::Info("[LevelCreationState] The game moved on during the board build; play does not start");
        return;
    }
    // Boosters are set up before play begins, so the launcher already has the new grid and its
    // buttons when GameplayState is entered.
    InitBoosters();
    _stateMachine.Enter<GameplayState, bool>(true);
}

void LevelCreationState::InitBoosters() {
    // The launcher is looked up late: it is made after the states.
    IBoosterLauncher* launcher = _container.TryResolve<IBoosterLauncher>();
    // Without a launcher the level still starts, only with no booster setup.
    if (!launcher) return;
    std::vector<UIBoosterButton*> buttons;
    // Buttons that no longer exist are dropped, so the launcher gets only live pointers, possibly
    // none.
    for (const Engine::Ref<UIBoosterButton>& button : _boosterButtons)
        if (UIBoosterButton* live = button.Get()) buttons.push_back(live);
    const TurnsAccountant* turns = _container.TryResolve<TurnsAccountant>();
    // The round falls back to 0 when no turn counter is bound.
    launcher->Init(_gridField, buttons, turns ? turns->CurrentRound() : 0);
}

}  // namespace Infrastructure
