// A level with every enemy kind played for twenty rounds through the real gameplay loop: the turn
// states, the unit controllers, the spawners and the counters, with the player acting by taps and
// drags each turn and the boosters' effects hung now and then.
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Runtime/Time.h"
#include "Infrastructure/Registries/GridObjectRegistry.h"
#include "Infrastructure/StateMachines/GameplayMachine/LevelWorld.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/Tower.h"

#include <gtest/gtest.h>

#include <set>

using namespace Mechanics;
using LevelTests::LevelWorld;

namespace {

std::shared_ptr<Infrastructure::LevelConfigData> EveryKindLevel() {
    auto level = std::make_shared<Infrastructure::LevelConfigData>();
    level->LevelId = "Every kind";
    level->SpawnRatePoints = {{1, 2}, {20, 4}};
    for (const auto& entry : EnemyTypeNames.Entries()) {
        Infrastructure::EnemySpawnRule rule;
        rule.EnemyType = entry.Value;
        rule.DefaultPower = 1;
        rule.PowerGrowthMultiplier = 0.5f;
        rule.MinSpawnDistance = 4;
        rule.MaxSpawnDistance = 7;
        level->SpawnRules.push_back(rule);
    }
    // Neither won nor lost: the level plays on for as long as the test wants.
    level->VictoryConditions.emplace();
    level->DefeatConditions.emplace();
    level->Limits = {{Infrastructure::LevelLimitType::ReviveAttempts, 2}};
    return level;
}

class LevelRun : public ::testing::Test {
protected:
    ~LevelRun() override { Engine::Time::SetTimeScale(1.0f); }

    // Enemies that reached column 0 would have ended the level: they are cleared, as continuing
    // after a defeat clears them.
    void ClearEnemiesAtThePlayersEdge() {
        for (int y = 0; y < World.Field().Rows(); ++y)
            if (auto* enemy = dynamic_cast<Enemy*>(World.Cell(0, y).Occupant())) enemy->TakeDamage(enemy->Power()).Forget();
        World.Step(2);
    }

    // The player's one action: a tower on a free cell of the player's columns, else a merge of two
    // equal towers, else a swap of two towers.
    void Act() {
        std::vector<glm::ivec2> towers;
        for (int y = 0; y < World.Field().Rows(); ++y) {
            for (int x = 0; x < 2; ++x) {
                if (World.Cell(x, y).IsEmpty()) return World.Tap(x, y);
                if (dynamic_cast<Tower*>(World.Cell(x, y).Occupant())) towers.push_back({x, y});
            }
        }
        for (std::size_t a = 0; a < towers.size(); ++a)
            for (std::size_t b = a + 1; b < towers.size(); ++b)
                if (World.Cell(towers[a].x, towers[a].y).Occupant()->Power() == World.Cell(towers[b].x, towers[b].y).Occupant()->Power())
                    return World.Drag(towers[a], towers[b]);
        ASSERT_GE(towers.size(), 2u) << "no action left on " << World.Board();
        World.Drag(towers[0], towers[1]);
    }

    // What the freeze and double-fire boosters do, now and then.
    void HangEffects(int turn) {
        for (int y = 0; y < World.Field().Rows(); ++y) {
            for (int x = 0; x < World.Field().Columns(); ++x) {
                GridObjectBase* unit = World.Cell(x, y).Occupant();
                if (turn % 60 == 7 && dynamic_cast<Enemy*>(unit)) unit->HangEffect(EffectType::Freeze);
                if (turn % 70 == 12 && dynamic_cast<Tower*>(unit)) unit->HangEffect(EffectType::DoubleFire);
            }
        }
    }

    void ExpectBoardConsistent(int turn) {
        const std::vector<Engine::Ref<GridObjectBase>>* units = nullptr;
        if (!World.Get<Infrastructure::GridObjectRegistry>().TryGetTypedList<GridObjectBase>(units)) return;
        for (const auto& ref : *units) {
            glm::ivec2 index;
            if (!ref || !ref->TryGetIndex(index)) continue;
            EXPECT_EQ(World.Cell(index.x, index.y).Occupant(), ref.Get()) << "turn " << turn << ": a unit was overwritten";
        }
    }

    LevelWorld World;
};

TEST_F(LevelRun, TwentyRoundsWithEveryEnemyKindWithoutAnErrorLine) {
    Engine::LogCapture log;
    // A fixed draw sequence: some unseeded runs fill the player's columns so that this scripted
    // player has no move left, which says nothing about the game.
    Engine::Random::Seed(20261227);
    World.Speed.Chosen = 3;  // the game-speed switch at its fastest
    World.StartLevel(EveryKindLevel());
    std::set<EnemyType> seen;
    int turns = 0;
    while (turns < 200) {
        ASSERT_TRUE(World.WaitForPlayerPhase()) << "turn " << turns + 1 << " never came: " << World.Board();
        ExpectBoardConsistent(turns);
        const std::vector<Engine::Ref<Enemy>>* enemies = nullptr;
        if (World.Get<Infrastructure::GridObjectRegistry>().TryGetTypedList<Enemy>(enemies))
            for (const auto& enemy : *enemies)
                if (enemy) seen.insert(enemy->Type());
        ClearEnemiesAtThePlayersEdge();
        HangEffects(turns);
        Act();
        ++turns;
        ASSERT_TRUE(World.StepUntil([&] { return World.InEnemyPhase(); }, 300)) << "turn " << turns << ": " << World.Board();
    }
    ASSERT_TRUE(World.WaitForPlayerPhase());
    EXPECT_EQ(World.Turns().CurrentRound(), 21) << "the turn after the 200th opens round 21";
    EXPECT_EQ(seen.size(), EnemyTypeNames.Entries().size()) << "every kind took part";
    for (const auto& entry : log.Entries())
        if (entry.Level == Engine::LogLevel::Error) ADD_FAILURE() << entry.Text;
}

}  // namespace
