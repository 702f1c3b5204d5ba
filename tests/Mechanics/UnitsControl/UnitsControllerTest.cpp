/*
 * Drives the tower and enemy controllers with units whose actions are scripted coroutines, and
 * checks order and timing through one text trace. Put places a unit on a cell and gives it a
 * Script pointing at the fixture's Steps; a test may then change the script or the unit's flags.
 * After Steps.Start it calls a controller step and advances the world frame by frame until the
 * task completes. A step starts working inside the call itself, before the first frame, so Start
 * has to come first and the earliest entries carry frame 0.
 */
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/Registries/GridObjectRegistry.h"
#include "Mechanics/BoardTestWorld.h"
#include "Mechanics/UnitEffects/UnitTurnEffectsController.h"
#include "Mechanics/UnitsControl/DefaultTowersController.h"
#include "Mechanics/UnitsControl/EnemiesController.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace Mechanics;

namespace {

// What happened, with the frame it happened in counted from the start of the step:
// "t1+0 t2+0 t1-2 t0+2".
class Trace {
public:
    // Moves only the origin that later entries count from; text already collected stays.
    void Start() { _origin = Engine::Runtime::Current().GetTime().FrameCount(); }
    void Add(const std::string& what) {
        const long long frame = Engine::Runtime::Current().GetTime().FrameCount() - _origin;
        Text += (Text.empty() ? "" : " ") + what + std::to_string(frame);
    }
    std::string Text;

private:
    long long _origin = 0;
};

Engine::Task<> Frames(int count) {
    for (int i = 0; i < count; ++i) co_await Engine::NextFrame();
}

// A unit action that takes some frames and says when it starts ("+") and ends ("-").
Engine::Task<> Act(Trace& trace, std::string name, int frames, std::function<void()> atStart) {
    trace.Add(name + "+");
    if (atStart) atStart();
    co_await Frames(frames);
    trace.Add(name + "-");
}

// What one scripted action does when a controller calls it. Log must be set before Run unless
// Throws is, since the normal path dereferences it.
struct Script {
    Trace* Log = nullptr;
    std::string Name;
    int Frames = 1;
    std::function<void()> AtStart;
    bool Throws = false;

    Engine::Task<> Run() const {
        // A throwing script never reaches Act, so it leaves no entry in the trace and its AtStart
        // is not called.
        if (Throws) return Fail(Name);
        return Act(*Log, Name, Frames, AtStart);
    }
    static Engine::Task<> Fail(std::string name) {
        // Waiting a frame first makes the error arrive through an already running task, not during
        // the controller's call.
        co_await Engine::NextFrame();
        throw std::runtime_error(name + " broke");
    }
};

class ScriptedTower final : public Tower {
public:
    Script Attacking;
    Engine::Task<> Attack() override { return Attacking.Run(); }
};

class ScriptedEnemy final : public Enemy {
public:
    Script Moving;
    Engine::Task<> Move() override { return Moving.Run(); }
};

// Replaces both effect hooks, so a test sees when a controller calls them without any real effect
// hanging on the unit.
class ScriptedEffects final : public UnitTurnEffectsController {
public:
    Script Before, After;
    Engine::Task<> OnBeforeTurn() override { return Before.Run(); }
    Engine::Task<> OnAfterTurn() override { return After.Run(); }
};

class UnitsControllerTest : public ::testing::Test {
protected:
    // Builds the unit from a throwaway prefab, initialises it and makes it the cell's occupant
    // before handing out the scripts. Effects get the same frame count under the name plus "b" or
    // "a": "t" with 2 frames traces as "tb+0 tb-2". The returned reference lets a test alter the
    // script before the step starts.
    template <class TUnit>
    TUnit& Put(int x, int y, const std::string& name, int frames, bool withEffects = false) {
        const Engine::PrefabDef prefab{"Test/" + name, [withEffects](Engine::SceneNode& root) {
                                           root.AddComponent<TUnit>();
                                           if (withEffects) root.AddComponent<ScriptedEffects>();
                                       }};
        auto* unit = World.Get<Infrastructure::DIFactory>().Instantiate<TUnit>(prefab, &World.Cell(x, y).Node());
        unit->Init(GridObjectInitializationData(1));
        World.Cell(x, y).PlaceOccupant(*unit);
        Script script{&Steps, name, frames, {}, false};
        // The branch must be chosen at compile time, as neither unit type has the other's script
        // field.
        if constexpr (std::is_same_v<TUnit, ScriptedTower>)
            unit->Attacking = script;
        else
            unit->Moving = script;
        if (auto* effects = unit->Node().template GetComponent<ScriptedEffects>()) {
            effects->Before = Script{&Steps, name + "b", frames, {}, false};
            effects->After = Script{&Steps, name + "a", frames, {}, false};
        }
        return *unit;
    }

