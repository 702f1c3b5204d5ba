/*
 * Builds a small playable board for tests and offers shortcuts to fill, address and print it. The
 * constructor registers the prefabs and a scene builder, loads that scene, keeps its context and,
 * if asked, generates the board. Later calls resolve the field and the factory from the scene's
 * container, so they need the loaded scene, and the cell helpers need a generated board too.
 * DeathLog stands apart and records deaths through an event shared by all units.
 */
#include "Mechanics/BoardTestWorld.h"

#include "Infrastructure/Pooling/PlainPool.h"

#include "Support/ProjectInstallers.h"

#include "Engine/Scene/Scene.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/Factories/FactoryInstallers.h"
#include "Infrastructure/Inputs/InputInstaller.h"
#include "Infrastructure/PrefabsProviders/PrefabProvidersInstaller.h"
#include "Infrastructure/Registries/RegistriesInstaller.h"
#include "Mechanics/FieldResizing/IResizable.h"
#include "Mechanics/FieldResizing/ResizableInstaller.h"
#include "Mechanics/Grid/GridCellTemplate.h"
#include "Mechanics/Grid/GridFieldInstaller.h"
#include "Mechanics/GridInteractions/GridInteractionInstaller.h"
#include "Mechanics/GridObjects/UnitTemplates.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace BoardTests {

using namespace Mechanics;

namespace {

// Binds the world's own members, not copies, so a test can read or raise them through the world
// while the game code uses them through the interfaces.
class FakesInstaller final : public Infrastructure::IInstaller {
public:
    FakesInstaller(BoardWorld& world, bool fakeInput) : _world(world), _fakeInput(fakeInput) {}
    void InstallBindings(Engine::Container& c) override {
        c.BindInstance<FakeSoundService, Infrastructure::ISoundService>(_world.Sounds);
        c.BindInstance<FakeHapticService, Infrastructure::IHapticService>(_world.Haptics);
        c.BindInstance<FakeTurnEvents, IGameplayTurnEvents>(_world.TurnEvents);
        // The scene builder adds the real input installer under the opposite condition, so exactly
        // one of the two supplies the input handler.
        if (_fakeInput) c.BindInstance<FakeInputHandler, Infrastructure::IInputHandler>(_world.FakeInput);
    }

private:
    BoardWorld& _world;
    bool _fakeInput;
};

class PlainPoolInstaller final : public Infrastructure::IInstaller {
public:
    explicit PlainPoolInstaller(Infrastructure::PlainPool& pool) : _pool(pool) {}
    void InstallBindings(Engine::Container& c) override { c.BindInstance<Infrastructure::PlainPool>(_pool); }

private:
    Infrastructure::PlainPool& _pool;
};

}  // namespace

// The order matters: input scope and project context exist before the scene loads, the prefabs are
// registered before the builder uses them, and the board comes last because generating it resolves
// services through the context.
BoardWorld::BoardWorld(WorldOptions options) : Input(Touches) {
    _scopedInput = std::make_unique<Engine::ScopedInput>(Input, Runtime);
    _project = std::make_unique<Infrastructure::ProjectContext>(TestSupport::FactoryOnlyProjectInstallers());

    auto cellPrefab = RegisterGridCellTemplate(Runtime.Prefabs());
    auto units = RegisterUnitTemplates(Runtime.Prefabs(), options.HighestTowerPower);

    // The prefabs and options are captured by copy because they are locals of the constructor,
    // while the builder is stored in the runtime.
    Runtime.Scenes().Register(1, "Main", [this, cellPrefab, units, options](Engine::Scene& scene) {
        auto& context = scene.CreateNode("SceneContext").AddComponent<Infrastructure::SingletonSceneContext>();

        // Looking straight down with world +x at the top of the screen: column 0 at the bottom.
        auto& cameraNode = scene.CreateNode("Camera");
        cameraNode.SetPosition({0.0f, 10.0f, 0.0f});
        // The right-hand factor acts first: 90 degrees about x take local up (0,1,0) to (0,0,1),
        // then 90 degrees about y take that to (1,0,0), so +x points up the screen. With the
        // factors swapped the camera would no longer look down.
        cameraNode.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        MainCamera = Engine::Ref<Engine::Camera>(cameraNode.AddComponent<Engine::Camera>());
        auto& cameraResizer = cameraNode.AddComponent<CameraResizer>();

        // The units' digits come from the plain pool.
        auto& plainPool = scene.CreateNode("Pools").AddComponent<Infrastructure::PlainPool>();
        plainPool.items.push_back({units.Digit, 8});

        auto& board = scene.CreateNode("Board");
        auto& generator = board.AddComponent<FieldGenerator>();
        generator.CellPrefab = cellPrefab;
        Generator = Engine::Ref<FieldGenerator>(generator);

        auto& providers = scene.CreateNode("Providers");
        auto& towers = providers.AddComponent<Infrastructure::TowerPrefabProvider>();
        towers.TowerPrefabs = units.Towers;
        auto& enemies = providers.AddComponent<Infrastructure::EnemyPrefabProvider>();
        enemies.Prefabs = units.Enemies;
        // Kept so that PutTower and PutEnemy draw on the same providers the scene's services get
        // through the installer below.
        TowerProvider = Engine::Ref<Infrastructure::TowerPrefabProvider>(towers);
        EnemyProvider = Engine::Ref<Infrastructure::EnemyPrefabProvider>(enemies);

        context.AddInstaller(std::make_unique<Infrastructure::SceneFactoryInstaller>());
        context.AddInstaller(std::make_unique<FakesInstaller>(*this, !options.ScriptedTouches));
        context.AddInstaller(std::make_unique<PlainPoolInstaller>(plainPool));
        context.AddInstaller(std::make_unique<Infrastructure::RegistriesInstaller>());
        context.AddInstaller(std::make_unique<Infrastructure::PrefabProvidersInstaller>(towers, enemies));
        context.AddInstaller(std::make_unique<GridFieldInstaller>(generator));
        // Registering the camera resizer here is what lets Generate reach the camera when it
        // resolves the resizables.
        context.AddInstaller(
            std::make_unique<ResizableInstaller>(std::vector<Engine::Ref<ResizableBase>>{Engine::Ref<ResizableBase>(cameraResizer)}));
        if (options.ScriptedTouches) context.AddInstaller(std::make_unique<Infrastructure::InputInstaller>());
        context.AddInstaller(std::make_unique<GridInteractionInstaller>());
    });
    Runtime.Scenes().Load("Main");
    // Container() reads this pointer, so it has to be set before Generate or any other helper
    // runs.
    _context = Infrastructure::SingletonSceneContext::Instance();
    if (options.GenerateBoard) Generate();
}

