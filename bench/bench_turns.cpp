// The turn engine headless, on the default board (9 x 5):
//   BM_ScriptedLevel30Rounds   a whole level of 30 rounds played by a fixed strategy at the largest
//                              time scale the engine allows; simulated turns per second of CPU.
//   BM_EnemyPhaseLogicFullBoard one enemy phase's logic on a full board (10 towers, 35 enemies):
//                              the frame that runs the phase minus an idle frame, so the 0.2 s wait
//                              and the frame itself are left out. Units act at once.
//   BM_EnemyPhaseRealUnits     one enemy phase of real units (attacks, moves) on a full board,
//                              CPU of its frames minus as many idle frames.
// Target: one enemy phase's logic with a full board under 0.2 ms.
#include "Engine/Camera/Camera.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScopedInput.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Infrastructure/Boots/GameplaySceneParts.h"
#include "Infrastructure/Collectors/CollectorInstaller.h"
#include "Infrastructure/EnemySpawnService/EnemySpawningInstaller.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/Factories/FactoryInstallers.h"
#include "Infrastructure/GameEndConditions/GameEndConditionFactory.h"
#include "Infrastructure/GameEndConditions/GameEndConditionsHandler.h"
#include "Infrastructure/GameEndConditions/GameEndConditonsInstaller.h"
#include "Infrastructure/GameplayValues/AccountantsInstaller.h"
#include "Infrastructure/Haptics/IHapticService.h"
#include "Infrastructure/Injection/ProjectContext.h"
#include "Infrastructure/Injection/SingletonSceneContext.h"
#include "Infrastructure/Inputs/InputInstaller.h"
#include "Infrastructure/LevelsService/ActiveLevelTracker.h"
#include "Infrastructure/LevelsService/LevelsDataProvider.h"
#include "Infrastructure/Limits/LimitsInstaller.h"
#include "Infrastructure/Misc/CoroutineHost.h"
#include "Infrastructure/Pooling/InjectedPool.h"
#include "Infrastructure/Pooling/PlainPool.h"
#include "Infrastructure/Pooling/PoolInstaller.h"
#include "Infrastructure/PrefabsProviders/PrefabProvidersInstaller.h"
#include "Infrastructure/Registries/RegistriesInstaller.h"
#include "Infrastructure/Screens/HUDContainer.h"
#include "Infrastructure/Screens/ScreenInstaller.h"
#include "Infrastructure/Sounds/ISoundService.h"
#include "Infrastructure/StateMachines/GameplayMachine/EnemyTurnState.h"
#include "Infrastructure/StateMachines/GameplayMachine/IGameSpeedSwitch.h"
#include "Infrastructure/StateMachines/GameplayMachine/PlayerTurnState.h"
#include "Infrastructure/StateMachines/GameplayMachine/TurnLoopInstaller.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/GameplayState.h"
#include "Infrastructure/StateMachines/StateFactory.h"
#include "Infrastructure/StateMachines/StateMachineInstaller.h"
#include "Infrastructure/UI/Screens/LevelInfoPopup.h"
#include "Infrastructure/UI/Screens/MainScreen.h"
#include "Infrastructure/UI/Screens/RoundChangePopup.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Mechanics/FieldResizing/CameraResizer.h"
#include "Mechanics/FieldResizing/IResizable.h"
#include "Mechanics/FieldResizing/ResizableInstaller.h"
#include "Mechanics/Grid/FieldGenerator.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridCellTemplate.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/Grid/GridFieldInstaller.h"
#include "Mechanics/GridInteractions/GridInteractionInstaller.h"
#include "Mechanics/GridInteractions/GridInteractor.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/Tower.h"
#include "Mechanics/GridObjects/UnitTemplates.h"
#include "Mechanics/UnitActions/UnitActionTemplates.h"
#include "Mechanics/UnitsControl/UnitsControlInstaller.h"

#include "BenchSettings.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace Infrastructure;

