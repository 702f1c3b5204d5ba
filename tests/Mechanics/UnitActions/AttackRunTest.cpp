/*
 * Checks how one tower's attack unfolds over time: the pause before the shot, a single beam
 * serving several enemies, targets that vanish during the flight, and rows that offer no target.
 * Tests that fire put units in one row, step one frame, start Attack and step the runtime until
 * its task ends. They then read the result from the cells' occupants, the recorded sounds, the
 * death log and the pool's idle count. The target search is also called directly, because it tells
 * a missing list from an empty one.
 */
#include "Engine/Core/Log.h"
#include "Mechanics/ProjectileLogics/LaserBeam.h"
#include "Mechanics/UnitActions/ActionsWorld.h"
#include "Mechanics/UnitActions/Attacks/AttackActionHandler.h"
#include "Mechanics/UnitActions/Attacks/LaserAttackAction.h"
#include "Mechanics/UnitActions/Attacks/ProjectileAttackLauncher.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Mechanics;
using ActionTests::ActionsWorld;
using Infrastructure::SoundId;

namespace {

class AttackRun : public ::testing::Test {
protected:
    ActionsWorld World;
    // Declared after World, so it is created once the world stands and destroyed before it.
    BoardTests::DeathLog Deaths;
};

TEST_F(AttackRun, TriggersTheAnimationWaitsItsDelayThenShoots) {
    Tower& tower = World.PutTower(1, 0, 4);
    World.PutEnemy(5, 0, 9);
    auto& handler = *tower.Node().GetComponent<AttackActionHandler>();
    handler.DelayBeforeShot = 0.25f;
    World.Runtime.Step(ActionsWorld::Dt);
    // Placing units and the first frame may have played sounds; only those of the attack should
    // count below.
    World.Sounds.Played.clear();

    Engine::Task<> attack = tower.Attack();
    World.Runtime.Step(ActionsWorld::Dt);
    EXPECT_TRUE(tower.UnitAnimator->GetCurrentStateInfo().IsName("Attack"));
    EXPECT_TRUE(World.Sounds.Played.empty()) << "no shot before the delay";
    // With the frame before it this makes about 0.217 s, still short of the 0.25 s delay; the next
    // 0.1 s brings it to about 0.317 s, past it.
    World.Runtime.StepSeconds(0.2, ActionsWorld::Dt);
    EXPECT_TRUE(World.Sounds.Played.empty());
    World.Runtime.StepSeconds(0.1, ActionsWorld::Dt);
    EXPECT_EQ(std::count(World.Sounds.Played.begin(), World.Sounds.Played.end(), SoundId::BowAttack), 1);
    ASSERT_TRUE(World.Finish(attack));
    // The enemy starts with 9 and takes the tower's 4, which leaves 5.
    EXPECT_EQ(World.Cell(5, 0).Occupant()->Power(), 5);
}

TEST_F(AttackRun, LaserServesTargetsOneAfterAnotherWithOneBeam) {
    Tower& tower = World.PutTower(0, 3, 128);
    World.PutEnemy(2, 3, 10);
    World.PutEnemy(4, 3, 10);
    World.PutEnemy(7, 3, 10);
    World.Runtime.Step(ActionsWorld::Dt);
    // The baseline for the pool checks: at most one beam may be out during the attack, and the
    // same number must be idle afterwards.
    const std::size_t idle = World.InjectedPool->IdleCount(World.Actions.LaserBeam);

    // What happens, frame by frame: a beam reaching a column, an enemy losing power.
    std::vector<std::string> events;
    std::vector<int> lastPower{10, 10, 10};
    const int columns[] = {2, 4, 7};
    Engine::LogCapture log;
    Engine::Task<> attack = tower.Attack();
    // The frame limit turns an attack that hangs into a failed assertion after the loop. Sampling
    // comes before each step, so the last hit has to show while the task is still running.
    for (int frame = 0; frame < 400 && !attack.IsCompleted(); ++frame) {
        for (LaserBeam* beam : World.Runtime.ActiveScene().FindComponents<LaserBeam>()) {
            if (!beam->Line->Enabled()) continue;
            for (int column : columns) {
                const std::string reached = "beam " + std::to_string(column);
                // The beam counts as having reached a column once its end lies within 0.01 of the
                // cell's position. Each column is noted once, however many frames the beam rests
                // there.
                if (glm::distance(beam->Line->To, World.Cell(column, 3).Node().Position()) < 0.01f &&
                    std::find(events.begin(), events.end(), reached) == events.end())
                    events.push_back(reached);
            }
        }
        for (int i = 0; i < 3; ++i) {
            GridObjectBase* unit = World.Cell(columns[i], 3).Occupant();
            // An empty cell reads as power 0, so a kill is one change from 10 to 0, and the later
            // removal of the dead enemy adds no second hit.
            const int power = unit ? unit->Power() : 0;
            if (power != lastPower[static_cast<std::size_t>(i)]) events.push_back("hit " + std::to_string(columns[i]));
            lastPower[static_cast<std::size_t>(i)] = power;
        }
        // The subtraction is unsigned: more idle beams than at the start would wrap to a huge
        // number and fail this check too.
        EXPECT_LE(idle - World.InjectedPool->IdleCount(World.Actions.LaserBeam), 1u) << "one beam for the whole attack";
        World.Runtime.Step(ActionsWorld::Dt);
    }
    ASSERT_TRUE(attack.IsCompleted());
    // Beams are looked at before powers within a frame, so a beam that arrives and hurts in the
    // same frame still gives this order.
    EXPECT_EQ(events, (std::vector<std::string>{"beam 2", "hit 2", "beam 4", "hit 4", "beam 7", "hit 7"}));
    EXPECT_EQ(Deaths.Count(), 3);
    EXPECT_EQ(World.InjectedPool->IdleCount(World.Actions.LaserBeam), idle) << "the beam went back once";
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "already back in the pool"));
}

