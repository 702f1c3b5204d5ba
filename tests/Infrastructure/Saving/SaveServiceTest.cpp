/*
 * Checks the static SaveService calls that read and write integers, strings and flags in the
 * current preference store. A value can be addressed by a SaveKey member or by a plain string, and
 * both lead to one entry because a member is stored under its own name. The fixture swaps in a
 * store without a file for each test, so no values carry over. The last test uses a real file to
 * see which calls write to disk.
 */
#include "Infrastructure/Saving/SaveService.h"

#include "Engine/Core/Log.h"
#include "Engine/Storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <climits>
#include <filesystem>
#include <string>

using namespace Engine;
using namespace Infrastructure;
namespace fs = std::filesystem;

namespace {

class SaveServiceTest : public ::testing::Test {
protected:
    PreferenceStore Store;
    // Makes Store the one SaveService works on while the test runs. It is declared after Store
    // because it refers to it, and so is also released first.
    ScopedPrefs Prefs{Store};
};

TEST_F(SaveServiceTest, EveryMemberIsStoredUnderItsOwnName) {
    // Ties each member to its number and its stored name. Renaming a member would change the key,
    // and values already saved under the old name would no longer be found.
    struct Expected {
        SaveKey Key;
        int Value;
        const char* Name;
    };
    const Expected members[] = {
        {SaveKey::CountCoin, 0, "CountCoin"},
        {SaveKey::CountRevive, 1, "CountRevive"},
        {SaveKey::MusicState, 2, "MusicState"},
        {SaveKey::SoundState, 3, "SoundState"},
        {SaveKey::HapticState, 4, "HapticState"},
        {SaveKey::DailyRewardCurrentDay, 5, "DailyRewardCurrentDay"},
        {SaveKey::DailyRewardLastShownDay, 6, "DailyRewardLastShownDay"},
        {SaveKey::DailyOffersLastShownDay, 7, "DailyOffersLastShownDay"},
        {SaveKey::LevelsSaveData, 8, "LevelsSaveData"},
        {SaveKey::DailyLimitLastReset, 9, "DailyLimitLastReset"},
        {SaveKey::CountHearts, 10, "CountHearts"},
        {SaveKey::TutorialPassed, 11, "TutorialPassed"},
        {SaveKey::PlayerName, 12, "PlayerName"},
        {SaveKey::OldCountStar, 13, "OldCountStar"},
        {SaveKey::PlayerIcon, 14, "PlayerIcon"},
        {SaveKey::DateLeaderboard, 15, "DateLeaderboard"},
        {SaveKey::LeaderboardUsers, 16, "LeaderboardUsers"},
        {SaveKey::TotalScore, 17, "TotalScore"},
    };
    // Fails when a member is added to the name table but not to this list, so a new key cannot go
    // unchecked.
    ASSERT_EQ(SaveKeyNames().Entries().size(), std::size(members));
    for (const auto& member : members) {
        SCOPED_TRACE(member.Name);
        EXPECT_EQ(static_cast<int>(member.Key), member.Value);
        EXPECT_EQ(SaveKeyNames().Name(member.Key), member.Name);
        // Each key gets its own value, for example 100 + 17 = 117 for TotalScore, so two members
        // sharing an entry would not go unnoticed for long.
        SaveService::SaveInt(member.Key, 100 + member.Value);
        EXPECT_EQ(Store.GetInt(member.Name, -1), 100 + member.Value);
    }
}

TEST_F(SaveServiceTest, BothFamiliesWriteTheSameEntry) {
    SaveService::SaveInt(SaveKey::TotalScore, 5);
    // Written through the enumeration and read through the string; the next pair goes the other
    // way.
    EXPECT_EQ(SaveService::LoadInt("TotalScore", 0), 5);
    SaveService::SaveInt("TotalScore", 7);
    EXPECT_EQ(SaveService::LoadInt(SaveKey::TotalScore, 0), 7);

    SaveService::SaveString("PlayerName", "Ann");
    EXPECT_EQ(SaveService::LoadString(SaveKey::PlayerName, ""), "Ann");
    // Deleting through one family must also remove the entry for the other.
    SaveService::DeleteKey(SaveKey::PlayerName);
    EXPECT_FALSE(SaveService::HasKey("PlayerName"));
}

TEST_F(SaveServiceTest, IntegersAndStringsReadBackOrGiveTheDefault) {
    EXPECT_EQ(SaveService::LoadInt(SaveKey::CountCoin, 42), 42);
    EXPECT_EQ(SaveService::LoadInt("Timer_Hearts", -1), -1);
    EXPECT_EQ(SaveService::LoadString(SaveKey::LevelsSaveData, "{}"), "{}");

    // Zero and the two limits of int must read back unchanged. The default of 42 is not in the
    // list, so a lost value cannot pass as a stored one.
    for (int value : {0, -1, 123456, INT_MIN, INT_MAX}) {
        SaveService::SaveInt(SaveKey::CountCoin, value);
        EXPECT_EQ(SaveService::LoadInt(SaveKey::CountCoin, 42), value);
    }
    const std::string document = R"({"levels":[{"id":1,"round":3}]})";
    SaveService::SaveString(SaveKey::LevelsSaveData, document);
    EXPECT_EQ(SaveService::LoadString(SaveKey::LevelsSaveData, "{}"), document);
    SaveService::SaveString(SaveKey::PlayerName, "");
    EXPECT_EQ(SaveService::LoadString(SaveKey::PlayerName, "Player"), "");  // present though empty
}

TEST_F(SaveServiceTest, FlagsAreOneOrZeroAndOnlyOneReadsTrue) {
    SaveService::SaveBool(SaveKey::MusicState, true);
    EXPECT_EQ(Store.GetInt("MusicState", -1), 1);
    SaveService::SaveBool(SaveKey::SoundState, false);
    EXPECT_EQ(Store.GetInt("SoundState", -1), 0);

    struct Case {
        const char* Name;
        bool Stored;
        int Value;
        bool Default;
        bool Expected;
    };
    // The default counts only when the entry is absent. A stored 2 or -1 reads as false even with
    // a default of true, because the test is for exactly 1 and not for any nonzero value.
    const Case cases[] = {
        {"absent, default true", false, 0, true, true},
        {"absent, default false", false, 0, false, false},
        {"1", true, 1, false, true},
        {"0", true, 0, true, false},
        {"2 written by other means", true, 2, true, false},
        {"-1", true, -1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removes the value left by the previous row, so that the absent rows really start without
        // an entry.
        Store.DeleteKey("HapticState");
        if (c.Stored) Store.SetInt("HapticState", c.Value);
        EXPECT_EQ(SaveService::LoadBool(SaveKey::HapticState, c.Default), c.Expected);
        EXPECT_EQ(SaveService::LoadBool("HapticState", c.Default), c.Expected);
    }
}

TEST_F(SaveServiceTest, HasKeyIsTrueForAZeroAndFalseOnceDeleted) {
    EXPECT_FALSE(SaveService::HasKey(SaveKey::TutorialPassed));
    // A stored 0 is still an entry: HasKey reports presence and not the value.
    SaveService::SaveInt(SaveKey::TutorialPassed, 0);
    EXPECT_TRUE(SaveService::HasKey(SaveKey::TutorialPassed));
    SaveService::DeleteKey(SaveKey::TutorialPassed);
    EXPECT_FALSE(SaveService::HasKey(SaveKey::TutorialPassed));
    SaveService::DeleteKey(SaveKey::TutorialPassed);  // deleting an absent key is harmless
}

TEST_F(SaveServiceTest, AValueOutsideTheEnumerationIsLoggedAndNeverStored) {
    LogCapture log;
    const auto bogus = static_cast<SaveKey>(99);
    SaveService::SaveInt(bogus, 5);
    // Gives the default 3 and not 5, so the save before it stored nothing that this key can read.
    EXPECT_EQ(SaveService::LoadInt(bogus, 3), 3);
    EXPECT_FALSE(SaveService::HasKey(bogus));
    EXPECT_FALSE(Store.HasKey(""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no save key for value 99"));
}

TEST(SaveServiceFileTest, OnlyDeleteAllFlushes) {
    // The process id keeps parallel runs apart, and any folder left under the same name is removed
    // before use.
    const fs::path folder = fs::temp_directory_path() / ("tm-save-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.json";
    {
        // The inner scope closes this store before another one opens the file, which by then holds
        // "Old" on disk.
        PreferenceStore seed(file);
        seed.SetInt("Old", 1);
        ASSERT_TRUE(seed.Flush());
    }
    PreferenceStore store(file);
    ScopedPrefs prefs(store);

    SaveService::SaveInt(SaveKey::CountCoin, 10);
    SaveService::SaveString("PlayerName", "Ann");
    {
        // A second store on the file shows what is on disk: "Old" from the seed, but neither of
        // the values just saved.
        PreferenceStore onDisk(file);
        EXPECT_FALSE(onDisk.HasKey("CountCoin"));  // written in memory only
        EXPECT_TRUE(onDisk.HasKey("Old"));
    }

    SaveService::DeleteAll();
    EXPECT_FALSE(SaveService::HasKey(SaveKey::CountCoin));
    {
        PreferenceStore onDisk(file);
        // This line proves the flush. "Old" was on disk before, whereas CountCoin had not been
        // written there in the first place.
        EXPECT_FALSE(onDisk.HasKey("Old"));
        EXPECT_FALSE(onDisk.HasKey("CountCoin"));
    }
    fs::remove_all(folder);
}

}  // namespace
