/*
 * Checks the arithmetic that turns a round number into an enemy count, a unit power and the growth
 * hint. A curve of keyframes and a round give a rate, and that rate is then rounded and held
 * between zero and the number of rows. Power grows from a rule's default power and multiplier, and
 * the hint compares the strongest power of a round with that of the round before. The tests share
 * no state: each builds its own table or rules, and those expecting a warning open a log capture
 * first.
 */
#include "Infrastructure/LevelsService/SpawnFormulas.h"

#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Infrastructure;

namespace {

struct CurveCase {
    const char* Name;
    std::vector<SpawnRateKeyframeDTO> Points;
    float Round;
    float Rate;
    int MaxEnemies;  // on a board of five rows
};
// Printed by name, so test listings show no raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.Name; }

// Outside the curve the end rates hold, and between two points the rate is linear: round 4 on {1,
// 1} to {10, 3} gives 1 + 3/9 x 2 = 1.67, so 2 enemies. Where two points share round 3, the pair
// that ends there is met first and gives 2, not 5. Unsorted points end on the last one listed, so
// round 7 reads 1.
const CurveCase CurveCases[] = {
    {"before the first point", {{1, 1}, {10, 3}}, 0.0f, 1.0f, 1},
    {"on the first point", {{1, 1}, {10, 3}}, 1.0f, 1.0f, 1},
    {"between two points", {{1, 1}, {10, 3}}, 4.0f, 1.0f + (3.0f / 9.0f) * 2.0f, 2},
    {"on the last point", {{1, 1}, {10, 3}}, 10.0f, 3.0f, 3},
    {"after the last point", {{1, 1}, {10, 3}}, 25.0f, 3.0f, 3},
    {"up to a later first point", {{5, 2}, {8, 6}}, 3.0f, 2.0f, 2},
    {"a third of the way", {{5, 2}, {8, 6}}, 6.0f, 2.0f + (1.0f / 3.0f) * 4.0f, 3},
    {"two thirds of the way", {{5, 2}, {8, 6}}, 7.0f, 2.0f + (2.0f / 3.0f) * 4.0f, 5},
    {"no points", {}, 4.0f, 0.0f, 0},
    {"the first pair holding the round wins", {{1, 1}, {3, 2}, {3, 5}, {6, 5}}, 3.0f, 2.0f, 2},
    {"past a step", {{1, 1}, {3, 2}, {3, 5}, {6, 5}}, 4.0f, 5.0f, 5},
    {"unsorted points still give a value", {{5, 2}, {1, 1}}, 7.0f, 1.0f, 1},
    {"more than the rows", {{1, 9}}, 2.0f, 9.0f, 5},
    {"a falling curve below zero", {{1, 0}, {2, -4}}, 2.0f, -4.0f, 0},
};

class SpawnCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(SpawnCurveTest, EvaluatesAndRoundsToAnEnemyCount) {
    const auto& c = GetParam();
    const float rate = SpawnFormulas::EvaluateSpawnRate(c.Points, c.Round);
    EXPECT_NEAR(rate, c.Rate, 1e-5f);
    // The computed rate is passed on, not the expected one, so the two steps are checked as a
    // chain.
    EXPECT_EQ(SpawnFormulas::MaxEnemiesForRate(rate, 5), c.MaxEnemies);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpawnCurveTest, ::testing::ValuesIn(CurveCases), [](const auto& info) {
    std::string name = info.param.Name;
    for (char& ch : name) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must
        // stay unique after the replacement. The cast is needed because isalnum is undefined for a
        // negative char.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

TEST(SpawnRateCountTest, HalvesGoToTheEvenNeighbourAndTheCountStaysOnTheBoard) {
    struct Case {
        float Rate;
        int Rows;
        int Expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Halves round to even, so 2.5 gives 2 and 3.5 gives 4. Huge and infinite rates must be
    // limited before they become an int, since casting a float outside the int range is undefined.
    // With no rows even a rate of 2 gives 0.
    const Case cases[] = {{2.5f, 5, 2}, {3.5f, 5, 4},    {-2.5f, 5, 0}, {0.5f, 5, 0}, {1.5f, 5, 2},
                          {4.6f, 3, 3}, {1.0e30f, 5, 5}, {inf, 5, 5},   {-inf, 5, 0}, {2.0f, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(SpawnFormulas::MaxEnemiesForRate(c.Rate, c.Rows), c.Expected) << c.Rate;
}

TEST(SpawnRateCountTest, ANaNRateSpawnsNothingAndIsLogged) {
    Engine::LogCapture log;
    EXPECT_EQ(SpawnFormulas::MaxEnemiesForRate(std::numeric_limits<float>::quiet_NaN(), 5), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "not a number"));
}

EnemySpawnRule Rule(int defaultPower, float growth) {
    EnemySpawnRule rule;
    rule.DefaultPower = defaultPower;
    rule.PowerGrowthMultiplier = growth;
    return rule;
}

TEST(EnemyPowerTest, GrowsWithTheRound) {
    struct Case {
        int Round;
        EnemySpawnRule Rule;
        int Power;
    };
    const Case cases[] = {
        {7, EnemySpawnRule{}, 8},                             // 1 x 7 + 1
        {1, EnemySpawnRule{}, 2},  {0, EnemySpawnRule{}, 2},  // round 0 counts as round 1
        {-4, EnemySpawnRule{}, 2}, {3, Rule(3, 0.5f), 8},     // 1.5 x 3 + 3 = 7.5, to the even 8
        {1, Rule(3, 0.5f), 4},                                // 1.5 + 3 = 4.5, to the even 4
        {10, Rule(4, 0.35f), 18},                             // 1.4 x 10 + 4
        {50, Rule(2, 0.0f), 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpawnFormulas::UnitPowerForRound(c.Round, c.Rule), c.Power)
            << "round " << c.Round << " power " << c.Rule.DefaultPower << " growth " << c.Rule.PowerGrowthMultiplier;
    }
}

TEST(EnemyPowerTest, ResultsOutsideTheIntRangeAreHeldBeforeTheCast) {
    const float inf = std::numeric_limits<float>::infinity();
    // The product is near 1e15, far past what an int can hold.
    EXPECT_EQ(SpawnFormulas::UnitPowerForRound(999, Rule(1000000, 1.0e6f)), INT_MAX);
    EXPECT_EQ(SpawnFormulas::UnitPowerForRound(2, Rule(1, inf)), INT_MAX);
    EXPECT_EQ(SpawnFormulas::UnitPowerForRound(3, Rule(1, -5.0f)), 1);  // -14 is no power
    // INT_MAX has no exact float; the nearest is 2147483648, one too many for an int, so in float
    // arithmetic even zero growth needs the upper limit.
    EXPECT_EQ(SpawnFormulas::UnitPowerForRound(3, Rule(INT_MAX, 0.0f)), INT_MAX);
}

TEST(EnemyPowerTest, ANaNPowerFallsBackToTheRulesPowerAndIsLogged) {
    Engine::LogCapture log;
    EXPECT_EQ(SpawnFormulas::UnitPowerForRound(3, Rule(6, std::numeric_limits<float>::quiet_NaN())), 6);
    // The fallback obeys the lower limit of 1 too, so a default power of 0 still gives 1.
    EXPECT_EQ(SpawnFormulas::UnitPowerForRound(3, Rule(0, std::numeric_limits<float>::quiet_NaN())), 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "not a number"));
}

}  // namespace

namespace {

// The round popup's "Enemies grow stronger" is shown only for a round whose strongest possible
// enemy is stronger than the round before's.
TEST(EnemyGrowthHintTest, OnlyForARoundThatBringsStrongerEnemies) {
    using Infrastructure::EnemySpawnRule;
    using Infrastructure::SpawnFormulas;
    Infrastructure::LevelConfigData steady;
    steady.SpawnRules.push_back(EnemySpawnRule{});
    steady.SpawnRules.back().PowerGrowthMultiplier = 0.0f;
    Infrastructure::LevelConfigData growing;
    growing.SpawnRules.push_back(EnemySpawnRule{});  // 1 x 1 x round + 1
    // Starts as a copy of the steady level, so a flat power of 1 is there in every round. The
    // added rule lifts the strongest power from 1 to 4 at round 3; round 4 compares 4 with 4 and
    // shows no growth.
    Infrastructure::LevelConfigData tankFromRound3 = steady;
    tankFromRound3.SpawnRules.push_back(EnemySpawnRule::FromString("Tank"));
    tankFromRound3.SpawnRules.back().MinRound = 3;
    tankFromRound3.SpawnRules.back().DefaultPower = 4;
    tankFromRound3.SpawnRules.back().PowerGrowthMultiplier = 0.0f;

    for (int round : {1, 2, 3, 7}) EXPECT_FALSE(SpawnFormulas::EnemiesGrowStronger(steady, round)) << round;
    EXPECT_FALSE(SpawnFormulas::EnemiesGrowStronger(growing, 1)) << "the first round is no growth";
    EXPECT_TRUE(SpawnFormulas::EnemiesGrowStronger(growing, 2));
    EXPECT_FALSE(SpawnFormulas::EnemiesGrowStronger(tankFromRound3, 2));
    EXPECT_TRUE(SpawnFormulas::EnemiesGrowStronger(tankFromRound3, 3));
    EXPECT_FALSE(SpawnFormulas::EnemiesGrowStronger(tankFromRound3, 4));
    EXPECT_FALSE(SpawnFormulas::EnemiesGrowStronger(Infrastructure::LevelConfigData{}, 2)) << "no rules, no enemies";
}

}  // namespace