// The simulated length of a frame. It is passed to the steps instead of measured time, so the
// host's speed does not change how far the game advances per frame.
constexpr double Dt = 1.0 / 60.0;

// CPU time used by all threads of the process, so time spent asleep does not count. Only the
// difference between two calls is of use; 2 s and 500,000,000 ns come out as 2.5.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Accepts every request and plays nothing. The callbacks are dropped without being called, so
// nothing in a benchmark can rely on a sound reporting back.
class QuietSound final : public ISoundService {
public:
    bool IsPlay() const override { return false; }
    void OldPlay(SoundId, Callback) override {}
    void Play(SoundId, Callback) override {}
    void PlayQueue(SoundId, float, Callback) override {}
    void PlayLoop(SoundId, Callback) override {}
    void StopAll() override {}
    void PlayRandom(const std::vector<SoundId>&) override {}
    void OldStop(SoundId) override {}
    void SetState(bool) override {}
    void SetPitchMode(bool) override {}
    void PlayNoStop(SoundId, Callback) override {}
    void SetPauseById(SoundId, bool) override {}
};

class QuietHaptics final : public IHapticService {
public:
    void Play(HapticKind) override {}
    void SetState(bool) override {}
    bool IsPlay() const override { return false; }
    void PlaySoft() override {}
};

// Game speed held at the engine's largest time scale for the whole run.
class FullSpeed final : public IGameSpeedSwitch {
public:
    // The argument is ignored: a request to forbid the speed-up sets the largest scale just as a
    // request to allow it does.
    void SetCanApply(bool) override { Engine::Time::SetTimeScale(Engine::FrameTime::MaxTimeScale); }
};

// An empty state that gives the global machine somewhere to be between the building of the world
// and the start of a level.
class MainState final : public IState {
public:
    static constexpr std::string_view Name = "MainState";
    void Enter() override {}
    void Exit() override {}
};
// Counts its entries so that the level benchmark can see the end of a level by polling. The count
// is not set back here; each iteration of that benchmark builds a new world instead.
class WinState final : public IState {
public:
    static constexpr std::string_view Name = "WinState";
    void Enter() override { ++Entered; }
    void Exit() override {}
    int Entered = 0;
};

// Units whose actions end at once, so only the turn engine's own work is left.
class InstantTower final : public Mechanics::Tower {
public:
    // The task is already complete when it is returned, so awaiting it does not need a later
    // frame. The phase can then run through all its units within one step, which the logic
    // benchmark depends on.
    Engine::Task<> Attack() override { return Engine::CompletedTask(); }
};
class InstantEnemy final : public Mechanics::Enemy {
public:
    Engine::Task<> Move() override { return Engine::CompletedTask(); }
};

class BenchInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& c) override {
        c.BindInstance<QuietSound, ISoundService>(Sound);
        c.BindInstance<QuietHaptics, IHapticService>(Haptics);
        c.BindInstance<FullSpeed, IGameSpeedSwitch>(Speed);
        c.Bind<ActiveLevelTracker, IActiveLevelTracker>();
        // The tutorial and the main screen's map read the catalogue; the levels here are handed over directly.
        c.BindInstance<LevelsConfig>(Catalogue);
        c.Bind<LevelsDataProvider, ILevelDataProvider>();
    }
    // Left as default-constructed; the benchmarks pass their level to the tracker themselves.
    LevelsConfig Catalogue;
    QuietSound Sound;
    QuietHaptics Haptics;
    FullSpeed Speed;
};