    // Runs a step to its end and gives the frames it took.
    int Run(Engine::Task<> step) {
        int frames = 0;
        // The cap of 50 frames turns a step that hangs into a failed expectation instead of an
        // endless loop. A step already complete on entry gives 0.
        while (!step.IsCompleted() && frames < 50) {
            World.Runtime.Step(BoardTests::BoardWorld::Dt);
            ++frames;
        }
        EXPECT_TRUE(step.IsCompleted());
        EXPECT_FALSE(step.IsFaulted());
        return frames;
    }

    BoardTests::BoardWorld World;
    Trace Steps;
    // Both controllers are initialised from World's registry, so World has to stay declared above
    // them.
    DefaultTowersController Towers{World.Get<Infrastructure::GridObjectRegistry>()};
    EnemiesController Enemies{World.Get<Infrastructure::GridObjectRegistry>()};
    Engine::LogCapture Log;
};

TEST_F(UnitsControllerTest, TowersOfARowAttackInTurnFromTheHighestColumnWhileRowsRunTogether) {
    Put<ScriptedTower>(0, 0, "t0", 2);
    Put<ScriptedTower>(1, 0, "t1", 2);
    Put<ScriptedTower>(1, 2, "t2", 3);
    Steps.Start();
    // In row 0 the tower of column 1 runs for frames 0 to 2, and the one of column 0 starts in the
    // frame the first ends and finishes at 4. Row 2 starts at 0 as well and is done at 3, so the
    // longest row sets the total of 4.
    EXPECT_EQ(Run(Towers.HandleTowerAttacks()), 4);
    EXPECT_EQ(Steps.Text, "t1+0 t2+0 t1-2 t0+2 t2-3 t0-4");
}

TEST_F(UnitsControllerTest, EnemiesOfARowStartTogetherExceptBehindOneThatMakesOthersWait) {
    ScriptedEnemy& a = Put<ScriptedEnemy>(3, 1, "A", 4);
    ScriptedEnemy& b = Put<ScriptedEnemy>(5, 1, "B", 2);
    Put<ScriptedEnemy>(7, 1, "C", 1);
    Put<ScriptedEnemy>(4, 3, "D", 1);
    a.OthersShouldWaitForMyMove = false;
    b.OthersShouldWaitForMyMove = true;
    Steps.Start();
    // The row is walked from the lowest column. A does not hold others back, so B starts with it
    // at 0; B does, so C waits until frame 2. A's own 4 frames still count towards the step, which
    // ends only when A does.
    EXPECT_EQ(Run(Enemies.HandleEnemyMovement()), 4);
    EXPECT_EQ(Steps.Text, "A+0 B+0 D+0 D-1 B-2 C+2 C-3 A-4");
}

TEST_F(UnitsControllerTest, AnEnemyTakenOffTheBoardBeforeItsTurnIsSkippedWithALine) {
    ScriptedEnemy& a = Put<ScriptedEnemy>(3, 0, "A", 1);
    ScriptedEnemy& b = Put<ScriptedEnemy>(5, 0, "B", 1);
    Put<ScriptedEnemy>(7, 0, "C", 1);
    a.OthersShouldWaitForMyMove = true;
    b.OthersShouldWaitForMyMove = true;
    // A's action clears B's cell while B is still waiting for its turn, so the lookup of B's
    // position fails only when the row reaches it. C then starts in frame 1, showing that the
    // skipped enemy costs no frame.
    a.Moving.AtStart = [&b] { b.Cell()->ClearOccupant(); };
    Steps.Start();
    Run(Enemies.HandleEnemyMovement());
    EXPECT_EQ(Steps.Text, "A+0 A-1 C+1 C-2");
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Info, "[EnemiesController] Couldn't find index]"));
}

