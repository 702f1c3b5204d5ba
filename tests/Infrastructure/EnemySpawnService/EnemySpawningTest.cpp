/*
 * Follows enemy spawning from the numbers to the board: the spawn rate of a round, the power of a
 * unit, the weighted draw of a rule, and then whole passes of RoundEnemySpawner over a test board.
 * A pass takes the tracked level, turns its rate into a limit on enemies, goes through the rows
 * and has EnemySpawner place one enemy a frame. A level has to be tracked first, or nothing
 * spawns, and frames have to be stepped until the task is done. Random draws are seeded or
 * scripted, and the fixtures clear the script afterwards.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Scene/Scene.h"
#include "Infrastructure/EnemySpawnService/EnemySpawnHelper.h"
#include "Infrastructure/EnemySpawnService/EnemySpawner.h"
#include "Infrastructure/EnemySpawnService/RoundEnemySpawner.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/LevelsService/ActiveLevelTracker.h"
#include "Infrastructure/LevelsService/SpawnFormulas.h"
#include "Infrastructure/Registries/GridObjectRegistry.h"
#include "Mechanics/BoardTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Infrastructure;
using Mechanics::EnemyType;

namespace {

LevelConfigData LevelWithPoints(std::vector<SpawnRateKeyframeDTO> points) {
    LevelConfigData level;
    level.LevelId = "Test";
    level.SpawnRatePoints = std::move(points);
    return level;
}

// Sets the fields most tests vary; the others keep their code defaults, including spawn distances
// that lead to column 6 of the board.
EnemySpawnRule Rule(EnemyType type, int minRound = 1, float weight = 1.0f) {
    EnemySpawnRule rule;
    rule.EnemyType = type;
    rule.MinRound = minRound;
    rule.SpawnWeight = weight;
    return rule;
}

TEST(SpawnRateCurveTest, FollowsThePointsInListOrder) {
    struct Case {
        std::vector<SpawnRateKeyframeDTO> Points;
        float Round;
        float Rate;
        int Enemies;  // after rounding, on five rows
    };
    const std::vector<SpawnRateKeyframeDTO> rising{{1, 1}, {10, 3}};
    const std::vector<SpawnRateKeyframeDTO> steep{{5, 2}, {8, 6}};
    // Between two points the rate is a straight line, outside them it stays at the nearest end.
    // For the rising list, round 4 gives 1 + 2 * (4 - 1) / (10 - 1) = 1.67, rounded to 2 enemies.
    // No points give 0, and of two points on the same round the first listed counts.
    const Case cases[] = {
        {rising, 0, 1.0f, 1},
        {rising, 1, 1.0f, 1},
        {rising, 4, 1.0f + 2.0f / 3.0f, 2},
        {rising, 10, 3.0f, 3},
        {rising, 25, 3.0f, 3},
        {steep, 3, 2.0f, 2},
        {steep, 5, 2.0f, 2},
        {steep, 6, 2.0f + 4.0f / 3.0f, 3},
        {steep, 7, 2.0f + 8.0f / 3.0f, 5},
        {{}, 4, 0.0f, 0},
        {{{3, 4}, {3, 9}}, 3, 4.0f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("round " + std::to_string(c.Round));
        const LevelConfigData level = LevelWithPoints(c.Points);
        const float rate = RoundEnemySpawner::EvaluateSpawnRate(level, c.Round);
        EXPECT_NEAR(rate, c.Rate, 1e-5f);
        EXPECT_EQ(SpawnFormulas::MaxEnemiesForRate(rate, 5), c.Enemies);
    }
}

TEST(SpawnedEnemyPowerTest, GrowsWithTheRoundFromTheRulesBasePower) {
    struct Case {
        int DefaultPower;
        float Growth;
        int Round;
        int Power;
    };
    // The numbers follow base * (1 + growth * round), rounded half to even: 3 * (1 + 0.5 * 3) =
    // 7.5 becomes 8. Round 0 counts as round 1, so 1 * (1 + 1 * 1) = 2 for both.
    const Case cases[] = {
        {3, 0.5f, 3, 8},  // 7.5 rounds to the even 8
        {3, 0.5f, 1, 4},  // 4.5 rounds to the even 4
        {1, 1.0f, 7, 8}, {1, 1.0f, 0, 2}, {1, 1.0f, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("round " + std::to_string(c.Round));
        EnemySpawnRule rule;
        rule.DefaultPower = c.DefaultPower;
        rule.PowerGrowthMultiplier = c.Growth;
        EXPECT_EQ(EnemySpawnHelper::GetUnitPowerForCurrentRound(c.Round, rule), c.Power);
    }
}

class SpawnRuleDrawTest : public ::testing::Test {
protected:
    // Done in the destructor, so a scripted draw cannot leak into the next test even when an
    // ASSERT ends this one early.
    ~SpawnRuleDrawTest() override { Engine::Random::ClearScript(); }
    LevelConfigData Level;
};

TEST_F(SpawnRuleDrawTest, WeightsSplitTheDrawInListOrder) {
    Level.SpawnRules = {Rule(EnemyType::Basic, 1, 1.0f), Rule(EnemyType::Tank, 1, 3.0f)};
    struct Case {
        double Unit;  // x = Unit * 4
        EnemyType Expected;
    };
    // Basic covers 0 to 1 of the total weight 4 and Tank the rest. The bound belongs to the
    // earlier rule: 0.25 * 4 = 1 is still Basic, 0.2501 * 4 = 1.0004 is Tank.
    const Case cases[] = {{0.0, EnemyType::Basic}, {0.25, EnemyType::Basic}, {0.2501, EnemyType::Tank}, {1.0, EnemyType::Tank}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Unit);
        Engine::Random::ScriptUnits({c.Unit});
        const EnemySpawnRule* rule = RoundEnemySpawner::GetRandomSpawnRuleForRound(Level, 1);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->EnemyType, c.Expected);
    }
}

TEST_F(SpawnRuleDrawTest, OnlyRulesOfTheRoundTakePart) {
    // Rounds 3 and 4 are both included, 2 and 5 are not. A round without a rule gives nullptr,
    // which callers have to check.
    EnemySpawnRule late = Rule(EnemyType::Fast, 3);
    late.MaxRound = 4;
    Level.SpawnRules = {late};
    EXPECT_EQ(RoundEnemySpawner::GetRandomSpawnRuleForRound(Level, 2), nullptr);
    EXPECT_NE(RoundEnemySpawner::GetRandomSpawnRuleForRound(Level, 3), nullptr);
    EXPECT_NE(RoundEnemySpawner::GetRandomSpawnRuleForRound(Level, 4), nullptr);
    EXPECT_EQ(RoundEnemySpawner::GetRandomSpawnRuleForRound(Level, 5), nullptr);
    // Code defaults never allow round 0.
    Level.SpawnRules = {EnemySpawnRule{}};
    EXPECT_EQ(RoundEnemySpawner::GetRandomSpawnRuleForRound(Level, 0), nullptr);
}

TEST_F(SpawnRuleDrawTest, ZeroWeightsPickTheFirstAllowedRule) {
    // The weights add up to 0, so there is nothing to draw by; list order decides, and a level
    // with such rules can still spawn.
    Level.SpawnRules = {Rule(EnemyType::Medium, 1, 0.0f), Rule(EnemyType::Tank, 1, 0.0f)};
    const EnemySpawnRule* rule = RoundEnemySpawner::GetRandomSpawnRuleForRound(Level, 1);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->EnemyType, EnemyType::Medium);
}

TEST_F(SpawnRuleDrawTest, BrokenWeightsAreLoggedAndStillGiveARule) {
    Engine::LogCapture log;
    // NaN spoils any sum it enters, and the negative weight further down gives a total below zero.
    // The round has allowed rules in both cases, so the draw must still return one and not
    // nullptr.
    Level.SpawnRules = {Rule(EnemyType::Medium, 1, std::numeric_limits<float>::quiet_NaN()), Rule(EnemyType::Tank, 1, 1.0f)};
    EXPECT_NE(RoundEnemySpawner::GetRandomSpawnRuleForRound(Level, 1), nullptr);
    Level.SpawnRules = {Rule(EnemyType::Medium, 1, -2.0f)};
    EXPECT_NE(RoundEnemySpawner::GetRandomSpawnRuleForRound(Level, 1), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[RoundEnemySpawner] Spawn weights of level"));
}

// The spawn pass on the default board (9 columns, 5 rows).
class SpawnPassTest : public ::testing::Test {
protected:
    SpawnPassTest() {
        Engine::Random::Seed(7);
        Spawner.Construct(World.Get<DIFactory>());
        // Pass works with the field, the tracker and the spawner of this fixture, so they are
        // declared above it and outlive it.
        Pass.Construct(World.Field(), Tracker, *World.EnemyProvider, Spawner);
    }
    ~SpawnPassTest() override { Engine::Random::ClearScript(); }

    void Track(LevelConfigData level) { Tracker.TrackLevel(std::make_shared<const LevelConfigData>(std::move(level))); }
    // A level whose rate is `enemies` in every round, with the given rules.
    void TrackConstant(int enemies, std::vector<EnemySpawnRule> rules) {
        // One point is enough: rounds past the last point keep its value, so the rate is the same
        // from round 0 on.
        LevelConfigData level = LevelWithPoints({{0, enemies}});
        level.SpawnRules = std::move(rules);
        Track(std::move(level));
    }

    // Runs a pass to its end and gives the frames it took.
    int RunPass(int round) {
        // The pass starts inside the call, so a pass that does not wait is already complete and
        // gives 0 frames.
        Engine::Task<> pass = Pass.SpawnEnemiesForRoundAsync(round);
        int frames = 0;
        // The limit of 100 lets a pass that does not end fail the check below instead of hanging
        // the run.
        while (!pass.IsCompleted() && frames < 100) {
            World.Runtime.Step(BoardTests::BoardWorld::Dt);
            ++frames;
        }
        EXPECT_TRUE(pass.IsCompleted());
        return frames;
    }

    std::vector<Mechanics::Enemy*> Enemies() {
        std::vector<Mechanics::Enemy*> found;
        for (const auto& cell : World.Field().Cells())
            if (cell)
                if (auto* enemy = dynamic_cast<Mechanics::Enemy*>(cell->Occupant())) found.push_back(enemy);
        return found;
    }

    BoardTests::BoardWorld World;
    ActiveLevelTracker Tracker;
    EnemySpawner Spawner;
    RoundEnemySpawner Pass;
    Engine::LogCapture Log;
};

TEST_F(SpawnPassTest, TheRoundedRateCapsTheEnemiesAtOnePerRow) {
    struct Case {
        std::vector<SpawnRateKeyframeDTO> Points;
        int Round;
        std::size_t Expected;
    };
    const Case cases[] = {
        {{{0, 2}, {2, 3}}, 1, 2},  // 2.5 gives 2
        {{{0, 3}, {2, 4}}, 1, 4},  // 3.5 gives 4
        {{{0, 9}}, 1, 5},          // more than the rows: one in every row
        {{{0, -3}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        for (auto* enemy : Enemies()) Engine::Destroy(enemy->Node());
        World.Runtime.Step(BoardTests::BoardWorld::Dt);
        LevelConfigData level = LevelWithPoints(c.Points);
        level.SpawnRules = {Rule(EnemyType::Basic)};
        Track(std::move(level));
        RunPass(c.Round);
        const auto enemies = Enemies();
        EXPECT_EQ(enemies.size(), c.Expected);
        std::vector<int> rows;
        for (auto* enemy : enemies) rows.push_back(enemy->Cell()->Y());
        std::sort(rows.begin(), rows.end());
        // After sorting, equal rows are neighbours. unique() returns the end just when it had
        // nothing to drop, so each enemy then has its own row.
        EXPECT_EQ(std::unique(rows.begin(), rows.end()), rows.end()) << "two enemies in one row";
    }
}

TEST_F(SpawnPassTest, EachNewEnemyTakesAFrameAndStandsInColumnSixWithItsRoundsPower) {
    EnemySpawnRule rule = Rule(EnemyType::Tank);
    rule.DefaultPower = 3;
    rule.PowerGrowthMultiplier = 0.5f;
    TrackConstant(3, {rule});

    Engine::Task<> pass = Pass.SpawnEnemiesForRoundAsync(3);
    EXPECT_EQ(Enemies().size(), 1u);  // the first one inside the call
    World.Runtime.Step(BoardTests::BoardWorld::Dt);
    EXPECT_EQ(Enemies().size(), 2u);
    World.Runtime.Step(BoardTests::BoardWorld::Dt);
    EXPECT_EQ(Enemies().size(), 3u);
    EXPECT_FALSE(pass.IsCompleted());
    World.Runtime.Step(BoardTests::BoardWorld::Dt);
    EXPECT_TRUE(pass.IsCompleted());

    for (auto* enemy : Enemies()) {
        EXPECT_EQ(enemy->Cell()->X(), 6);
        EXPECT_EQ(enemy->Power(), 8);
        EXPECT_EQ(enemy->StartPower(), 8);
        EXPECT_EQ(enemy->Type(), EnemyType::Tank);
        // The unit must hang below the node of the very cell that holds it, at its origin; scene
        // position and board state would otherwise disagree.
        EXPECT_EQ(&enemy->Node().Parent()->GetComponent<Mechanics::GridCell>()->Node(), &enemy->Cell()->Node());
        EXPECT_EQ(enemy->Node().LocalPosition(), glm::vec3(0.0f));
    }
}

TEST_F(SpawnPassTest, SpawnDistancesPickTheColumnTheLargerBoundWins) {
    struct Case {
        int Min, Max;
        int Column;  // -1: no enemy
    };
    // A distance of 5 leads to column 6. In the pair 5 and 3 the minimum is above the maximum and
    // wins; swapping them to 3 and 5 would allow nearer columns too. 10 lies beyond the nine
    // columns 0 to 8, so no row gets an enemy.
    const Case cases[] = {{5, 5, 6}, {5, 3, 6}, {10, 12, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Min);
        for (auto* enemy : Enemies()) Engine::Destroy(enemy->Node());
        World.Runtime.Step(BoardTests::BoardWorld::Dt);
        EnemySpawnRule rule = Rule(EnemyType::Basic);
        rule.MinSpawnDistance = c.Min;
        rule.MaxSpawnDistance = c.Max;
        TrackConstant(5, {rule});
        RunPass(1);
        const auto enemies = Enemies();
        if (c.Column < 0) {
            EXPECT_TRUE(enemies.empty());
        } else {
            ASSERT_EQ(enemies.size(), 5u);
            for (auto* enemy : enemies) EXPECT_EQ(enemy->Cell()->X(), c.Column);
        }
    }
}

TEST_F(SpawnPassTest, AnOccupiedDrawLeavesTheRowEmptyWithoutASecondDraw) {
    // Row 4 alone has its column 6 free. The towers use up the draws of their rows, so one enemy
    // appears although the limit is five.
    for (int row = 0; row < 4; ++row) World.PutTower(6, row, 1);
    TrackConstant(5, {Rule(EnemyType::Basic)});
    RunPass(1);
    const auto enemies = Enemies();
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies.front()->Cell()->Y(), 4);
}

TEST_F(SpawnPassTest, RoundZeroWithDefaultRulesBringsNoEnemies) {
    TrackConstant(5, {EnemySpawnRule{}});
    EXPECT_EQ(RunPass(0), 0);
    EXPECT_TRUE(Enemies().empty());
}

TEST_F(SpawnPassTest, AMissingTemplateIsWarnedForEachRowThatDrewIt) {
    auto& emptyProvider = World.Runtime.ActiveScene().CreateNode("NoTemplates").AddComponent<EnemyPrefabProvider>();
    RoundEnemySpawner pass;
    pass.Construct(World.Field(), Tracker, emptyProvider, Spawner);
    TrackConstant(2, {Rule(EnemyType::Helicopter)});
    Engine::Task<> task = pass.SpawnEnemiesForRoundAsync(1);
    EXPECT_TRUE(task.IsCompleted());
    int warnings = 0;
    for (const auto& entry : Log.Entries())
        warnings += entry.Text == "[RoundEnemySpawner] Prefab of type Helicopter couldn't be found!" ? 1 : 0;
    // The limit is 2, but a row that fails does not count against it: the pass goes on and tries
    // all five rows, warning in each.
    EXPECT_EQ(warnings, 5);
    EXPECT_TRUE(Enemies().empty());
}

TEST_F(SpawnPassTest, WithoutAnActiveLevelNothingSpawnsAndItIsLogged) {
    Engine::Task<> task = Pass.SpawnEnemiesForRoundAsync(3);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Warning, "[RoundEnemySpawner] No active level"));
}

TEST_F(SpawnPassTest, UnsortedPointsAreWarnedOncePerLevelAndReadAsListed) {
    LevelConfigData level = LevelWithPoints({{5, 1}, {2, 4}});
    level.SpawnRules = {Rule(EnemyType::Basic)};
    Track(level);
    // Two passes over one tracked level: the warning may come once, while each pass spawns its own
    // enemy.
    RunPass(1);
    RunPass(1);
    int warnings = 0;
    for (const auto& entry : Log.Entries()) warnings += entry.Text.find("are not in round order") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    // Round 1 is below the first point: its value, 1 enemy.
    EXPECT_EQ(Enemies().size(), 2u);
}

TEST_F(SpawnPassTest, ACancelledPassStopsBeforeItsNextEnemy) {
    TrackConstant(5, {Rule(EnemyType::Basic)});
    Engine::CancellationSource cancel;
    Engine::Task<> pass = Pass.SpawnEnemiesForRoundAsync(1, cancel.Token());
    // One enemy stands after the call and a second after this frame. Cancelling then ends the task
    // without a third, and those already placed stay.
    World.Runtime.Step(BoardTests::BoardWorld::Dt);
    cancel.Cancel();
    World.Runtime.StepFrames(5, BoardTests::BoardWorld::Dt);
    EXPECT_TRUE(pass.IsCompleted());
    EXPECT_EQ(Enemies().size(), 2u);
}

TEST(EnemySpawnerTest, ATemplateWithoutAUnitIsLoggedAndSpawnsNothing) {
    BoardTests::BoardWorld world;
    Engine::LogCapture log;
    EnemySpawner spawner;
    spawner.Construct(world.Get<DIFactory>());
    // A template whose builder adds nothing, so the node made from it has no unit component.
    // Spawn() must refuse it and leave the cell free.
    const Engine::PrefabDef empty{"Units/Nothing", [](Engine::SceneNode&) {}};
    EXPECT_EQ(spawner.Spawn(world.Cell(6, 0), Mechanics::EnemyInitializationData(2, EnemyType::Basic), empty), nullptr);
    EXPECT_TRUE(world.Cell(6, 0).IsEmpty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[EnemySpawner] Template Units/Nothing carries no unit"));
}

}  // namespace