// The nearest enemy dies while the shot aimed at it is in the air (a booster, the board being
// cleared): the shot lands where it was, the rest of the row takes the damage as the rule says,
// and the attack ends normally.
TEST_F(AttackRun, ATargetThatDiesInFlightDoesNotBreakTheAttack) {
    struct Case {
        const char* Name;
        bool DestroyOutright;  // gone with its cell rather than killed
    };
    for (const Case c : {Case{"killed", false}, Case{"destroyed", true}}) {
        // Each case gets its own world and death log, so the units and deaths of the first cannot
        // leak into the second.
        ActionsWorld world;
        BoardTests::DeathLog deaths;
        Tower& tower = world.PutTower(0, 1, 8);
        Enemy& nearest = world.PutEnemy(3, 1, 3);
        world.PutEnemy(6, 1, 4);
        world.Runtime.Step(ActionsWorld::Dt);
        Engine::LogCapture log;
        Engine::Task<> attack = tower.Attack();
        // Twelve frames are 0.2 s: the shot must be on its way by then but not yet finished.
        world.Runtime.StepFrames(12, ActionsWorld::Dt);
        ASSERT_FALSE(attack.IsCompleted()) << c.Name << ": still in flight";
        if (c.DestroyOutright) {
            // The cell is emptied before the node is destroyed, so it does not go on holding a
            // unit that is gone.
            world.Cell(3, 1).ClearOccupant();
            Engine::Destroy(nearest.Node());
        } else {
            // The damage task is not awaited, so the enemy dies while the attack goes on.
            nearest.TakeDamage(900).Forget();
        }
        ASSERT_TRUE(world.Finish(attack)) << c.Name;
        EXPECT_FALSE(attack.IsFaulted()) << c.Name;
        world.Settle();
        // Whether or not the lost target's 3 points are still charged, 8 or 5 remain, enough for
        // this enemy's 4.
        EXPECT_EQ(world.Cell(6, 1).Occupant(), nullptr) << c.Name << ": the next enemy took the power";
        // Only a kill is logged as a death; the enemy destroyed outright leaves just the second
        // one to count.
        EXPECT_EQ(deaths.Count(), c.DestroyOutright ? 1 : 2) << c.Name;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << c.Name;
        EXPECT_EQ(tower.Power(), 8);
    }
}

TEST_F(AttackRun, TowerWithoutACellHasNoTargets) {
    Tower& tower = World.PutTower(0, 2, 4);
    World.PutEnemy(4, 2, 1);
    auto& handler = *tower.Node().GetComponent<AttackActionHandler>();
    EXPECT_TRUE(handler.ReadyToAttack());
    // The enemy is still in the row, so losing the cell is the only thing that can change the
    // answer.
    World.Cell(0, 2).ClearOccupant();
    EXPECT_FALSE(handler.FindTargetsInRow().has_value());
    EXPECT_FALSE(handler.ReadyToAttack());
}

TEST_F(AttackRun, NoTargetListBeforeAnyEnemyExisted) {
    Tower& tower = World.PutTower(0, 2, 4);
    auto& handler = *tower.Node().GetComponent<AttackActionHandler>();
    // No value means there is no enemy list at all, while an enemy in another row gives a list
    // with nothing in it. Callers have to handle both.
    EXPECT_FALSE(handler.FindTargetsInRow().has_value());
    World.PutEnemy(4, 1, 1);  // another row: a list, but empty
    ASSERT_TRUE(handler.FindTargetsInRow().has_value());
    EXPECT_TRUE(handler.FindTargetsInRow()->empty());
}

}  // namespace

namespace {

TEST_F(AttackRun, ABeamTemplateWithoutItsBeamStillDealsTheDamageInOrder) {
    Tower& tower = World.PutTower(0, 0, 128);
    World.PutEnemy(3, 0, 100);
    World.PutEnemy(5, 0, 50);
    auto* laser = tower.Node().GetComponent<LaserAttackAction>();
    ASSERT_NE(laser, nullptr);
    // The builder adds nothing to the node, so the attack gets an instance without a LaserBeam
    // component. The damage must not depend on the beam: 128 kills the 100 and leaves 28, which
    // takes the 50 down to 22.
    laser->LaserBeamPrefab = World.Runtime.Prefabs().Register("Test/BareBeam", [](Engine::SceneNode&) {});
    World.Runtime.Step(ActionsWorld::Dt);
    Engine::Task<> attack = tower.Attack();
    ASSERT_TRUE(World.Finish(attack));
    World.Settle();
    EXPECT_EQ(World.Cell(3, 0).Occupant(), nullptr);
    EXPECT_EQ(World.Cell(5, 0).Occupant()->Power(), 22);
}

}  // namespace
