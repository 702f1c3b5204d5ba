/*
 * Checks the level types in memory, without files or a loader: the defaults of a spawn rule,
 * limits as a map, lookup by index, and the editing side of LevelsConfig with its current index
 * and selected level. Lookups by index start at 0, while CurrentLevel reports a number starting at
 * 1. The selection is a pointer held apart from the index and the list, so the authoring tests
 * check after each step which of the three has moved.
 */
#include "Infrastructure/LevelsService/EnemySpawnRule.h"
#include "Infrastructure/LevelsService/LevelConfigData.h"
#include "Infrastructure/LevelsService/LevelsConfig.h"
#include "Infrastructure/LevelsService/LevelsDataProvider.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Infrastructure;
using Mechanics::EnemyType;

namespace {

// Only the identifier is set; the rest stays at the defaults, as lookup and selection don't depend
// on it.
LevelConfigPtr MakeLevel(std::string id) {
    auto level = std::make_shared<LevelConfigData>();
    level->LevelId = std::move(id);
    return level;
}

std::vector<LevelConfigPtr> ThreeLevels() { return {MakeLevel("One"), MakeLevel("Two"), MakeLevel("Three")}; }

TEST(EnemySpawnRuleTest, ANewRuleHoldsTheCodeDefaults) {
    const EnemySpawnRule rule;
    EXPECT_EQ(rule.EnemyType, EnemyType::Basic);
    EXPECT_EQ(rule.MinRound, 1);
    EXPECT_EQ(rule.MaxRound, 999);
    EXPECT_EQ(rule.DefaultPower, 1);
    EXPECT_EQ(rule.PowerGrowthMultiplier, 1.0f);
    EXPECT_EQ(rule.SpawnWeight, 1.0f);
    EXPECT_EQ(rule.MinSpawnDistance, 5);
    EXPECT_EQ(rule.MaxSpawnDistance, 5);
}

TEST(EnemySpawnRuleTest, FromStringParsesExactMemberNames) {
    // Names are matched exactly, case included. An unknown or empty name throws, so a caller has
    // to expect std::invalid_argument.
    const EnemySpawnRule rule = EnemySpawnRule::FromString("SpawnerCrate");
    EXPECT_EQ(rule.EnemyType, EnemyType::SpawnerCrate);
    EXPECT_EQ(rule.MaxRound, 999);
    EXPECT_EQ(rule.ToString(), "SpawnerCrate");
    EXPECT_EQ(EnemySpawnRule{}.ToString(), "Basic");
    EXPECT_THROW(EnemySpawnRule::FromString("spawnercrate"), std::invalid_argument);
    EXPECT_THROW(EnemySpawnRule::FromString(""), std::invalid_argument);
}

TEST(LevelConfigDataTest, LimitsAreKeyedByType) {
    LevelConfigData level;
    EXPECT_TRUE(level.SerializedLimitsForJson().empty());
    EXPECT_FALSE(level.VictoryConditions.has_value());
    EXPECT_FALSE(level.DefeatConditions.has_value());
    level.Limits = {{LevelLimitType::ReviveAttempts, 2}, {LevelLimitType::FreezeBooster, 999}};
    const std::map<LevelLimitType, int> expected{{LevelLimitType::ReviveAttempts, 2}, {LevelLimitType::FreezeBooster, 999}};
    EXPECT_EQ(level.SerializedLimitsForJson(), expected);
}

TEST(LevelsConfigTest, LooksLevelsUpByZeroBasedIndex) {
    const LevelsConfig config(ThreeLevels());
    EXPECT_EQ(config.TotalLevels(), 3);
    EXPECT_EQ(config.GetLevelByIndex(0)->LevelId, "One");
    EXPECT_EQ(config.GetLevelByIndex(2)->LevelId, "Three");
    // An index outside the list, on either side or in an empty list, gives a null pointer and no
    // exception.
    EXPECT_EQ(config.GetLevelByIndex(-1), nullptr);
    EXPECT_EQ(config.GetLevelByIndex(config.TotalLevels()), nullptr);
    EXPECT_EQ(LevelsConfig{}.GetLevelByIndex(0), nullptr);
}

TEST(LevelsConfigTest, TheProviderHandsOutTheCataloguesOwnObjects) {
    LevelsConfig config(ThreeLevels());
    LevelsDataProvider provider(config);
    // Comparing shared pointers compares the objects' addresses, so equal content in a copy would
    // not pass. The next check does the same for the list itself.
    EXPECT_EQ(provider.GetLevelByIndex(1), config.AllLevels()[1]);
    EXPECT_EQ(&provider.GetAllLevels(), &config.AllLevels());
    EXPECT_EQ(provider.GetLevelByIndex(3), nullptr);
}

TEST(LevelsConfigAuthoringTest, NextAndPreviousStopAtTheEnds) {
    LevelsConfig config(ThreeLevels());
    config.Previous();
    EXPECT_EQ(config.CurrentLevel(), 1);
    EXPECT_EQ(config.SelectedLevel()->LevelId, "One");
    // Three steps from level 1 go to 2, then 3, and the last one stays at 3.
    config.Next();
    config.Next();
    config.Next();
    EXPECT_EQ(config.CurrentLevel(), 3);
    EXPECT_EQ(config.SelectedLevel()->LevelId, "Three");

    LevelsConfig empty;
    empty.Next();
    empty.Previous();
    EXPECT_EQ(empty.SelectedLevel(), nullptr);
}

TEST(LevelsConfigAuthoringTest, AddSelectsTheNewLevelAndDeleteRemovesTheSelectedOne) {
    LevelsConfig config(ThreeLevels());
    config.AddNewLevel();
    EXPECT_EQ(config.TotalLevels(), 4);
    EXPECT_EQ(config.CurrentLevel(), 4);
    EXPECT_EQ(config.SelectedLevel(), config.AllLevels().back());
    EXPECT_TRUE(config.SelectedLevel()->LevelId.empty());

    // The list is One, Two, Three and the unnamed level. Stepping back from 4 selects Three, and
    // deleting it moves the unnamed level to index 2. The selection still points to the removed
    // level, so the second delete looks for something no longer in the list and changes nothing.
    config.Previous();  // "Three"
    config.DeleteThisLevel();
    ASSERT_EQ(config.TotalLevels(), 3);
    EXPECT_EQ(config.AllLevels()[2]->LevelId, "");
    EXPECT_EQ(config.SelectedLevel()->LevelId, "Three");  // the selection is not moved
    config.DeleteThisLevel();                             // no longer listed: nothing
    EXPECT_EQ(config.TotalLevels(), 3);
}

TEST(LevelsConfigAuthoringTest, ClampingTestsTheLowerBoundFirst) {
    struct Case {
        int Levels;
        int Index;
        int Clamped;
    };
    // An empty list shows the order of the tests. Index 0 isn't below 0, so the upper bound
    // applies and gives count - 1 = -1, whereas -3 is caught by the lower bound first and becomes
    // 0.
    const Case cases[] = {{3, -2, 0}, {3, 1, 1}, {3, 7, 2}, {0, 0, -1}, {0, 4, -1}, {0, -3, 0}};
    for (const auto& c : cases) {
        std::vector<LevelConfigPtr> levels;
        for (int i = 0; i < c.Levels; ++i) levels.push_back(MakeLevel(std::to_string(i)));
        LevelsConfig config(levels);
        config.SetCurrentLevel(c.Index);  // stores the number as the index unchanged
        config.ClampIndex();
        // The getter adds one to the stored index, so one is taken off again: index 7 among three
        // levels is clamped to 2 and reported as 3.
        EXPECT_EQ(config.CurrentLevel() - 1, c.Clamped) << c.Levels << " levels, index " << c.Index;
    }
}

TEST(LevelsConfigAuthoringTest, IndexChangesAndNewListsReselect) {
    LevelsConfig config(ThreeLevels());
    config.SetCurrentLevel(9);
    // Setting the number alone leaves 9 in place. This call brings it into range, to index 2, and
    // selects the level found there.
    config.OnIndexChanged();
    EXPECT_TRUE(config.HasValidIndex());
    EXPECT_EQ(config.SelectedLevel()->LevelId, "Three");

    config.SetLevels({MakeLevel("A")});
    EXPECT_EQ(config.CurrentLevel(), 1);
    EXPECT_EQ(config.SelectedLevel()->LevelId, "A");
    // With no levels there is no valid index, and the selection of A must be dropped too.
    config.SetLevels({});
    EXPECT_FALSE(config.HasValidIndex());
    EXPECT_EQ(config.SelectedLevel(), nullptr);
}

}  // namespace
