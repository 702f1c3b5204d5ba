/*
 * Builds a playable main scene without a window and drives it frame by frame for the level tests.
 * The constructor installs input and project services, loads the scene through a registered
 * builder, and only then creates the states, since they come from the scene's container.
 * StartLevel clears what an earlier level left, hands over the new level's data, generates the
 * board and enters GameplayState. From there tests advance time with the stepping methods and act
 * through scripted touches aimed at cells by way of the camera. All waiting is counted in frames
 * of Dt, so it does not depend on the wall clock.
 */
#include "Infrastructure/StateMachines/GameplayMachine/LevelWorld.h"

#include "Support/ProjectInstallers.h"

#include "Engine/Runtime/Time.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Infrastructure/Boots/GameplaySceneParts.h"
#include "Infrastructure/Collectors/CollectorInstaller.h"
#include "Infrastructure/EnemySpawnService/EnemySpawningInstaller.h"
#include "Infrastructure/Factories/FactoryInstallers.h"
#include "Infrastructure/GameEndConditions/GameEndConditionFactory.h"
#include "Infrastructure/GameEndConditions/GameEndConditionsHandler.h"
#include "Infrastructure/GameEndConditions/GameEndConditonsInstaller.h"
#include "Infrastructure/GameplayValues/AccountantsInstaller.h"
#include "Infrastructure/Inputs/InputInstaller.h"
#include "Infrastructure/LevelsService/ActiveLevelTracker.h"
#include "Infrastructure/LevelsService/LevelDataLoader.h"
#include "Infrastructure/LevelsService/LevelsDataProvider.h"
#include "Infrastructure/Limits/LimitsInstaller.h"
#include "Infrastructure/Limits/LimitsService.h"
#include "Infrastructure/Misc/CoroutineHost.h"
#include "Infrastructure/Pooling/InjectedPool.h"
#include "Infrastructure/Pooling/PlainPool.h"
#include "Infrastructure/Pooling/PoolInstaller.h"
#include "Infrastructure/PrefabsProviders/PrefabProvidersInstaller.h"
#include "Infrastructure/Registries/RegistriesInstaller.h"
#include "Infrastructure/Screens/HUDContainer.h"
#include "Infrastructure/Screens/ScreenInstaller.h"
#include "Infrastructure/StateMachines/GameplayMachine/TurnLoopInstaller.h"
#include "Infrastructure/StateMachines/StateFactory.h"
#include "Infrastructure/StateMachines/StateList.h"
#include "Infrastructure/StateMachines/StateMachineInstaller.h"
#include "Infrastructure/UI/Screens/LevelInfoPopup.h"
#include "Infrastructure/UI/Screens/MainScreen.h"
#include "Infrastructure/UI/Screens/RoundChangePopup.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Mechanics/FieldResizing/CameraResizer.h"
#include "Mechanics/FieldResizing/IResizable.h"
#include "Mechanics/FieldResizing/ResizableInstaller.h"
#include "Mechanics/Grid/FieldGenerator.h"
#include "Mechanics/Grid/GridCellTemplate.h"
#include "Mechanics/Grid/GridFieldInstaller.h"
#include "Mechanics/GridInteractions/GridInteractionInstaller.h"
#include "Mechanics/GridInteractions/GridInteractor.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/UnitTemplates.h"
#include "Mechanics/UnitActions/UnitActionTemplates.h"
#include "Mechanics/UnitsControl/UnitsControlInstaller.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <stdexcept>