// The main scene of a level, composed as the turn engine's tests compose it.
class BenchWorld {
public:
    // The order matters: the project context and the screen prefabs exist before the scene loads,
    // the scene context is fetched once it has loaded, and only then can Get() resolve anything.
    // Both machines receive their state tables before a state is entered, and the board comes last
    // because it needs the field from the container.
    BenchWorld() : _input(_touches) {
        Engine::Log::SetConsoleEnabled(false);
        // Each world starts from the same seed, so that repeated iterations begin with the same
        // sequence of draws.
        Engine::Random::Seed(11);
        _scopedInput = std::make_unique<Engine::ScopedInput>(_input, Runtime);
        std::vector<std::unique_ptr<IInstaller>> project;
        project.push_back(std::make_unique<DIFactoryInstaller>());
        _project = std::make_unique<ProjectContext>(std::move(project));
        MainScreen::RegisterPrefab();
        GameplayScreen::RegisterPrefab();
        LevelInfoPopup::RegisterPrefab();
        RoundChangePopup::RegisterPrefab();

        // The builder captures this world and stores the camera it makes. Tap() and Drag() later
        // use that camera to turn cells into screen points.
        Runtime.Scenes().Register(1, "Main", [this](Engine::Scene& scene) {
            auto& context = scene.CreateNode("SceneContext").AddComponent<SingletonSceneContext>();
            const GameplaySceneParts parts = BuildGameplaySceneParts(scene);
            _camera = Engine::Ref<Engine::Camera>(parts.Camera);
            context.AddInstaller(std::make_unique<SceneFactoryInstaller>());
            context.AddInstaller(_services);
            context.AddInstaller(scene.CreateNode("Routines").AddComponent<CoroutineHost>());
            AddGameplayInstallers(context, parts);
        });
        Runtime.Scenes().Load("Main");
        _context = SingletonSceneContext::Instance();
        StateFactory factory(Container());
        Get<GlobalStateMachine>().SetStates(factory.CreateTable<MainState, GameplayState, WinState>());
        Get<GameplayStateMachine>().SetStates(factory.CreateTable<PlayerTurnState, EnemyTurnState>());
        Get<GlobalStateMachine>().Enter<MainState>();
        GenerateBoard();
    }

    // Scenes are unloaded while the project context and the scripted input still exist, and those
    // two then go explicitly, ahead of the members. The time scale is put back because it is set
    // through a static call, and would otherwise stay at the maximum after this world is gone.
    ~BenchWorld() {
        Runtime.Scenes().UnloadAll();
        _project.reset();
        _scopedInput.reset();
        Engine::Time::SetTimeScale(1.0f);
    }

    Engine::Container& Container() { return _context->GetContainer(); }
    template <class T>
    T& Get() {
        return Container().Resolve<T>();
    }
    Mechanics::GridField& Field() { return Get<Mechanics::GridField>(); }
    // The cell is dereferenced directly, so x and y must lie on the board: 0 to 8 and 0 to 4 at
    // the default size.
    Mechanics::GridCell& Cell(int x, int y) { return *Field().GetCell(x, y); }
    WinState& Win() { return *Get<GlobalStateMachine>().GetState<WinState>(); }
    // The cast is unchecked and relies on the interface being bound to GridInteractor. The
    // concrete type is needed for IsInitialized().
    Mechanics::GridInteractor& Interactor() { return static_cast<Mechanics::GridInteractor&>(Get<Mechanics::IGridInteractor>()); }
    // The state alone is not enough: the interactor must be listening too, or a tap sent now would
    // reach nobody and Try() would take the silence for a success.
    bool InPlayerPhase() {
        return dynamic_cast<PlayerTurnState*>(Get<GameplayStateMachine>().CurrentState()) && Interactor().IsInitialized();
    }

    // Generation is asynchronous, so frames are stepped until its task completes, with a limit of
    // 10. Its result is read only after that. The field is initialised with the data before
    // anything is resized to the board's size.
    void GenerateBoard() {
        auto* generator = Runtime.ActiveScene().FindComponent<Mechanics::FieldGenerator>();
        Engine::Task<Mechanics::FieldData> generation = generator->GenerateAsync(Field());
        Runtime.StepUntil([&] { return generation.IsCompleted(); }, 10, Dt);
        const Mechanics::FieldData data = generation.Result();
        Field().Init(data);
        for (auto* resizable : Container().ResolveAll<Mechanics::IResizable>()) resizable->Resize(data.Size);
    }