// The explicit order is needed because Runtime is the first member declared: left to default
// destruction, the project context, the input scope and the fakes would go before it and its
// scene.
BoardWorld::~BoardWorld() {
    // The scene goes first: its units still talk to the fakes and the registry while they leave.
    Runtime.Scenes().UnloadAll();
    _project.reset();
    _scopedInput.reset();
}

void BoardWorld::Generate() {
    Engine::Task<FieldData> generation = Generator->GenerateAsync(Field());
    // Generation advances with the runtime's frames, so they are stepped here until the task is
    // done; the result is read only afterwards.
    Runtime.StepUntil([&] { return generation.IsCompleted(); }, 10, Dt);
    const FieldData data = generation.Result();
    LastBoard = data;
    // The field takes the new cells before anything is resized to them. ScreenOf depends on that
    // resizing, so pixels worked out before another Generate may no longer match.
    Field().Init(data);
    for (IResizable* resizable : Container().ResolveAll<IResizable>()) resizable->Resize(data.Size);
}

GridCell& BoardWorld::Cell(int x, int y) {
    GridCell* cell = Field().GetCell(x, y);
    // A missing cell throws with its coordinates, so the helpers that go through here can use the
    // reference without a null check.
    if (!cell) throw std::out_of_range(fmt::format("no cell {0},{1}", x, y));
    return *cell;
}

glm::vec2 BoardWorld::ScreenOf(int x, int y) {
    const glm::vec3 screen = MainCamera->WorldToScreenPoint(Cell(x, y).Node().Position());
    return {screen.x, screen.y};
}

// A fixed pixel near the screen's corner; it relies on the camera's framing to leave that corner
// free of cells.
glm::vec2 BoardWorld::OffBoard() { return {20.0f, 20.0f}; }

Tower& BoardWorld::PutTower(int x, int y, int power) {
    Engine::Prefab prefab;
    if (!TowerProvider->TryGetPrefab(power, prefab)) throw std::runtime_error(fmt::format("no tower template for {0}", power));
    // The cell is looked up before the factory is called, so bad coordinates throw without leaving
    // a stray tower. Init comes before placing, so the cell receives a unit that already has its
    // power.
    auto* tower = Get<Infrastructure::DIFactory>().Instantiate<Tower>(*prefab, &Cell(x, y).Node());
    tower->Init(GridObjectInitializationData(power));
    Cell(x, y).PlaceOccupant(*tower);
    return *tower;
}

Enemy& BoardWorld::PutEnemy(int x, int y, int power, EnemyType type) {
    Engine::Prefab prefab;
    // The template depends on the type alone; the power enters through the initialization data, so
    // enemies have no upper power set by registered templates, unlike towers.
    if (!EnemyProvider->TryGetPrefab(type, prefab)) throw std::runtime_error("no enemy template");
    auto* enemy = Get<Infrastructure::DIFactory>().Instantiate<Enemy>(*prefab, &Cell(x, y).Node());
    enemy->Init(EnemyInitializationData(power, type));
    Cell(x, y).PlaceOccupant(*enemy);
    return *enemy;
}

// With a tower of 8 at (0,0) and an enemy of 5 at (2,1), Board(3, 2) gives "8 . . | . . e5".
// Asking for more columns or rows than the field has throws from Cell.
std::string BoardWorld::Board(int columns, int rows) {
    std::string text;
    for (int y = 0; y < rows; ++y) {
        if (y > 0) text += " | ";
        for (int x = 0; x < columns; ++x) {
            if (x > 0) text += ' ';
            GridObjectBase* unit = Cell(x, y).Occupant();
            if (!unit)
                text += '.';
            else if (dynamic_cast<Enemy*>(unit))
                text += fmt::format("e{0}", unit->Power());
            else
                text += std::to_string(unit->Power());
        }
    }
    return text;
}

DeathLog::DeathLog() {
    // The handler captures this and the event is static, so the log must stay at one address and
    // unsubscribe when it ends.
    _token = GridObjectBase::OnDied.Add([this](GridObjectBase& unit) {
        Powers.push_back(unit.StartPower());
        // Runs after the power is stored, so a test's own handler already sees this death in
        // Count(). It may be left empty.
        if (Also) Also(unit);
    });
}

// Without this the static event would keep calling a handler whose log is gone, in whichever test
// runs next.
DeathLog::~DeathLog() { GridObjectBase::OnDied.Remove(_token); }

}  // namespace BoardTests