TEST_F(UnitsControllerTest, AFailingEnemyIsLoggedAndItsRowGoesOn) {
    ScriptedEnemy& a = Put<ScriptedEnemy>(3, 0, "A", 1);
    Put<ScriptedEnemy>(5, 0, "B", 1);
    a.OthersShouldWaitForMyMove = true;
    a.Moving.Throws = true;
    Steps.Start();
    Run(Enemies.HandleEnemyMovement());
    // A fails in frame 1 and B starts in that same frame, so an error ends A's wait just as a
    // normal finish would.
    EXPECT_EQ(Steps.Text, "B+1 B-2");
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Error, "A broke"));
}

TEST_F(UnitsControllerTest, AFailingTowerEndsTheAttackStepAtOnceWithItsError) {
    Put<ScriptedTower>(1, 0, "slow", 5);
    ScriptedTower& broken = Put<ScriptedTower>(1, 1, "broken", 1);
    broken.Attacking.Throws = true;
    Steps.Start();
    // Run is not used here because it expects a step without a fault.
    Engine::Task<> step = Towers.HandleTowerAttacks();
    World.Runtime.Step(BoardTests::BoardWorld::Dt);
    ASSERT_TRUE(step.IsCompleted());
    EXPECT_TRUE(step.IsFaulted());
    EXPECT_THROW(step.Result(), std::runtime_error);
    // One frame has passed already, and six more carry the slow tower beyond its end at frame 5.
    World.Runtime.StepFrames(6, BoardTests::BoardWorld::Dt);
    EXPECT_EQ(Steps.Text, "slow+0 slow-5");  // the other row ran on
}

TEST_F(UnitsControllerTest, ATowerOffTheGridDoesNotAttackButItsEffectsTick) {
    ScriptedTower& lifted = Put<ScriptedTower>(0, 0, "t", 1, true);
    lifted.Cell()->ClearOccupant();
    Steps.Start();
    Run(Towers.HandleTowerAttacks());
    EXPECT_EQ(Steps.Text, "");
    Run(Towers.HandleBeforeTurnEffects());
    Run(Towers.HandleAfterTurnEffects());
    // Starting at frame 0 shows that the attack step before it took no frame. The after-turn
    // effects begin at 1, where the before-turn step ended.
    EXPECT_EQ(Steps.Text, "tb+0 tb-1 ta+1 ta-2");
}

TEST_F(UnitsControllerTest, EffectsOfAllUnitsRunTogetherAndUnitsWithoutThemAreSkipped) {
    Put<ScriptedTower>(0, 0, "t", 2, true);
    Put<ScriptedTower>(1, 1, "plain", 1);
    Put<ScriptedEnemy>(4, 0, "e", 1, true);
    Put<ScriptedEnemy>(6, 0, "f", 3, true);
    Steps.Start();
    // The longest effect sets the length: 2 frames for the towers, then 3 for the enemies, whose
    // entries therefore start at 2 and end at 3 and 5.
    EXPECT_EQ(Run(Towers.HandleBeforeTurnEffects()), 2);
    EXPECT_EQ(Run(Enemies.HandleAfterTurnEffects()), 3);
    EXPECT_EQ(Steps.Text, "tb+0 tb-2 ea+2 fa+2 ea-3 fa-5");
}

TEST_F(UnitsControllerTest, AnEmptyBoardEndsEveryStepAtOnce) {
    // Nothing steps the world here, so each task has to be complete by the time the call returns.
    EXPECT_TRUE(Towers.HandleBeforeTurnEffects().IsCompleted());
    EXPECT_TRUE(Towers.HandleTowerAttacks().IsCompleted());
    EXPECT_TRUE(Enemies.HandleBeforeTurnEffects().IsCompleted());
    EXPECT_TRUE(Enemies.HandleEnemyMovement().IsCompleted());
    EXPECT_TRUE(Enemies.HandleAfterTurnEffects().IsCompleted());
    EXPECT_TRUE(Towers.HandleAfterTurnEffects().IsCompleted());
    EXPECT_TRUE(Towers.HandleTowerMovement().IsCompleted());
    EXPECT_EQ(Log.Entries().size(), 0u);
}

}  // namespace