    // As level preparation and creation do, then the loop starts.
    void StartLevel(const LevelConfigPtr& level) {
        Get<TurnsAccountant>().Reset();
        Get<ScoreAccountant>().Reset();
        Get<GameplayStateMachine>().Reset();
        Get<GlobalStateMachine>().GetState<GameplayState>()->Reset();
        // The end conditions and the active level are set after the resets and before the gameplay
        // state is entered, so the loop starts with this level's data in place.
        Get<GameEndConditionsHandler>().SetConditions(GameEndConditionFactory::ForLevel(*level));
        Get<IActiveLevelTracker>().TrackLevel(level);
        Get<GlobalStateMachine>().Enter<GameplayState, bool>(true);
    }

    // Goes through the camera and the input system as a player's touch would. It returns only when
    // the scripted touch has been used up, so the caller can look at the outcome straight away.
    void Tap(int x, int y) {
        const glm::vec3 screen = _camera->WorldToScreenPoint(Cell(x, y).Node().Position());
        _touches.Tap({screen.x, screen.y});
        while (_touches.PendingFrames() > 0) Runtime.Step(Dt);
    }
    // Both ends are projected before any frame is stepped, so they come from the same view of the
    // board.
    void Drag(glm::ivec2 from, glm::ivec2 to) {
        const glm::vec3 a = _camera->WorldToScreenPoint(Cell(from.x, from.y).Node().Position());
        const glm::vec3 b = _camera->WorldToScreenPoint(Cell(to.x, to.y).Node().Position());
        _touches.Drag({a.x, a.y}, {b.x, b.y}, 4);
        while (_touches.PendingFrames() > 0) Runtime.Step(Dt);
    }

