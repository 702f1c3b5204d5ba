/*
 * Hangs turn effects on units of a test world and checks, phase by phase, that the HUD counter,
 * the unit's behaviour and the effect's look agree. A test places a unit, hangs Freeze or
 * DoubleFire and lets the animations play, then runs the before-turn step and, where it matters,
 * the unit's move or attack. That order is needed: the before-turn step counts the effect down and
 * settles what the following action will do. Later tests cover death in mid-effect, missing
 * effects and an animator without the awaited state.
 */
#include "Engine/Core/Log.h"
#include "Engine/UI/RectTransform.h"
#include "Infrastructure/UI/TurnsViews/LayoutTurnsView.h"
#include "Mechanics/UnitActions/ActionsWorld.h"
#include "Mechanics/UnitActions/Attacks/AttackActionHandler.h"
#include "Mechanics/UnitEffects/DoubleFireTurnEffect.h"
#include "Mechanics/UnitEffects/FreezeTurnEffect.h"
#include "Mechanics/UnitEffects/UnitTurnEffectsController.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Mechanics;
using ActionTests::ActionsWorld;
using Infrastructure::SoundId;

namespace {

// Kept apart from 0, which would mean a counter is on the HUD with no cell lit.
constexpr int NoCounter = -1;

class TurnEffectTimeline : public ::testing::Test {
protected:
    // The counters shown on the HUD.
    std::vector<Infrastructure::LayoutTurnsView*> Counters() {
        return World.Hud->TurnEffectsParentOnCanvas->Node().GetComponentsInChildren<Infrastructure::LayoutTurnsView>(false);
    }
    // Phases left as the one counter on the HUD shows them; NoCounter when none is shown.
    int CounterReading() {
        const auto counters = Counters();
        // Leaving here keeps front() from being called on an empty list. The size check below does
        // not stop the reading: with two counters it records a failure and the first one is read.
        if (counters.empty()) return NoCounter;
        EXPECT_EQ(counters.size(), 1u);
        int on = 0;
        // A lit cell stands for one phase left, so three active cells that are on read as 3;
        // hidden or unlit cells add nothing.
        for (const auto& cell : counters.front()->children)
            if (cell && cell->Node().ActiveInHierarchy() && cell->IsOn()) ++on;
        return on;
    }
    // A player phase: the effect is hung and its animations play (a restart plays two).
    void Hang(GridObjectBase& unit, EffectType type) {
        unit.HangEffect(type);
        World.Runtime.StepSeconds(1.0, ActionsWorld::Dt);
    }
    // The unit's before-turn step, as the enemy phase runs it.
    void BeforeTurn(GridObjectBase& unit) {
        Engine::Task<> step = unit.Node().GetComponent<UnitTurnEffectsController>()->OnBeforeTurn();
        // A failed ASSERT_TRUE leaves this helper alone; the calling test still goes on.
        ASSERT_TRUE(World.Finish(step));
    }

