/*
 * Checks how units on the board take damage, die, attack, move and are swept away, using units
 * placed in a BoardWorld whose frames the tests step by hand. Damage and death run as coroutine
 * tasks: the part before the first wait runs inside the call, the rest as frames are stepped, and
 * many checks sit between the two. Deaths counts the death events and World.Sounds keeps the order
 * of the sounds. The later tests cover handlers found on a unit's node, the unit templates, gate
 * blockers and the board sweeps.
 */
#include "Engine/Camera/BoxCollider.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Mechanics/BoardTestWorld.h"
#include "Mechanics/GridObjects/EnemyGateBlocker.h"
#include "Mechanics/GridObjects/FlashHitEffect.h"
#include "Mechanics/GridObjects/GridObjectVFXController.h"
#include "Mechanics/GridObjects/PowerDisplay.h"
#include "Mechanics/GridObjects/UnitTemplates.h"
#include "Mechanics/UnitActions/IAttackHandler.h"
#include "Mechanics/UnitActions/IMovementHandler.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace Mechanics;
using BoardTests::BoardWorld;
using BoardTests::DeathLog;
using Infrastructure::SoundId;

namespace {

class GridObjectTest : public ::testing::Test {
protected:
    // Steps until the task ends; false when it did not within the frames.
    template <class T>
    bool Finish(const Engine::Task<T>& task, int frames = 200) {
        // The frame limit makes a task that never ends fail the check instead of hanging the run.
        return World.Runtime.StepUntil([&] { return task.IsCompleted(); }, frames, BoardWorld::Dt);
    }
    // Reads the number from the display, not from the unit, so a label that was not refreshed
    // shows up; the unit must carry a PowerDisplay on its own node.
    static std::string LabelOf(const GridObjectBase& unit) {
        return std::to_string(unit.Node().GetComponent<PowerDisplay>()->ShownPower());
    }