    // A fixed strategy, tried in order until one attempt succeeds: a tower on a free player cell,
    // an upgrade of a tower of the next power, a merge of a row's equal pair, a swap of two towers.
    bool Act() {
        // Columns 0 and 1 are the player's, which makes ten cells on the default board. The
        // function returns at the first attempt that ends the phase, so it makes at most one
        // action per call. False means that no move was accepted, and the level benchmark stops
        // there.
        const int rows = Field().Rows();
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < rows; ++y)
                if (Cell(x, y).IsEmpty() && Try([&] { Tap(x, y); })) return true;
        // Reached only when no free cell took a tower. A tower is tapped only if its power equals
        // this value.
        const int next = Get<Mechanics::NextTowerPowerModel>().CurrentPower();
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < rows; ++y)
                if (IsTower(x, y) && Cell(x, y).Occupant()->Power() == next && Try([&] { Tap(x, y); })) return true;
        // Both cells are known to hold towers before their powers are compared, because the
        // conditions are evaluated left to right. Without that order an empty cell's null occupant
        // would be dereferenced.
        for (int y = 0; y < rows; ++y)
            if (IsTower(0, y) && IsTower(1, y) && Cell(0, y).Occupant()->Power() == Cell(1, y).Occupant()->Power() && Try([&] {
                    Drag({0, y}, {1, y});
                }))
                return true;
        // Each index stands for one player cell, counted down column 0 and then column 1: with 5
        // rows, 7 is column 1, row 2. Starting b at a + 1 visits each pair once and never pairs a
        // cell with itself, which gives at most 45 pairs.
        for (int a = 0; a < 2 * rows; ++a)
            for (int b = a + 1; b < 2 * rows; ++b)
                if (IsTower(a / rows, a % rows) && IsTower(b / rows, b % rows) && Try([&] {
                        Drag({a / rows, a % rows}, {b / rows, b % rows});
                    }))
                    return true;
        return false;
    }

    // An empty cell gives false as well, since a dynamic_cast of a null pointer is null.
    bool IsTower(int x, int y) { return dynamic_cast<Mechanics::Tower*>(Cell(x, y).Occupant()) != nullptr; }
    // The phase stops listening inside the input handler that made its action.
    template <class F>
    bool Try(F attempt) {
        // The interactor must be listening beforehand, otherwise any attempt would count as a
        // success. The level benchmark waits for InPlayerPhase() before it calls Act(), and a
        // failed attempt leaves the interactor listening for the next one.
        attempt();
        return !Interactor().IsInitialized();
    }

    // Puts a unit straight on a cell, without a tap or the spawn logic. It is created through the
    // factory under the cell's node and given its power before the cell takes it as occupant.
    // Towers receive the same initialisation data as enemies, with the Basic enemy type.
    template <class TUnit>
    TUnit* PutRaw(int x, int y, int power, const Engine::PrefabDef& prefab) {
        auto* unit = Get<DIFactory>().Instantiate<TUnit>(prefab, &Cell(x, y).Node());
        unit->Init(Mechanics::EnemyInitializationData(power, Mechanics::EnemyType::Basic));
        Cell(x, y).PlaceOccupant(*unit);
        return unit;
    }
    // Towers have a prefab for each power, so the power picks the prefab. Enemies are looked up by
    // type, and their power comes in only through PutRaw().
    void PutTemplate(int x, int y, int power, bool tower) {
        Engine::Prefab prefab;
        if (tower) {
            Get<TowerPrefabProvider>().TryGetPrefab(power, prefab);
            PutRaw<Mechanics::Tower>(x, y, power, *prefab);
        } else {
            Get<EnemyPrefabProvider>().TryGetPrefab(Mechanics::EnemyType::Basic, prefab);
            PutRaw<Mechanics::Enemy>(x, y, power, *prefab);
        }
    }

    // Declared in this order so that the runtime is destroyed before the preferences, and the
    // preferences before the store they refer to.
    Engine::PreferenceStore Store;
    Engine::ScopedPrefs Prefs{Store};
    Engine::Runtime Runtime;

private:
    // Must stay above _input, whose initialiser takes it: members are constructed in the order of
    // their declaration.
    Engine::ScriptedInputSource _touches;
    Engine::Input _input;
    BenchInstaller _services;
    Engine::Ref<Engine::Camera> _camera;
    // Held by pointer, like the project context, so that the constructor can create them late and
    // the destructor can end them in its own order.
    std::unique_ptr<Engine::ScopedInput> _scopedInput;
    std::unique_ptr<ProjectContext> _project;
    SingletonSceneContext* _context = nullptr;
};

// 30 rounds, enemies from round 1 rising to one per row, no defeat: the level always runs its course.
LevelConfigPtr ThirtyRounds() {
    auto level = std::make_shared<LevelConfigData>();
    level->LevelId = "Bench";
    // Pairs of a round and a spawn rate: 1 at round 1, 3 at round 10 and 5 at round 30, the last
    // matching the board's five rows.
    level->SpawnRatePoints = {{1, 1}, {10, 3}, {30, 5}};
    EnemySpawnRule rule;
    rule.PowerGrowthMultiplier = 0.1f;
    level->SpawnRules = {rule};
    level->VictoryConditions = std::vector<GameEndConditionData>{{GameEndConditionKind::RoundPassed, 30}};
    // Makes the list present but empty, which is different from leaving it unset.
    level->DefeatConditions.emplace();
    return level;
}

