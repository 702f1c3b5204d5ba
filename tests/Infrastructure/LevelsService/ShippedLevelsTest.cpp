// The authored level files under assets/Levels, checked as the game loads them.
#include "Infrastructure/LevelsService/LevelDataLoader.h"

#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace Infrastructure;
using Mechanics::EnemyType;

namespace {

// Loads the campaign and the endless levels afresh for each test and keeps what was logged as
// text. It sets no asset root, so the files come from the root in force when the test runs.
class ShippedLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::LogCapture log;
        Catalogue = LevelDataLoader::LoadCatalogue();
        // Needs the loaded catalogue, because an endless level may not reuse a campaign
        // identifier.
        Endless = LevelDataLoader::LoadEndlessDifficulties(Catalogue);
        // The capture ends with this function, so its messages are copied into a member that the
        // tests can still read.
        for (const auto& entry : log.Entries()) Problems += entry.Text + "\n";
    }

    // A set, so several rules for the same enemy count as one kind.
    static std::set<EnemyType> Kinds(const LevelConfigData& level) {
        std::set<EnemyType> kinds;
        for (const auto& rule : level.SpawnRules) kinds.insert(rule.EnemyType);
        return kinds;
    }

    LevelsConfig Catalogue;
    EndlessDifficultiesConfig Endless;
    std::string Problems;
};

TEST_F(ShippedLevelsTest, EveryFileLoadsWithoutAComplaint) {
    // Entries of every level were collected, so even a warning about a field left at its default
    // fails here. Authored files must write out each field.
    EXPECT_EQ(Problems, "");
    EXPECT_GE(Catalogue.TotalLevels(), 20);
    ASSERT_EQ(Endless.DifficultyLevels.size(), 4u);
}

TEST_F(ShippedLevelsTest, TheCatalogueIsInPlayOrder) {
    for (int i = 0; i < Catalogue.TotalLevels(); ++i) {
        // Index 0 has to be "Level 1", so inserting or moving a level means renumbering those
        // after it.
        EXPECT_EQ(Catalogue.GetLevelByIndex(i)->LevelId, "Level " + std::to_string(i + 1));
    }
}

TEST_F(ShippedLevelsTest, TheFirstLevelIsGentleAndHasOnlyBasicEnemies) {
    const LevelConfigPtr first = Catalogue.GetLevelByIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Kinds(*first), std::set<EnemyType>{EnemyType::Basic});
    for (const auto& point : first->SpawnRatePoints) EXPECT_LE(point.Enemies, 1);
    // The code default is 1, so the zero must be written in the file.
    for (const auto& rule : first->SpawnRules) EXPECT_EQ(rule.PowerGrowthMultiplier, 0.0f);
}

TEST_F(ShippedLevelsTest, TheCampaignBringsInTheEnemyKindsOneByOne) {
    std::set<EnemyType> seen;
    for (const auto& level : Catalogue.AllLevels()) {
        std::set<EnemyType> added;
        for (EnemyType kind : Kinds(*level)) {
            if (!seen.count(kind)) added.insert(kind);
        }
        // A level may add one new kind or none. Kinds join the seen set after this check, so each
        // level is compared with the ones before it.
        EXPECT_LE(added.size(), 1u) << level->LevelId;
        seen.insert(added.begin(), added.end());
    }
    // By the end each named kind must have appeared, so a newly added enemy type needs a campaign
    // level that uses it.
    EXPECT_EQ(seen.size(), Mechanics::EnemyTypeNames.Entries().size());
}

TEST_F(ShippedLevelsTest, CampaignLevelsCanBeWonAndLostAndEndlessOnesOnlyLost) {
    for (const auto& level : Catalogue.AllLevels()) {
        // Both lists must be present before they are dereferenced below.
        ASSERT_TRUE(level->VictoryConditions && level->DefeatConditions) << level->LevelId;
        EXPECT_FALSE(level->VictoryConditions->empty()) << level->LevelId;
        EXPECT_FALSE(level->DefeatConditions->empty()) << level->LevelId;
        for (const auto& condition : *level->VictoryConditions) EXPECT_GE(condition.TargetRound, 1) << level->LevelId;
    }
    const DifficultyLevel order[] = {DifficultyLevel::Easy, DifficultyLevel::Normal, DifficultyLevel::Hard, DifficultyLevel::Extreme};
    for (std::size_t i = 0; i < Endless.DifficultyLevels.size(); ++i) {
        const auto& pair = Endless.DifficultyLevels[i];
        EXPECT_EQ(pair.DifficultyLevel, order[i]);
        const LevelConfigData& level = *pair.LevelConfig->LevelData();
        ASSERT_TRUE(level.VictoryConditions && level.DefeatConditions) << level.LevelId;
        // The list is present but empty, which differs from a missing one: an endless level states
        // outright that it has no victory condition.
        EXPECT_TRUE(level.VictoryConditions->empty()) << level.LevelId;
        EXPECT_FALSE(level.DefeatConditions->empty()) << level.LevelId;
        EXPECT_EQ(Kinds(level).size(), Mechanics::EnemyTypeNames.Entries().size()) << level.LevelId;
    }
}

}  // namespace
