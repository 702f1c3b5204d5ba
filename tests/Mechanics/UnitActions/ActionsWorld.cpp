/*
 * Builds a small world in which unit actions can run on a real board without the full game. The
 * constructor creates the project context, registers the prefab templates, describes a scene with
 * camera, HUD, pools, board and prefab providers, loads it, and then generates the field. Tests
 * then place towers and enemies through the same factory the scene provides and read the outcome
 * as text from Board. Sounds and turn events are fakes owned by the world, so the scene has to be
 * unloaded while they still exist.
 */
#include "Mechanics/UnitActions/ActionsWorld.h"

#include "Support/ProjectInstallers.h"

#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Infrastructure/EnemySpawnService/EnemySpawner.h"
#include "Infrastructure/EnemySpawnService/RoundEnemySpawner.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/Factories/FactoryInstallers.h"
#include "Infrastructure/Pooling/PoolInstaller.h"
#include "Infrastructure/PrefabsProviders/PrefabProvidersInstaller.h"
#include "Infrastructure/Registries/RegistriesInstaller.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Mechanics/Grid/GridCellTemplate.h"
#include "Mechanics/Grid/GridFieldInstaller.h"
#include "Mechanics/GridObjects/UnitTemplates.h"
#include "Mechanics/UnitsControl/UnitsControlInstaller.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <stdexcept>