// Every iteration plays a new world, built and destroyed with the timer paused. The CPU clock is
// read separately, from the start of the level to its end, and feeds the turns_per_cpu_s counter.
void BM_ScriptedLevel30Rounds(benchmark::State& state) {
    double turns = 0.0, cpu = 0.0, frames = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<BenchWorld>();
        state.ResumeTiming();
        const double start = CpuSeconds();
        // Building the world has already stepped frames, so the count at this point is subtracted
        // later.
        const long long firstFrame = world->Runtime.GetTime().FrameCount();
        world->StartLevel(ThirtyRounds());
        int actions = 0;
        // The limit on actions keeps a level that never reaches the win state from running
        // forever. The loop also ends when the wait for the player's phase gives up or when no
        // move is possible.
        while (world->Win().Entered == 0 && actions < 400) {
            if (!world->Runtime.StepUntil([&] { return world->Win().Entered > 0 || world->InPlayerPhase(); }, 20000, Dt)) break;
            // The wait also ends on a win, so this is checked before acting; no move is made after
            // the level is over.
            if (world->Win().Entered > 0 || !world->Act()) break;
            ++actions;
        }
        cpu += CpuSeconds() - start;
        turns += actions;
        frames += static_cast<double>(world->Runtime.GetTime().FrameCount() - firstFrame);
        // All early exits meet here. The figures of an unfinished level would mislead, so the run
        // is reported as an error with the round it reached. SkipWithError() does not leave the
        // loop by itself, hence the break.
        if (world->Win().Entered == 0) {
            const std::string reached = "stopped at round " + std::to_string(world->Get<TurnsAccountant>().CurrentRound()) + " after " +
                                        std::to_string(actions) + " actions";
            state.SkipWithError(reached.c_str());
            break;
        }
        state.PauseTiming();
        // Destroyed here while the timer is paused; left to the end of the loop body, the teardown
        // would be timed.
        world.reset();
        state.ResumeTiming();
    }
    state.counters["turns"] = turns / static_cast<double>(state.iterations());
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    // Both totals cover all iterations, so long levels weigh more than short ones: 60 turns in 0.5
    // s of CPU give 120. The check avoids a division by zero.
    state.counters["turns_per_cpu_s"] = cpu > 0.0 ? turns / cpu : 0.0;
}
BENCHMARK(BM_ScriptedLevel30Rounds)->Unit(benchmark::kMillisecond)->Iterations(Bench::Iterations(3));

// A board with every cell taken: towers in the player's columns, enemies everywhere else.
template <class TTower, class TEnemy>
void FillBoard(BenchWorld& world) {
    // These prefabs build a node with nothing but the unit component, so the logic benchmark does
    // not carry the parts of the game's own unit prefabs.
    const Engine::PrefabDef tower{"Bench/Tower", [](Engine::SceneNode& root) { root.AddComponent<TTower>(); }};
    const Engine::PrefabDef enemy{"Bench/Enemy", [](Engine::SceneNode& root) { root.AddComponent<TEnemy>(); }};
    for (int y = 0; y < world.Field().Rows(); ++y)
        for (int x = 0; x < world.Field().Columns(); ++x) {
            // On the 9 x 5 board this gives 2 x 5 towers of power 4 and 7 x 5 enemies of power 1.
            if (x < 2)
                world.PutRaw<TTower>(x, y, 4, tower);
            else
                world.PutRaw<TEnemy>(x, y, 1, enemy);
        }
}

// Makes the level active but enters no gameplay state and sets no end conditions. The benchmarks
// enter the enemy phase themselves, so the turn loop does not run around it.
void StartedLevel(BenchWorld& world) {
    auto level = std::make_shared<LevelConfigData>(*ThirtyRounds());
    level->SpawnRatePoints = {{0, 5}};
    level->SpawnRules.front().MinRound = 0;  // the phase draws for every row; every cell is taken
    world.Get<IActiveLevelTracker>().TrackLevel(level);
    // Set directly because the FullSpeed switch acts only when it is called. The world's
    // destructor puts the scale back.
    Engine::Time::SetTimeScale(Engine::FrameTime::MaxTimeScale);
    world.Runtime.StepFrames(2, Dt);
}