namespace LevelTests {

using namespace Infrastructure;

namespace {

// As the bootstrapper does, with stand-ins for the flow states that are not part of the loop.
using GlobalStates =
    StateList<MainState, GameplayState, PauseState, DefeatState, LoseState, WinState, RestartState, EndlessLevelSettingsState,
              MoreHeartsState, SettingState, ChooseNameState, DailyRewardState, LeaderboardState>;

// Binds the recording fakes that the world itself owns, so a test reads the same objects the game
// writes to. The world must therefore outlive the scene's container.
class FakesInstaller final : public IInstaller {
public:
    explicit FakesInstaller(LevelWorld& world) : _world(world) {}
    void InstallBindings(Engine::Container& c) override {
        c.BindInstance<BoardTests::FakeSoundService, ISoundService>(_world.Sounds);
        c.BindInstance<BoardTests::FakeHapticService, IHapticService>(_world.Haptics);
        c.BindInstance<RecordingSpeedSwitch, IGameSpeedSwitch>(_world.Speed);
        c.Bind<ActiveLevelTracker, IActiveLevelTracker>();
        // The main screen's map reads the catalogue; levels here are handed over directly.
        c.BindInstance<LevelsConfig>(_catalogue);
        c.Bind<LevelsDataProvider, ILevelDataProvider>();
    }

private:
    LevelWorld& _world;
    LevelsConfig _catalogue;
};

}  // namespace

// Chosen is read only at the moment of the call: a test that changes it sees the new speed at the
// next call with true. With Chosen at 2, true gives a time scale of 2 and false gives 1. The time
// scale is global, so it outlasts this object.
void RecordingSpeedSwitch::SetCanApply(bool canApply) {
    // The separator goes in before each word but the first, so two calls read "on off" with no
    // trailing space.
    Calls += Calls.empty() ? "" : " ";
    Calls += canApply ? "on" : "off";
    Engine::Time::SetTimeScale(canApply ? static_cast<float>(Chosen) : 1.0f);
}

LevelWorld::LevelWorld() : Input(Touches) {
    _scopedInput = std::make_unique<Engine::ScopedInput>(Input, Runtime);
    _project = std::make_unique<ProjectContext>(TestSupport::FactoryOnlyProjectInstallers());
    MainScreen::RegisterPrefab();
    GameplayScreen::RegisterPrefab();
    LevelInfoPopup::RegisterPrefab();
    RoundChangePopup::RegisterPrefab();

    // The builder runs when the scene is loaded below, not here; it captures this, so the world
    // can be neither copied nor moved.
    Runtime.Scenes().Register(1, "Main", [this](Engine::Scene& scene) {
        auto& context = scene.CreateNode("SceneContext").AddComponent<SingletonSceneContext>();
        GameplaySceneParts parts = BuildGameplaySceneParts(scene);
        // The state list has to be in the parts before they are passed to AddGameplayInstallers at
        // the end of the builder.
        parts.GlobalStates = GlobalStates::Infos();
        MainCamera = Engine::Ref<Engine::Camera>(parts.Camera);
        context.AddInstaller(std::make_unique<SceneFactoryInstaller>());
        context.AddInstaller(std::make_unique<FakesInstaller>(*this));
        // The main scene's routine host, as the game's composition adds it.
        context.AddInstaller(scene.CreateNode("Routines").AddComponent<CoroutineHost>());
        AddGameplayInstallers(context, parts);
    });
    Runtime.Scenes().Load("Main");
    // Container() dereferences this pointer, so Get and everything built on it work only from here
    // on.
    _context = SingletonSceneContext::Instance();

    StateFactory factory(Container());
    Global().SetStates(GlobalStates::Create(factory));
    TurnMachine().SetStates(factory.CreateTable<PlayerTurnState, EnemyTurnState>());
    Global().Enter<MainState>();
}

// The scene goes first, while the project services, the input and the fakes it uses still exist.
// Left to member order, the runtime would be destroyed after all of them, because it is declared
// before them.
LevelWorld::~LevelWorld() {
    Runtime.Scenes().UnloadAll();
    _project.reset();
    _scopedInput.reset();
}

GameplayScreen& LevelWorld::Screen() {
    auto* screen = Get<IScreenService>().GetScreen<GameplayScreen>();
    if (!screen) throw std::runtime_error("no gameplay screen");
    return *screen;
}

// Throws both for a position off the board and for a missing cell inside it, so callers can use
// the reference without a test.
Mechanics::GridCell& LevelWorld::Cell(int x, int y) {
    Mechanics::GridCell* cell = Field().IsInsideBounds(x, y) ? Field().GetCell(x, y) : nullptr;
    if (!cell) throw std::out_of_range(fmt::format("no cell {0},{1}", x, y));
    return *cell;
}

// With no current state, as after a reset of the turn machine, the cast gives null and both phase
// queries are false.
bool LevelWorld::InPlayerPhase() { return dynamic_cast<PlayerTurnState*>(TurnMachine().CurrentState()) != nullptr; }

bool LevelWorld::InEnemyPhase() { return dynamic_cast<EnemyTurnState*>(TurnMachine().CurrentState()) != nullptr; }

bool LevelWorld::WaitForPlayerPhase(int maxFrames) {
    // An unchecked cast: it relies on the container's interactor being a GridInteractor.
    auto& interactor = static_cast<Mechanics::GridInteractor&>(Get<Mechanics::IGridInteractor>());
    return StepUntil([&] { return InPlayerPhase() && interactor.IsInitialized(); }, maxFrames);
}

std::string LevelWorld::TurnAndRound() { return std::to_string(Turns().CurrentTurn()) + "/" + std::to_string(Turns().CurrentRound()); }

// Also called alone for a restart, where the board is new but turn, round and score are kept.
void LevelWorld::GenerateBoard() {
    auto* generator = Runtime.ActiveScene().FindComponent<Mechanics::FieldGenerator>();
    Engine::Task<Mechanics::FieldData> generation = generator->GenerateAsync(Field());
    // The task needs frames to finish, and its result may be read only after that; ten frames is
    // the limit.
    Runtime.StepUntil([&] { return generation.IsCompleted(); }, 10, Dt);
    const Mechanics::FieldData data = generation.Result();
    Field().Init(data);
    // Comes after Init so that whatever fits itself to the board gets the size of the new one.
    for (Mechanics::IResizable* resizable : Container().ResolveAll<Mechanics::IResizable>()) resizable->Resize(data.Size);
}

// The order matters: old counters and phases are cleared first, and play is entered last, when
// conditions, limits and board are ready.
void LevelWorld::StartLevel(LevelConfigPtr level) {
    Turns().Reset();
    Score().Reset();
    Get<Mechanics::NextTowerPowerModel>().Reset();
    // Leaves the turn machine without a state, so no phase of an earlier level is current when
    // play begins.
    TurnMachine().Reset();
    Gameplay().Reset();
    // No level: the loop runs on without one, as after a bad launch.
    if (level) {
        Get<GameEndConditionsHandler>().SetConditions(GameEndConditionFactory::ForLevel(*level));
        // A level without limits of its own leaves the earlier ones in place.
        if (!level->Limits.empty()) Get<LimitsService>().Level().SetLimits(level->SerializedLimitsForJson());
        Get<IActiveLevelTracker>().TrackLevel(level);
    }
    GenerateBoard();
    // True asks for a start of play; coming back from a pause popup passes false.
    Global().Enter<GameplayState, bool>(true);
}

bool LevelWorld::StepUntil(const std::function<bool()>& condition, int maxFrames) { return Runtime.StepUntil(condition, maxFrames, Dt); }

// Depth is dropped, as a touch has only a screen position.
glm::vec2 LevelWorld::ScreenOf(int x, int y) {
    const glm::vec3 screen = MainCamera->WorldToScreenPoint(Cell(x, y).Node().Position());
    return {screen.x, screen.y};
}

// The position is worked out before any frame runs, and a cell that does not exist throws before a
// touch is queued. One frame more than the script is stepped.
void LevelWorld::Tap(int x, int y) {
    Touches.Tap(ScreenOf(x, y));
    while (Touches.PendingFrames() > 0) Runtime.Step(Dt);
    Runtime.Step(Dt);
}

void LevelWorld::Drag(glm::ivec2 from, glm::ivec2 to) {
    Touches.Drag(ScreenOf(from.x, from.y), ScreenOf(to.x, to.y), 4);
    while (Touches.PendingFrames() > 0) Runtime.Step(Dt);
    Runtime.Step(Dt);
}

// A board of three columns and two rows with a tower of power 8 and an enemy of power 5 in the top
// line could read "8 . e5 | . . .". Any occupant that is not an enemy is written as its bare
// power.
std::string LevelWorld::Board() {
    std::string text;
    for (int y = 0; y < Field().Rows(); ++y) {
        if (y > 0) text += " | ";
        for (int x = 0; x < Field().Columns(); ++x) {
            if (x > 0) text += ' ';
            Mechanics::GridObjectBase* unit = Cell(x, y).Occupant();
            if (!unit)
                text += '.';
            else if (dynamic_cast<Mechanics::Enemy*>(unit))
                text += fmt::format("e{0}", unit->Power());
            else
                text += std::to_string(unit->Power());
        }
    }
    return text;
}

LevelConfigPtr FirstLevel() {
    const LevelsConfig catalogue = LevelDataLoader::LoadCatalogue();
    LevelConfigPtr level = catalogue.GetLevelByIndex(0);
    // Null must not get through: StartLevel accepts it and would quietly play without a level.
    if (!level) throw std::runtime_error("the catalogue has no first level");
    return level;
}

}  // namespace LevelTests
