/*
 * Assembles the whole game without a window and drives it frame by frame at the fixed step Dt. The
 * constructor sets up preferences, input, the project context, prefabs and scenes; StartToMain
 * then loads the main scene, whose container the later helpers use to resolve their services.
 * Waiting goes through StepUntil with a frame limit, so a false result means the condition was not
 * met in time. Touch helpers turn grid cells into screen points and run frames until the scripted
 * touches are used up.
 */
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Support/DailyOffer.h"
#include "Support/ProjectInstallers.h"

#include "Infrastructure/Boots/EngineServicesInstaller.h"
#include "Infrastructure/Boots/GameScenes.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/LevelsService/ILevelDataProvider.h"
#include "Infrastructure/LevelsService/ILevelLauncher.h"
#include "Infrastructure/Saving/Levels/ILevelsSaveSystem.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/StateMachines/GameplayMachine/PlayerTurnState.h"
#include "Infrastructure/StateMachines/GameplayStateMachine.h"
#include "Infrastructure/UI/Screens/MainScreen.h"
#include "Mechanics/GridInteractions/GridInteractor.h"

#include <fmt/format.h>

#include <stdexcept>

namespace FlowTests {

using namespace Infrastructure;

GameWorld::GameWorld(bool withTutorial) : Input(Touches) {
    // Written before the project context and scenes exist, so code that reads the preference
    // during startup already finds it.
    if (!withTutorial) Store.SetInt("TutorialPassed", 1);
    _scopedInput = std::make_unique<Engine::ScopedInput>(Input, Runtime);
    auto installers = TestSupport::FactoryOnlyProjectInstallers();
    installers.push_back(std::make_unique<EngineServicesInstaller>(_audio, _bank, _haptics));
    _project = std::make_unique<ProjectContext>(std::move(installers));
    RegisterGamePrefabs();
    RegisterGameScenes(Runtime);
    TestSupport::SkipDailyOffer(Store);
}

// Scenes go first, while the project context and the input override still exist. Left to member
// order, the context would be destroyed before Runtime, and loaded scenes would outlive it.
GameWorld::~GameWorld() {
    Runtime.Scenes().UnloadAll();
    _project.reset();
    _scopedInput.reset();
}

bool GameWorld::StartToMain() {
    Runtime.Scenes().Load("Main");
    // 600 frames at 1/60 s give loading ten seconds of game time.
    if (!StepUntilState("MainState", 600)) return false;
    Runtime.StepSeconds(0.6, Dt);  // the loading screen stays up half a second over the menu
    return true;
}

bool GameWorld::StartFirstLevelFromMenu() {
    if (!StartToMain()) return false;
    // Must come before Play: without a heart, Play opens MoreHeartsState instead of a level.
    Get<HeartsCollector>().Set(HeartsCollector::MaxHearts);
    PressPlay();
    // WaitForPlayerOrEnd also returns true when the level has ended, so the state is checked once
    // more.
    return StepUntilState("GameplayState") && WaitForPlayerOrEnd() && Current() == "GameplayState";
}

std::string GameWorld::Current() { return std::string(Global().NameOf(Global().CurrentState())); }

bool GameWorld::StepUntilState(const std::string& name, int maxFrames) {
    return StepUntil([&] { return Current() == name; }, maxFrames);
}

int GameWorld::FirstIncompleteIndex() {
    auto& levels = Get<ILevelDataProvider>().GetAllLevels();
    auto& saves = Get<ILevelsSaveSystem>();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelSaveData* record = saves.GetDataForLevel(levels[i]);
        // A level with no record counts as incomplete. If levels 0 and 1 are complete and 2 has no
        // record, the result is 2; if all are complete, it is the number of levels, one past the
        // last index.
        if (!record || record->LevelState != LevelPointState::Complete) return static_cast<int>(i);
    }
    return static_cast<int>(levels.size());
}

void GameWorld::PressPlay() {
    auto* main = Get<IScreenService>().GetScreen<MainScreen>();
    if (!main || !main->PlayButton) throw std::runtime_error("the main screen has no Play button");
    main->PlayButton->ManualClick();
}

Mechanics::GridCell& GameWorld::Cell(int x, int y) {
    // Bounds are tested before the lookup, and a missing cell inside them ends in the same
    // exception, so callers get a valid reference or a throw.
    Mechanics::GridCell* cell = Field().IsInsideBounds(x, y) ? Field().GetCell(x, y) : nullptr;
    if (!cell) throw std::out_of_range(fmt::format("no cell {0},{1}", x, y));
    return *cell;
}

bool GameWorld::InPlayerPhase() { return dynamic_cast<PlayerTurnState*>(Get<GameplayStateMachine>().CurrentState()) != nullptr; }

bool GameWorld::WaitForPlayerOrEnd(int maxFrames) {
    // The cast is unchecked: the container must bind IGridInteractor to a GridInteractor.
    auto& interactor = static_cast<Mechanics::GridInteractor&>(Get<Mechanics::IGridInteractor>());
    return StepUntil([&] { return Current() != "GameplayState" || (InPlayerPhase() && interactor.AcceptsInput()); }, maxFrames);
}

glm::vec2 GameWorld::ScreenOf(int x, int y) {
    auto* camera = Runtime.ActiveScene().FindComponent<Engine::Camera>();
    const glm::vec3 screen = camera->WorldToScreenPoint(Cell(x, y).Node().Position());
    return {screen.x, screen.y};
}

void GameWorld::Tap(int x, int y) {
    Touches.Tap(ScreenOf(x, y));
    while (Touches.PendingFrames() > 0) Runtime.Step(Dt);
    // One more frame after the last scripted touch frame, so the game runs once with the touch
    // over.
    Runtime.Step(Dt);
}

void GameWorld::Drag(glm::ivec2 from, glm::ivec2 to) {
    Touches.Drag(ScreenOf(from.x, from.y), ScreenOf(to.x, to.y), 4);
    while (Touches.PendingFrames() > 0) Runtime.Step(Dt);
    Runtime.Step(Dt);
}

bool GameWorld::StepUntil(const std::function<bool()>& condition, int maxFrames) { return Runtime.StepUntil(condition, maxFrames, Dt); }

}  // namespace FlowTests