    BoardWorld World;
    DeathLog Deaths;
};

TEST_F(GridObjectTest, DamageIsCappedByPowerAndPowerIsTheNumberShown) {
    struct Case {
        int Power, Hit, Applied, Left;
        bool Dies;
    };
    // The damage applied is the smaller of hit and power: 8 against 5 applies 5 and leaves 0. A
    // hit of 0 is allowed and does nothing.
    const Case cases[] = {{5, 8, 5, 0, true}, {5, 3, 3, 2, false}, {5, 5, 5, 0, true}, {1, 0, 0, 1, false}};
    for (const Case& c : cases) {
        Enemy& enemy = World.PutEnemy(5, 1, c.Power);
        EXPECT_EQ(LabelOf(enemy), std::to_string(c.Power));
        const int deathsBefore = Deaths.Count();
        Engine::Task<int> hit = enemy.TakeDamage(c.Hit);
        // The power drops before the first wait, so a caller sees it at once.
        EXPECT_EQ(enemy.Power(), c.Left);
        EXPECT_EQ(LabelOf(enemy), std::to_string(c.Left));
        EXPECT_EQ(enemy.StartPower(), c.Power);
        ASSERT_TRUE(Finish(hit)) << c.Power << " hit by " << c.Hit;
        EXPECT_EQ(hit.Result(), c.Applied);
        EXPECT_EQ(Deaths.Count() - deathsBefore, c.Dies ? 1 : 0);
        // A unit that died has freed the cell itself; a survivor is taken out by hand so the next
        // case can use (5, 1).
        if (!c.Dies) {
            World.Cell(5, 1).ClearOccupant();
            Engine::Destroy(enemy.Node());
        }
        World.Runtime.Step(BoardWorld::Dt);
    }
}

TEST_F(GridObjectTest, NegativeDamageIsRefusedWithAWarning) {
    Enemy& enemy = World.PutEnemy(3, 0, 4);
    Engine::LogCapture log;
    Engine::Task<int> hit = enemy.TakeDamage(-6);
    ASSERT_TRUE(Finish(hit));
    EXPECT_EQ(hit.Result(), 0);
    // Taken as it stands, -6 would have raised the power to 10.
    EXPECT_EQ(enemy.Power(), 4);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Ignored negative damage -6"));
}

TEST_F(GridObjectTest, DeathFreesTheCellThenRaisesTheEventThenWaitsForTheDeathAnimation) {
    Enemy& enemy = World.PutEnemy(4, 2, 3);
    // Tells later whether the unit still exists, which the plain reference cannot.
    const Engine::Ref<Enemy> ref(enemy);
    bool cellWasEmpty = false;
    bool stillRegistered = false;
    // Runs inside the death event and notes what an observer finds there: the cell is already
    // empty, while the registry still lists the dying unit.
    Deaths.Also = [&](GridObjectBase& unit) {
        cellWasEmpty = World.Cell(4, 2).IsEmpty();
        const std::vector<Engine::Ref<Enemy>>* enemies = nullptr;
        World.Get<Infrastructure::GridObjectRegistry>().TryGetTypedList<Enemy>(enemies);
        stillRegistered = enemies && enemies->size() == 1 && (*enemies)[0].Get() == &unit;
    };
    World.Sounds.Played.clear();
    Engine::Task<int> hit = enemy.TakeDamage(10);
    EXPECT_EQ(Deaths.Count(), 0) << "the hit flashes first";
    ASSERT_TRUE(World.Runtime.StepUntil([&] { return Deaths.Count() == 1; }, 30, BoardWorld::Dt));
    EXPECT_TRUE(cellWasEmpty) << "a death observer may place a unit in the freed cell at once";
    EXPECT_TRUE(stillRegistered);
    EXPECT_EQ(World.Sounds.Played, (std::vector<SoundId>{SoundId::Empty, SoundId::WoodCrush}));  // hit, then death
    EXPECT_EQ(enemy.Cell(), nullptr);
    // Without a cell TryGetIndex returns false but still fills in the last index, so the place of
    // a death can be looked up afterwards.
    glm::ivec2 index;
    EXPECT_FALSE(enemy.TryGetIndex(index));
    EXPECT_EQ(index, glm::ivec2(4, 2));

    // The death animation plays before the unit goes.
    World.Runtime.StepFrames(5, BoardWorld::Dt);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(hit.IsCompleted());
    EXPECT_TRUE(enemy.UnitAnimator->GetCurrentStateInfo().IsTag("Unit_Die"));
    ASSERT_TRUE(Finish(hit, 60));
    EXPECT_FALSE(ref);
    EXPECT_EQ(Deaths.Count(), 1);
    World.Runtime.Step(BoardWorld::Dt);
    const std::vector<Engine::Ref<Enemy>>* enemies = nullptr;
    ASSERT_TRUE(World.Get<Infrastructure::GridObjectRegistry>().TryGetTypedList<Enemy>(enemies));
    EXPECT_TRUE(enemies->empty());
}

TEST_F(GridObjectTest, AUnitDiesOnceHoweverOftenItIsHit) {
    Enemy& enemy = World.PutEnemy(6, 3, 2);
    // Takes all 2 power and waits for its flash, with the death still to come.
    Engine::Task<int> first = enemy.TakeDamage(2);
    Engine::Task<int> second = enemy.TakeDamage(5);  // a beam and a booster in the same frame
    // Overtakes the first hit: the event is raised inside this call, and the first hit must not
    // raise it again when its flash ends. The second hit found a power of 0 and so applied 0.
    Engine::Task<> direct = enemy.Die();
    EXPECT_EQ(Deaths.Count(), 1);
    ASSERT_TRUE(Finish(first));
    ASSERT_TRUE(Finish(second));
    EXPECT_EQ(second.Result(), 0);
    EXPECT_EQ(Deaths.Count(), 1);

    // Clearing the board while a unit is still dying pays nothing twice.
    Enemy& other = World.PutEnemy(2, 0, 3);
    Engine::Task<int> lethal = other.TakeDamage(3);
    World.Cell(2, 0).PreserveCell(other);  // it still sits in the cell the sweep walks
    Engine::Task<> sweep = World.Get<GridDestroyer>().DestroyAllEnemies();
    ASSERT_TRUE(Finish(sweep));
    // One death from the first part and one here, though this unit was reached by both the lethal
    // blow and the sweep.
    EXPECT_EQ(Deaths.Count(), 2);
}

TEST_F(GridObjectTest, AUnitTakenOffTheBoardNeitherTakesDamageNorDies) {
    Tower& tower = World.PutTower(0, 0, 8);
    // The object can still be used until the frame is stepped, so the calls below come before the
    // Step; a destroyed unit has to refuse them by itself.
    Engine::Destroy(tower.Node());  // a merge took it away this frame
    Engine::Task<int> hit = tower.TakeDamage(8);
    EXPECT_TRUE(hit.IsCompleted());
    EXPECT_EQ(hit.Result(), 0);
    Engine::Task<> die = tower.Die();
    EXPECT_EQ(Deaths.Count(), 0);
    World.Runtime.Step(BoardWorld::Dt);
}

// Notes how many sounds had been played when the destroy effect began. Zero there, with the death
// sound in the list afterwards, proves that the effect came first.
class RecordingVfx : public GridObjectVFXController {
public:
    BoardTests::FakeSoundService* Sounds = nullptr;
    // Starts at a value other than the expected 0, so an effect that never plays fails the test.
    std::size_t SoundsAtDestroy = 99;
    int Placements = 0;
    void PlayPlacementVFX() override { ++Placements; }
    void PlayDestroyVFX() override { SoundsAtDestroy = Sounds->Played.size(); }
};

TEST_F(GridObjectTest, ATowerPlaysItsDestroyEffectBeforeTheDeathSound) {
    Tower& tower = World.PutTower(1, 4, 2);
    auto& vfx = tower.Node().AddComponent<RecordingVfx>();
    vfx.Sounds = &World.Sounds;
    tower.VfxController = Engine::Ref<GridObjectVFXController>(vfx);
    World.Sounds.Played.clear();
    Engine::Task<> death = tower.Die();
    EXPECT_EQ(vfx.SoundsAtDestroy, 0u);
    EXPECT_EQ(World.Sounds.Played, std::vector<SoundId>{SoundId::WoodCrush});
    EXPECT_EQ(Deaths.Count(), 1);
    Engine::Task<> again = tower.Die();
    EXPECT_EQ(Deaths.Count(), 1);
    EXPECT_TRUE(Finish(death));
}

TEST_F(GridObjectTest, WithoutARunningAnimatorDeathEndsAtOnce) {
    Enemy& enemy = World.PutEnemy(7, 1, 1);
    const Engine::Ref<Enemy> ref(enemy);
    enemy.UnitAnimator->SetEnabled(false);  // an animator that cannot advance would hold the death forever
    Engine::Task<> death = enemy.Die();
    // No frame has been stepped: the whole death, removal included, ran inside the call.
    EXPECT_TRUE(death.IsCompleted());
    EXPECT_FALSE(ref);
}

// Parts found on the unit's node: attacks and moves go through them when they are there.
class FakeAttack : public Engine::Component, public IAttackHandler {
public:
    bool Ready = false;
    int Runs = 0;
    bool ReadyToAttack() override { return Ready; }
    // Counts the run before its first wait, so the caller sees it at once, and waits two frames to
    // differ from the single frame of a unit that is not ready.
    Engine::Task<> ExecuteAttack() override {
        ++Runs;
        co_await Engine::NextFrame();
        co_await Engine::NextFrame();
    }
    void SetAttacksPerNextTurn(int) override {}
};

class FakeMovement : public Engine::Component, public IMovementHandler {
public:
    bool Allowed = true;
    int Steps = 0;
    int MoveDistance() const override { return 1; }
    Engine::Task<bool> Execute() override {
        ++Steps;
        co_await Engine::NextFrame();
        co_return true;
    }
    bool CanMove() override { return Allowed; }
    void FreezeForNextTurn() override { Allowed = false; }
};

TEST_F(GridObjectTest, AttackAndMoveUseTheUnitsOwnHandlersOrJustWaitAFrame) {
    Engine::Prefab enemyPrefab;
    ASSERT_TRUE(World.EnemyProvider->TryGetPrefab(EnemyType::Basic, enemyPrefab));
    // The handlers go onto the root first, so they are in place when the enemy's own parts are
    // built. The prefab is captured by copy because the registered builder runs later, from
    // Instantiate.
    auto prefab = World.Runtime.Prefabs().Register("Test/ArmedEnemy", [enemyPrefab](Engine::SceneNode& root) {
        root.AddComponent<FakeAttack>();
        root.AddComponent<FakeMovement>();
        enemyPrefab->Build(root);
    });
    auto* armed = World.Get<Infrastructure::DIFactory>().Instantiate<Enemy>(*prefab, &World.Cell(6, 0).Node());
    ASSERT_NE(armed, nullptr);
    auto* attack = armed->Node().GetComponent<FakeAttack>();
    auto* movement = armed->Node().GetComponent<FakeMovement>();

    Engine::Task<> idle = armed->Attack();
    EXPECT_FALSE(idle.IsCompleted()) << "not ready: one frame's wait";
    World.Runtime.Step(BoardWorld::Dt);
    EXPECT_TRUE(idle.IsCompleted());
    EXPECT_EQ(attack->Runs, 0);

    attack->Ready = true;
    Engine::Task<> run = armed->Attack();
    EXPECT_EQ(attack->Runs, 1);
    // After this frame the run is at the second of its two waits; an idle attack would already be
    // over.
    World.Runtime.Step(BoardWorld::Dt);
    EXPECT_FALSE(run.IsCompleted()) << "the attack run is awaited";
    EXPECT_TRUE(Finish(run, 3));

    Engine::Task<> step = armed->Move();
    EXPECT_TRUE(Finish(step, 3));
    EXPECT_EQ(movement->Steps, 1);
    movement->FreezeForNextTurn();
    Engine::Task<> frozen = armed->Move();
    // A frozen unit's move still ends, without Execute being called, so a turn that awaits it goes
    // on.
    EXPECT_TRUE(Finish(frozen, 3));
    EXPECT_EQ(movement->Steps, 1);

    Tower& plain = World.PutTower(0, 2, 1);
    Engine::Task<> nothing = plain.Attack();
    Engine::Task<> still = plain.Move();
    EXPECT_FALSE(nothing.IsCompleted());
    World.Runtime.Step(BoardWorld::Dt);
    EXPECT_TRUE(nothing.IsCompleted());
    EXPECT_TRUE(still.IsCompleted());
}

TEST_F(GridObjectTest, EveryTowerPowerAndEnemyTypeHasADrawnTemplateWithItsAnimator) {
    // Tower powers double from 1, so these are the powers a chain of merges can reach.
    for (int power = 1; power <= HighestTowerPower; power *= 2) {
        Engine::Prefab prefab;
        ASSERT_TRUE(World.TowerProvider->TryGetPrefab(power, prefab)) << power;
        EXPECT_EQ(prefab->Path, fmt::format("Units/Tower_{0}", power));
    }
    for (const auto& entry : EnemyTypeNames.Entries()) {
        Engine::Prefab prefab;
        ASSERT_TRUE(World.EnemyProvider->TryGetPrefab(entry.Value, prefab)) << entry.Name;
        auto* enemy = World.Get<Infrastructure::DIFactory>().Instantiate<Enemy>(*prefab, &World.Cell(8, 0).Node());
        ASSERT_NE(enemy, nullptr) << entry.Name;
        enemy->Init(EnemyInitializationData(37, entry.Value));
        EXPECT_EQ(enemy->Type(), entry.Value);
        // Holds in both directions: the gate blocker type yields the special class, and no other
        // type does.
        EXPECT_EQ(dynamic_cast<EnemyGateBlocker*>(enemy) != nullptr, entry.Value == EnemyType::GateBlocker) << entry.Name;
        EXPECT_EQ(LabelOf(*enemy), "37");
        EXPECT_EQ(enemy->Node().GetComponent<Engine::BoxCollider>(), nullptr) << "units must not catch the pointer rays";
        ASSERT_TRUE(enemy->UnitAnimator) << entry.Name;
        // A trigger takes effect on the next frame, hence the Step before each look at the state;
        // the states bear the names of their triggers.
        for (const char* trigger : {"Attack", "Move", "Idle"}) {
            enemy->UnitAnimator->SetTrigger(trigger);
            World.Runtime.Step(BoardWorld::Dt);
            EXPECT_EQ(enemy->UnitAnimator->GetCurrentStateInfo().Name, trigger) << entry.Name;
        }
        Engine::Destroy(enemy->Node());
    }
    Tower& tower = World.PutTower(0, 0, 512);
    EXPECT_EQ(LabelOf(tower), "512");
    ASSERT_TRUE(tower.UnitAnimator);
    tower.UnitAnimator->SetTrigger("Die");
    World.Runtime.Step(BoardWorld::Dt);
    EXPECT_TRUE(tower.UnitAnimator->GetCurrentStateInfo().IsTag("Unit_Die"));
    tower.UnitAnimator->SetTrigger("Idle");
    World.Runtime.Step(BoardWorld::Dt);
    EXPECT_TRUE(tower.UnitAnimator->GetCurrentStateInfo().IsTag("Unit_Die")) << "nothing brings a dying unit back";
}

// Gate blockers listen to the end of each enemy phase.
TEST_F(GridObjectTest, AGateBlockerOpensOnceAUnitStandsBehindItAfterAnEnemyPhase) {
    auto& gate = static_cast<EnemyGateBlocker&>(World.PutEnemy(5, 2, 6, EnemyType::GateBlocker));
    // The columns run from 0 to 8, so no cell lies behind this one.
    auto& lastColumn = static_cast<EnemyGateBlocker&>(World.PutEnemy(8, 1, 6, EnemyType::GateBlocker));
    World.Runtime.Step(BoardWorld::Dt);
    EXPECT_FALSE(gate.IsTargetable());
    EXPECT_FALSE(lastColumn.IsTargetable());

    World.TurnEvents.Finished.Raise();
    EXPECT_FALSE(gate.IsGateActivated()) << "nothing behind it yet";

    // The cell behind the gate at (5, 2) is (6, 2), one column further.
    World.PutEnemy(6, 2, 1);
    EXPECT_FALSE(gate.IsTargetable()) << "only the end of a phase opens it";
    World.TurnEvents.Finished.Raise();
    EXPECT_TRUE(gate.IsGateActivated());
    EXPECT_TRUE(gate.IsTargetable());
    World.Runtime.Step(BoardWorld::Dt);
    EXPECT_EQ(gate.UnitAnimator->GetCurrentStateInfo().Name, "Attack");

    World.TurnEvents.Finished.Raise();
    EXPECT_FALSE(lastColumn.IsTargetable()) << "nothing can stand behind the last column";

    // A gate blocker that is gone stops listening.
    const std::size_t listeners = World.TurnEvents.Finished.Count();
    Engine::Destroy(lastColumn.Node());
    World.Runtime.Step(BoardWorld::Dt);
    EXPECT_EQ(World.TurnEvents.Finished.Count(), listeners - 1);
    World.TurnEvents.Finished.Raise();
}

TEST_F(GridObjectTest, ClearingTheBoardKillsRowByRowAndPaysForEachUnit) {
    // Without their hit flashes, units die on the hit itself.
    for (GridObjectBase* unit :
         {static_cast<GridObjectBase*>(&World.PutTower(0, 0, 4)), static_cast<GridObjectBase*>(&World.PutEnemy(5, 2, 3)),
          static_cast<GridObjectBase*>(&World.PutEnemy(7, 4, 9))}) {
        Engine::Destroy(*unit->Node().GetComponent<FlashHitEffect>());
    }
    const long long start = World.Runtime.GetTime().FrameCount();
    Engine::Task<> sweep = World.Get<GridDestroyer>().DestroyEverything();
    EXPECT_EQ(Deaths.Count(), 1) << "row 0 is hit at once";
    World.Runtime.StepFrames(2, BoardWorld::Dt);
    EXPECT_EQ(Deaths.Count(), 2) << "row 2 after two frames";
    ASSERT_TRUE(Finish(sweep));
    EXPECT_EQ(Deaths.Count(), 3);
    EXPECT_EQ(Deaths.Powers, (std::vector<int>{4, 3, 9}));
    // Each row takes a frame, empty ones included: row 0 falls in the call, row 2 after two
    // frames, and all five rows need at least 5.
    EXPECT_GE(World.Runtime.GetTime().FrameCount() - start, 5);
    World.Runtime.Step(BoardWorld::Dt);
    EXPECT_EQ(World.Board(9, 5), ". . . . . . . . . | . . . . . . . . . | . . . . . . . . . | . . . . . . . . . | . . . . . . . . .");
}

TEST_F(GridObjectTest, ClearingEnemiesLeavesTowersStanding) {
    // Shares row 1 with an enemy, so the sweep has to pick by kind of unit and not clear the whole
    // row.
    World.PutTower(1, 1, 16);
    World.PutEnemy(3, 1, 2);
    World.PutEnemy(4, 3, 2);
    Engine::Task<> sweep = World.Get<GridDestroyer>().DestroyAllEnemies();
    ASSERT_TRUE(Finish(sweep));
    World.Runtime.Step(BoardWorld::Dt);
    EXPECT_EQ(Deaths.Count(), 2);
    // Covers rows 0 and 1 only; the enemy in row 3 is accounted for by the two deaths.
    EXPECT_EQ(World.Board(5, 2), ". . . . . | . 16 . . .");
    Engine::Task<> towers = World.Get<GridDestroyer>().DestroyAllTowers();
    ASSERT_TRUE(Finish(towers));
    EXPECT_EQ(Deaths.Powers.back(), 16);
}

}  // namespace