    ActionsWorld World;
};

TEST_F(TurnEffectTimeline, FreezeHoldsAnEnemyForThreePhasesAndCountsDown) {
    Enemy& enemy = World.PutEnemy(6, 2, 5);
    auto* freeze = enemy.Node().GetComponentInChildren<FreezeTurnEffect>(true);
    ASSERT_NE(freeze, nullptr);
    const auto* look = freeze->Node().GetComponentInChildren<Engine::ShapeRenderer>(true);
    ASSERT_NE(look, nullptr);
    World.Runtime.Step(ActionsWorld::Dt);
    EXPECT_FALSE(look->Enabled()) << "no ice before the freeze";

    Hang(enemy, EffectType::Freeze);
    EXPECT_TRUE(freeze->IsActive());
    EXPECT_TRUE(look->Enabled()) << "a frozen unit looks frozen";
    EXPECT_EQ(CounterReading(), 3);

    struct Phase {
        int Column;  // after the movement step
        int Counter;
    };
    // From 3, the before-turn steps give 2, then 1, then no counter. In that third phase the enemy
    // still stays in column 6, and it reaches column 5 in the fourth: the counter shows the phases
    // left after the current one.
    const Phase phases[] = {{6, 2}, {6, 1}, {6, NoCounter}, {5, NoCounter}};
    for (const Phase& expected : phases) {
        BeforeTurn(enemy);
        Engine::Task<> move = enemy.Move();
        ASSERT_TRUE(World.Finish(move));
        glm::ivec2 index;
        ASSERT_TRUE(enemy.TryGetIndex(index));
        EXPECT_EQ(index.x, expected.Column);
        EXPECT_EQ(CounterReading(), expected.Counter);
    }
    World.Runtime.StepSeconds(0.5, ActionsWorld::Dt);
    EXPECT_FALSE(freeze->IsActive());
    EXPECT_FALSE(look->Enabled()) << "the ice has gone";
    EXPECT_EQ(freeze->BoundHandler(), nullptr);
}

TEST_F(TurnEffectTimeline, HangingAgainRestartsTheCount) {
    Enemy& enemy = World.PutEnemy(6, 1, 5);
    Hang(enemy, EffectType::Freeze);
    BeforeTurn(enemy);
    BeforeTurn(enemy);
    // Two steps took 3 down to 1. Hanging again must give 3, not 1 + 3 = 4.
    EXPECT_EQ(CounterReading(), 1);
    Hang(enemy, EffectType::Freeze);
    EXPECT_EQ(CounterReading(), 3);
    EXPECT_EQ(Counters().size(), 1u) << "the old counter went back to the pool";
    auto* freeze = enemy.Node().GetComponentInChildren<FreezeTurnEffect>(true);
    EXPECT_EQ(freeze->CurrentTurns(), 3);
}

TEST_F(TurnEffectTimeline, AFrozenEnemyThatDiesTakesItsCounterAlong) {
    Enemy& enemy = World.PutEnemy(4, 3, 2);
    Hang(enemy, EffectType::Freeze);
    ASSERT_EQ(CounterReading(), 3);
    // Measured while the counter is in use, so its return adds one. The check after Settle would
    // read idle + 2 if a later cleanup gave it back again.
    const std::size_t idle = World.PlainPool->IdleCount(World.Actions.TurnsView);
    Engine::Task<int> kill = enemy.TakeDamage(2);
    ASSERT_TRUE(World.Finish(kill));
    EXPECT_EQ(CounterReading(), NoCounter);
    EXPECT_EQ(World.PlainPool->IdleCount(World.Actions.TurnsView), idle + 1);
    World.Settle();
    EXPECT_EQ(World.PlainPool->IdleCount(World.Actions.TurnsView), idle + 1) << "returned once";
}

TEST_F(TurnEffectTimeline, DoubleFireGivesTwoAttacksInThreePhases) {
    Tower& tower = World.PutTower(0, 2, 4);
    World.PutEnemy(6, 2, 100);
    Hang(tower, EffectType::DoubleFire);
    EXPECT_EQ(CounterReading(), 3);

    // The before-turn step readies two shots for the attack after it in the first three phases;
    // the fourth fires once. As with the freeze, the counter is already gone in the third phase,
    // which still has its effect.
    const int shotsPerPhase[] = {2, 2, 2, 1};
    const int counterAfter[] = {2, 1, NoCounter, NoCounter};
    for (int phase = 0; phase < 4; ++phase) {
        BeforeTurn(tower);
        World.Sounds.Played.clear();
        Engine::Task<> attack = tower.Attack();
        ASSERT_TRUE(World.Finish(attack));
        EXPECT_EQ(std::count(World.Sounds.Played.begin(), World.Sounds.Played.end(), SoundId::BowAttack), shotsPerPhase[phase])
            << "phase " << phase + 1;
        EXPECT_EQ(CounterReading(), counterAfter[phase]) << "phase " << phase + 1;
    }
    // The 2 + 2 + 2 + 1 = 7 shots of power 4 take 28 off 100 and leave 72, so the damage confirms
    // what the sounds counted.
    EXPECT_EQ(World.Cell(6, 2).Occupant()->Power(), 100 - 4 * 7);
}

TEST_F(TurnEffectTimeline, DoubleFireOnAnEmptyRowStillRunsDown) {
    Tower& tower = World.PutTower(1, 4, 2);
    Hang(tower, EffectType::DoubleFire);
    auto* effect = tower.Node().GetComponentInChildren<DoubleFireTurnEffect>(true);
    // No enemy was put in row 4, so the count has to come down through the before-turn step and
    // not through shots fired.
    for (int phase = 0; phase < 3; ++phase) {
        BeforeTurn(tower);
        Engine::Task<> attack = tower.Attack();
        ASSERT_TRUE(World.Finish(attack));
    }
    EXPECT_FALSE(effect->IsActive());
    EXPECT_EQ(CounterReading(), NoCounter);
    // What the last phase set stays with the handler: the tower made no run to use it.
    EXPECT_EQ(tower.Node().GetComponent<AttackActionHandler>()->AttacksPerNextTurn(), 2);
}

TEST_F(TurnEffectTimeline, AfterTurnPlaysOnlyWhileActive) {
    Enemy& enemy = World.PutEnemy(5, 0, 3);
    auto* controller = enemy.Node().GetComponent<UnitTurnEffectsController>();
    auto* freeze = enemy.Node().GetComponentInChildren<FreezeTurnEffect>(true);
    Engine::Task<> idle = controller->OnAfterTurn();
    // Read before a frame is stepped: with no active effect the task must complete inside the
    // call.
    EXPECT_TRUE(idle.IsCompleted()) << "nothing to play while inactive";
    Hang(enemy, EffectType::Freeze);
    Engine::Task<> active = controller->OnAfterTurn();
    World.Runtime.Step(ActionsWorld::Dt);
    World.Runtime.Step(ActionsWorld::Dt);
    EXPECT_TRUE(freeze->EffectAnimator->GetCurrentStateInfo().IsTag("OnAfterTurn"));
    ASSERT_TRUE(World.Finish(active));
    EXPECT_EQ(freeze->CurrentTurns(), 3) << "only the before-turn step counts down";
}

TEST_F(TurnEffectTimeline, HangingAnEffectTheUnitLacksDoesNothing) {
    Enemy& enemy = World.PutEnemy(5, 0, 3);
    Hang(enemy, EffectType::DoubleFire);
    EXPECT_EQ(CounterReading(), NoCounter);
    EXPECT_FALSE(enemy.Node().GetComponentInChildren<FreezeTurnEffect>(true)->IsActive());
}

TEST_F(TurnEffectTimeline, AContainerWithoutItsEffectIsReportedAndSkipped) {
    Enemy& enemy = World.PutEnemy(5, 0, 3);
    auto* controller = enemy.Node().GetComponent<UnitTurnEffectsController>();
    // This container holds an empty reference beside the enemy's own effects. The three calls must
    // still complete, and the before-turn step passes it over without an error, hence 2 errors and
    // not 3.
    controller->Effects.push_back({Engine::Ref<TurnEffectBase>(), EffectType::DoubleFire});
    Engine::LogCapture log;
    Engine::Task<> after = controller->OnAfterTurn();
    Engine::Task<> before = controller->OnBeforeTurn();
    Engine::Task<> clear = controller->ClearEffects();
    ASSERT_TRUE(World.Finish(after));
    ASSERT_TRUE(World.Finish(before));
    ASSERT_TRUE(World.Finish(clear));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2) << "ClearEffects and OnAfterTurn report it";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "TurnEffect of EffectContainer is missing!"));
}

}  // namespace