namespace ActionTests {

using namespace Mechanics;

namespace {

// Adds the bindings that no other installer in the scene's list is given: the two fakes and the
// HUD as existing instances, and the spawners, level tracker and turn accountant as types for the
// container to create.
class WorldInstaller final : public Infrastructure::IInstaller {
public:
    WorldInstaller(ActionsWorld& world, Infrastructure::HUDContainer& hud) : _world(world), _hud(hud) {}
    void InstallBindings(Engine::Container& c) override {
        c.BindInstance<BoardTests::FakeSoundService, Infrastructure::ISoundService>(_world.Sounds);
        c.BindInstance<BoardTests::FakeTurnEvents, IGameplayTurnEvents>(_world.TurnEvents);
        c.BindInstance<Infrastructure::HUDContainer>(_hud);
        c.Bind<Infrastructure::EnemySpawner, Infrastructure::IEnemySpawner>();
        c.Bind<Infrastructure::RoundEnemySpawner, Infrastructure::IRoundEnemySpawner>();
        c.Bind<Infrastructure::ActiveLevelTracker, Infrastructure::IActiveLevelTracker>();
        c.Bind<Infrastructure::TurnsAccountant>();
    }

private:
    // Held by reference, so the world and the HUD node must outlive the installer.
    ActionsWorld& _world;
    Infrastructure::HUDContainer& _hud;
};

}  // namespace

ActionsWorld::ActionsWorld(glm::ivec2 boardSize) {
    // Created before the scene is loaded and reset after it is unloaded, so the project context
    // outlasts the scene's objects.
    _project = std::make_unique<Infrastructure::ProjectContext>(TestSupport::FactoryOnlyProjectInstallers());
    auto cellPrefab = RegisterGridCellTemplate(Runtime.Prefabs());
    Actions = RegisterUnitActionTemplates(Runtime.Prefabs());
    // Takes the address of Actions, so the action templates have to be registered first.
    auto units = RegisterUnitTemplates(Runtime.Prefabs(), 2048, &Actions);

    // The builder captures this and writes back into members such as MainCamera and the pools, so
    // they hold references only once the scene has been built. The templates and the board size
    // are captured by value because they are locals of the constructor.
    Runtime.Scenes().Register(1, "Main", [this, cellPrefab, units, boardSize](Engine::Scene& scene) {
        auto& context = scene.CreateNode("SceneContext").AddComponent<Infrastructure::SingletonSceneContext>();

        // Straight down, world +x at the top of the screen: column 0 at the bottom.
        auto& cameraNode = scene.CreateNode("Camera");
        cameraNode.SetPosition({0.0f, 10.0f, 0.0f});
        // The right-hand factor acts first: the turn about x takes forward +z to -y, which is
        // straight down, and up +y to +z. The turn about y then keeps the view downward and takes
        // that up direction from +z to +x.
        cameraNode.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        MainCamera = Engine::Ref<Engine::Camera>(cameraNode.AddComponent<Engine::Camera>());

        auto& canvasNode = scene.CreateNode("HUD");
        Engine::RectOf(canvasNode);
        canvasNode.AddComponent<Engine::CanvasScaler>();
        auto& canvas = canvasNode.AddComponent<Engine::Canvas>();
        auto& hud = canvasNode.AddComponent<Infrastructure::HUDContainer>();
        hud.Canvas = &canvas;
        hud.TurnEffectsParentOnCanvas = &Infrastructure::UIStyle::Stretch(canvasNode, "TurnEffects");
        Hud = Engine::Ref<Infrastructure::HUDContainer>(hud);

        auto& pools = scene.CreateNode("Pools");
        auto& injected = pools.AddComponent<Infrastructure::InjectedPool>();
        injected.items = Actions.InjectedPoolItems();
        auto& plain = pools.AddComponent<Infrastructure::PlainPool>();
        plain.items = Actions.PlainPoolItems();
        // The digit template belongs to the units rather than the actions, so it is added to the
        // plain pool's list by hand.
        plain.items.push_back({units.Digit, 8});
        InjectedPool = Engine::Ref<Infrastructure::InjectedPool>(injected);
        PlainPool = Engine::Ref<Infrastructure::PlainPool>(plain);

        auto& board = scene.CreateNode("Board");
        auto& generator = board.AddComponent<FieldGenerator>();
        generator.CellPrefab = cellPrefab;
        // The size must be set before GenerateAsync is called below, after the scene has loaded.
        generator.DefaultSize = boardSize;

        auto& providers = scene.CreateNode("Providers");
        auto& towers = providers.AddComponent<Infrastructure::TowerPrefabProvider>();
        towers.TowerPrefabs = units.Towers;
        auto& enemies = providers.AddComponent<Infrastructure::EnemyPrefabProvider>();
        enemies.Prefabs = units.Enemies;
        TowerProvider = Engine::Ref<Infrastructure::TowerPrefabProvider>(towers);
        EnemyProvider = Engine::Ref<Infrastructure::EnemyPrefabProvider>(enemies);

        // The installers come last because several of them take references to components created
        // above: the HUD, both pools, the providers and the generator.
        context.AddInstaller(std::make_unique<Infrastructure::SceneFactoryInstaller>());
        context.AddInstaller(std::make_unique<WorldInstaller>(*this, hud));
        context.AddInstaller(std::make_unique<Infrastructure::PoolInstaller>(plain, injected));
        context.AddInstaller(std::make_unique<Infrastructure::RegistriesInstaller>());
        context.AddInstaller(std::make_unique<Infrastructure::PrefabProvidersInstaller>(towers, enemies));
        context.AddInstaller(std::make_unique<GridFieldInstaller>(generator));
        context.AddInstaller(std::make_unique<UnitsControlInstaller>());
    });
    Runtime.Scenes().Load("Main");
    // The scene context exists only once the scene has been loaded, so it cannot be fetched
    // earlier.
    _context = Infrastructure::SingletonSceneContext::Instance();

    auto* generator = Runtime.ActiveScene().FindComponent<FieldGenerator>();
    Engine::Task<FieldData> generation = generator->GenerateAsync(Field());
    // Generation is asynchronous and moves on with the frames, so the runtime is stepped until the
    // task is done. The field is initialized from its result, and only then can cells be looked
    // up.
    Runtime.StepUntil([&] { return generation.IsCompleted(); }, 10, Dt);
    Field().Init(generation.Result());
}

ActionsWorld::~ActionsWorld() {
    // The scene goes first: its units still talk to the fakes and the registry while they leave.
    Runtime.Scenes().UnloadAll();
    // An explicit reset ties the end of the project context to this point, after the scene, rather
    // than to the order of the members.
    _project.reset();
}

GridCell& ActionsWorld::Cell(int x, int y) {
    // The bounds are checked before the lookup, and a missing cell inside them ends in the same
    // exception. Callers can therefore use the returned reference without a null check.
    GridCell* cell = Field().IsInsideBounds(x, y) ? Field().GetCell(x, y) : nullptr;
    if (!cell) throw std::out_of_range(fmt::format("no cell {0},{1}", x, y));
    return *cell;
}

// Here power also picks the template, so a value without a tower template throws before anything
// is created.
Tower& ActionsWorld::PutTower(int x, int y, int power) {
    Engine::Prefab prefab;
    if (!TowerProvider->TryGetPrefab(power, prefab)) throw std::runtime_error(fmt::format("no tower template for {0}", power));
    // The tower goes through the factory so that its dependencies are injected, and becomes a
    // child of the cell's node. It gets its power before the cell learns of it as the occupant.
    auto* tower = Get<Infrastructure::DIFactory>().Instantiate<Tower>(*prefab, &Cell(x, y).Node());
    tower->Init(GridObjectInitializationData(power));
    // The position is relative to the parent, so zero puts the unit at the cell's own origin.
    tower->Node().SetLocalPosition(glm::vec3(0.0f));
    Cell(x, y).PlaceOccupant(*tower);
    return *tower;
}

// Unlike a tower, an enemy's template is chosen by type, and power is only passed to Init.
Enemy& ActionsWorld::PutEnemy(int x, int y, int power, EnemyType type) {
    Engine::Prefab prefab;
    if (!EnemyProvider->TryGetPrefab(type, prefab)) throw std::runtime_error("no enemy template");
    auto* enemy = Get<Infrastructure::DIFactory>().Instantiate<Enemy>(*prefab, &Cell(x, y).Node());
    enemy->Init(EnemyInitializationData(power, type));
    enemy->Node().SetLocalPosition(glm::vec3(0.0f));
    Cell(x, y).PlaceOccupant(*enemy);
    return *enemy;
}

// Tracks a level whose only rule spawns basic enemies with the given starting power and growth, so
// spawning can be tested without the shipped level configs.
void ActionsWorld::TrackLevelWithBasicRule(int defaultPower, float growth) {
    auto level = std::make_shared<Infrastructure::LevelConfigData>();
    level->LevelId = "test";
    Infrastructure::EnemySpawnRule rule;
    rule.EnemyType = EnemyType::Basic;
    rule.DefaultPower = defaultPower;
    rule.PowerGrowthMultiplier = growth;
    level->SpawnRules.push_back(rule);
    Get<Infrastructure::IActiveLevelTracker>().TrackLevel(level);
}

// Draws rows from y = 0 upward, separated by bars, with "." for an empty cell, a plain number for
// a tower's power and "e" before an enemy's. A board of 3 by 2 with a tower of 2 at (0, 0) and an
// enemy of 4 at (2, 1) reads "2 . . | . . e4".
std::string ActionsWorld::Board() {
    std::string text;
    for (int y = 0; y < Field().Rows(); ++y) {
        if (y > 0) text += " | ";
        for (int x = 0; x < Field().Columns(); ++x) {
            if (x > 0) text += ' ';
            GridCell& cell = Cell(x, y);
            // An occupant that names a different cell as its own is drawn as "r". This is tested
            // before the unit's type, so a mismatch between cell and unit shows up for towers and
            // enemies alike.
            GridObjectBase* unit = cell.Occupant();
            if (!unit)
                text += '.';
            else if (unit->Cell() != &cell)
                text += 'r';
            else if (dynamic_cast<Enemy*>(unit))
                text += fmt::format("e{0}", unit->Power());
            else
                text += std::to_string(unit->Power());
        }
    }
    return text;
}

}  // namespace ActionTests