// The board is filled once and serves every iteration, since these towers and enemies neither
// attack nor move.
void BM_EnemyPhaseLogicFullBoard(benchmark::State& state) {
    BenchWorld world;
    FillBoard<InstantTower, InstantEnemy>(world);
    StartedLevel(world);
    auto& machine = world.Get<GameplayStateMachine>();
    int finished = 0;
    // The callback tells that a phase has ended. The same payload is used for each iteration, so
    // the count should match the iterations.
    const TurnPhasePayload payload{[&finished] { ++finished; }, {}};
    for (auto _ : state) {
        const double a = CpuSeconds();
        machine.Enter<EnemyTurnState, TurnPhasePayload>(payload);
        world.Runtime.Step(Dt);  // the wait ends and the whole phase runs
        const double b = CpuSeconds();
        world.Runtime.Step(Dt);  // an idle frame of the same board
        const double c = CpuSeconds();
        // If entering the phase and its frame take 300 µs and the idle frame 120 µs, 180 µs are
        // reported. Noise can make the idle frame the dearer one, and the result is then held at
        // zero instead of going negative.
        state.SetIterationTime(std::max(0.0, (b - a) - (c - b)));
    }
    // A phase that runs on past its frame would put part of its work into the idle frame, and the
    // subtraction would then hide it. The figure holds only if every phase ended in time, so a
    // mismatch fails the run.
    if (finished != static_cast<int>(state.iterations())) state.SkipWithError("a phase did not end within its frame");
    // The 9 x 5 cells of the default board, all taken.
    state.counters["units"] = 45;
}
BENCHMARK(BM_EnemyPhaseLogicFullBoard)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(Bench::Repetitions(5))
    ->ReportAggregatesOnly(true);

// Real units attack and move, so a phase leaves the board changed. Each iteration therefore clears
// and refills it, then measures that board's own idle cost before the phase starts.
void BM_EnemyPhaseRealUnits(benchmark::State& state) {
    BenchWorld world;
    StartedLevel(world);
    auto& machine = world.Get<GameplayStateMachine>();
    double frames = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& cell : world.Field().Cells())
            if (cell && cell->Occupant()) Engine::Destroy(cell->Occupant()->Node());
        // Gives the destroyed units a frame before new ones are put on the same cells.
        world.Runtime.Step(Dt);
        for (int y = 0; y < world.Field().Rows(); ++y)
            for (int x = 0; x < world.Field().Columns(); ++x) world.PutTemplate(x, y, x < 2 ? 4 : 1, x < 2);
        // Lets the new units' first frames pass, so that they do not raise the idle figure
        // measured next.
        world.Runtime.StepFrames(2, Dt);
        // The cost of an idle frame of this board, to take off.
        const double idleStart = CpuSeconds();
        // Averaged over ten frames because a single frame is short and its time varies.
        world.Runtime.StepFrames(10, Dt);
        const double idleFrame = (CpuSeconds() - idleStart) / 10.0;
        bool done = false;
        const TurnPhasePayload payload{[&done] { done = true; }, {}};
        state.ResumeTiming();

        const double start = CpuSeconds();
        machine.Enter<EnemyTurnState, TurnPhasePayload>(payload);
        int phaseFrames = 0;
        // The number of frames is not known beforehand, as the units' actions take game time. The
        // limit ends the wait if the callback never comes.
        while (!done && phaseFrames < 5000) {
            world.Runtime.Step(Dt);
            ++phaseFrames;
        }
        // With 40 phase frames at 0.05 ms idle each, 2 ms are taken off: 3.5 ms of CPU become 1.5
        // ms. As above, the result is not allowed below zero.
        state.SetIterationTime(std::max(0.0, (CpuSeconds() - start) - idleFrame * phaseFrames));
        frames += phaseFrames;
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
// The count is fixed because each iteration also rebuilds the board and steps idle frames, work
// that does not show in the manual time.
BENCHMARK(BM_EnemyPhaseRealUnits)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(Bench::Iterations(20));

}  // namespace

BENCHMARK_MAIN();