namespace {

TEST_F(TurnEffectTimeline, DyingWhileTheFreezeSettlesShowsNoCounter) {
    Enemy& enemy = World.PutEnemy(4, 3, 2);
    const std::size_t idle = World.PlainPool->IdleCount(World.Actions.TurnsView);
    enemy.HangEffect(EffectType::Freeze);
    // Three frames leave the hang unfinished when the killing blow lands. The HUD is then read in
    // each of 120 frames, since a late counter could appear and vanish between sparser checks.
    World.Runtime.StepFrames(3, ActionsWorld::Dt);
    Engine::Task<int> kill = enemy.TakeDamage(2);
    for (int frame = 0; frame < 120; ++frame) {
        EXPECT_EQ(CounterReading(), NoCounter) << "frame " << frame;
        World.Runtime.Step(ActionsWorld::Dt);
    }
    EXPECT_TRUE(kill.IsCompleted());
    EXPECT_EQ(World.PlainPool->IdleCount(World.Actions.TurnsView), idle);
}

TEST_F(TurnEffectTimeline, AnAnimationThatNeverReachesItsStateDoesNotHoldThePhase) {
    Enemy& enemy = World.PutEnemy(6, 2, 5);
    auto* freeze = enemy.Node().GetComponentInChildren<FreezeTurnEffect>(true);
    Engine::AnimatorController broken;
    broken.Name = "broken";
    // Idle is the controller's one state, so the wait for a state tagged Activate cannot be met
    // and has to give up by itself.
    broken.States = {{"Idle", "", 1.0f, true}};
    freeze->EffectAnimator->SetController(broken);
    World.Runtime.Step(ActionsWorld::Dt);

    Engine::LogCapture log;
    // Called on the controller directly because its task is needed to show that hanging ends.
    Engine::Task<> hang = enemy.Node().GetComponent<UnitTurnEffectsController>()->HangEffect(EffectType::Freeze, enemy);
    ASSERT_TRUE(World.Finish(hang, 60 * 12));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "has no state tagged Activate; going on"));
    EXPECT_TRUE(freeze->IsActive());
    EXPECT_EQ(CounterReading(), 3);
}

}  // namespace
