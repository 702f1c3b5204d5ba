// Twenty rounds of a level with every enemy kind, the enemy phase's steps driven here in their
// order (the gameplay states are not composed in this world), the player placing a tower each
// turn and boosters hanging freeze and double fire now and then.
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/EnemySpawnService/IRoundEnemySpawner.h"
#include "Mechanics/UnitActions/ActionsWorld.h"
#include "Mechanics/UnitsControl/IEnemiesController.h"
#include "Mechanics/UnitsControl/ITowersController.h"

#include <gtest/gtest.h>

#include <set>

using namespace Mechanics;
using ActionTests::ActionsWorld;

namespace {

class TwentyRounds : public ::testing::Test {
protected:
    TwentyRounds() {
        auto level = std::make_shared<Infrastructure::LevelConfigData>();
        level->LevelId = "every kind";
        level->SpawnRatePoints = {{1, 2}, {20, 5}};
        for (const auto& entry : EnemyTypeNames.Entries()) {
            Infrastructure::EnemySpawnRule rule;
            rule.EnemyType = entry.Value;
            rule.MinRound = 1;
            rule.DefaultPower = entry.Value == EnemyType::Tank ? 4 : 1;
            rule.PowerGrowthMultiplier = 0.5f;
            rule.MinSpawnDistance = 4;
            rule.MaxSpawnDistance = 7;
            level->SpawnRules.push_back(rule);
        }
        World.Get<Infrastructure::IActiveLevelTracker>().TrackLevel(level);
        Engine::Random::Seed(20261227);
    }

    // One enemy phase, its steps in the order the gameplay loop runs them.
    Engine::Task<> EnemyPhase(int round) {
        auto& towers = World.Get<ITowersController>();
        auto& enemies = World.Get<IEnemiesController>();
        co_await Engine::Delay(0.2, Engine::TimeKind::Scaled);
        co_await towers.HandleBeforeTurnEffects();
        co_await towers.HandleTowerAttacks();
        co_await enemies.HandleBeforeTurnEffects();
        co_await enemies.HandleEnemyMovement();
        co_await World.Get<Infrastructure::IRoundEnemySpawner>().SpawnEnemiesForRoundAsync(round);
        co_await enemies.HandleAfterTurnEffects();
        co_await towers.HandleAfterTurnEffects();
        World.TurnEvents.Finished.Raise();
    }

    // A stand-in player: a tower on a free cell of the player's columns, and the boosters'
    // effects from time to time; enemies that reached column 0 are cleared as a revive would.
    void PlayerPhase(int turn) {
        for (int y = 0; y < World.Field().Rows(); ++y) {
            if (Enemy* enemy = dynamic_cast<Enemy*>(World.Cell(0, y).Occupant())) enemy->TakeDamage(enemy->Power()).Forget();
        }
        const int x = Engine::Random::Range(0, 2);
        const int y = Engine::Random::Range(0, World.Field().Rows());
        if (World.Cell(x, y).IsEmpty()) World.PutTower(x, y, 1 << Engine::Random::Range(0, 8));
        for (int row = 0; row < World.Field().Rows(); ++row) {
            for (int column = 0; column < World.Field().Columns(); ++column) {
                GridObjectBase* unit = World.Cell(column, row).Occupant();
                if (!unit || unit->Cell() != &World.Cell(column, row)) continue;
                if (turn % 7 == 3 && dynamic_cast<Enemy*>(unit)) unit->HangEffect(EffectType::Freeze);
                if (turn % 5 == 2 && dynamic_cast<Tower*>(unit)) unit->HangEffect(EffectType::DoubleFire);
            }
        }
    }

    // Every unit standing on the board is its cell's occupant, and every occupant stands there.
    void ExpectBoardConsistent(int turn) {
        const std::vector<Engine::Ref<GridObjectBase>>* units = nullptr;
        if (World.Registry().TryGetTypedList<GridObjectBase>(units)) {
            for (const auto& ref : *units) {
                glm::ivec2 index;
                if (!ref || !ref->TryGetIndex(index)) continue;
                EXPECT_EQ(World.Cell(index.x, index.y).Occupant(), ref.Get()) << "turn " << turn << ": a unit was overwritten";
            }
        }
        for (int y = 0; y < World.Field().Rows(); ++y) {
            for (int x = 0; x < World.Field().Columns(); ++x) {
                if (GridObjectBase* unit = World.Cell(x, y).Occupant()) {
                    EXPECT_EQ(unit->Cell(), &World.Cell(x, y)) << "turn " << turn << ": a reservation outlived its phase";
                }
            }
        }
    }

    ActionsWorld World;
};

TEST_F(TwentyRounds, EveryEnemyKindPlaysWithoutAnErrorLine) {
    auto& turns = World.Get<Infrastructure::TurnsAccountant>();
    Engine::Time::SetTimeScale(3.0f);  // the game-speed switch
    Engine::LogCapture log;
    std::set<EnemyType> seen;
    int turn = 0;
    turns.AddRound(1);
    while (turns.CurrentRound() <= 20 && turn < 200) {
        ++turn;
        PlayerPhase(turn);
        Engine::Task<> phase = EnemyPhase(turns.CurrentRound());
        ASSERT_TRUE(World.Runtime.StepUntil([&] { return phase.IsCompleted(); }, 3000, 1.0 / 30.0)) << "turn " << turn << " hung";
        ASSERT_FALSE(phase.IsFaulted()) << "turn " << turn;
        World.Runtime.StepFrames(3, 1.0 / 30.0);
        ExpectBoardConsistent(turn);
        const std::vector<Engine::Ref<Enemy>>* enemies = nullptr;
        if (World.Registry().TryGetTypedList<Enemy>(enemies))
            for (const auto& enemy : *enemies)
                if (enemy) seen.insert(enemy->Type());
        turns.AddTurn(1);
    }
    Engine::Time::SetTimeScale(1.0f);

    EXPECT_EQ(turn, 200);
    EXPECT_EQ(seen.size(), EnemyTypeNames.Entries().size()) << "every kind took part";
    for (const auto& entry : log.Entries())
        if (entry.Level == Engine::LogLevel::Error) ADD_FAILURE() << entry.Text;
}

}  // namespace
