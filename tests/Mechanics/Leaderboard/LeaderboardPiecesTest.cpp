// The leaderboard's pieces that the game does not bind: the plainer rival maker, the country code
// table, the last-row replacement, the scroll ease and the win scroll's name read.
#include "Engine/Core/Random.h"
#include "Engine/Data/Assets.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/Saving/SaveService.h"
#include "Mechanics/Leaderboard/EffectScrollLeaderboard.h"
#include "Mechanics/Leaderboard/LeaderboardFlags.h"
#include "Mechanics/Leaderboard/LeaderboardUserScroll.h"
#include "Mechanics/Leaderboard/RandomUserGenerator.h"
#include "Mechanics/Leaderboard/UserCountryDetection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace {

using namespace Mechanics;
using Engine::SystemLanguage;

// Russian is a real language outside the table and Unknown is no language at all. Both must end at
// the same fallback, so a language added to the enum later gets zz-US until it is listed.
TEST(UserCountryDetectionTest, MapsTheListedLanguagesAndGivesZzUsForTheRest) {
    const std::pair<SystemLanguage, std::string_view> cases[] = {
        {SystemLanguage::German, "de-DE"},     {SystemLanguage::English, "en-US"},       {SystemLanguage::Afrikaans, "af-ZA"},
        {SystemLanguage::Vietnamese, "vi-VN"}, {SystemLanguage::SerboCroatian, "sr-RS"}, {SystemLanguage::Norwegian, "no-NO"},
        {SystemLanguage::Portuguese, "pt-PT"}, {SystemLanguage::Russian, "zz-US"},       {SystemLanguage::Unknown, "zz-US"},
    };
    for (const auto& [language, code] : cases) EXPECT_EQ(UserCountryDetection::ToCountryCode(language), code) << code;
}

TEST(RandomUserGeneratorTest, EveryRowScores228AndAboutHalfTheNamesCarryANumber) {
    // The shipped names resource and flags.
    const LeaderboardConfig config = LeaderboardConfig::Load();
    ASSERT_FALSE(config.icons.empty());
    // A fixed seed gives the same rows on each run, so the bounds on the numbered share below
    // cannot pass once and fail the next time.
    Engine::Random::Seed(7);
    const RandomUserGenerator generator(config);
    const std::vector<std::string> names = LeaderboardConfig::GetNames(config.leaderboardAllCount);
    // A set, since the loop looks up every row here and up to four shortened forms of its name.
    const std::set<std::string> plain(names.begin(), names.end());
    const std::vector<UserData> rows = generator.GenerateNewAllBotData();
    ASSERT_EQ(static_cast<int>(rows.size()), config.leaderboardAllCount);
    int numbered = 0;
    for (const UserData& row : rows) {
        EXPECT_EQ(row.level, RandomUserGenerator::Score);
        EXPECT_FALSE(row.isPlayer);
        EXPECT_TRUE(config.IsFlagIndex(row.flagIndex)) << row.flagIndex;
        if (plain.contains(row.userName)) continue;
        // Otherwise a listed name with a number below 10000 after it (names may end in digits too).
        bool listed = false;
        // Tries tails of one to four digits and always leaves at least one character of name. For
        // "Bob42" the first try leaves "Bob4", which is not listed, and the second leaves "Bob". A
        // tail with a non-digit ends the search, as longer tails would hold that character too.
        for (std::size_t digits = 1; digits <= 4 && digits < row.userName.size() && !listed; ++digits) {
            const std::string tail = row.userName.substr(row.userName.size() - digits);
            if (!std::all_of(tail.begin(), tail.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) break;
            listed = plain.contains(row.userName.substr(0, row.userName.size() - digits));
        }
        EXPECT_TRUE(listed) << row.userName;
        ++numbered;
    }
    // Integer division makes the bounds 31 and 93, so 32 to 92 numbered rows pass. They are fixed
    // numbers, not taken from leaderboardAllCount, and have to move with it.
    EXPECT_GT(numbered, 125 / 4);
    EXPECT_LT(numbered, 125 * 3 / 4);
}

TEST(JsonDataLeaderboardTest, ReplaceLastElementPutsTheRowInTheLastPlace) {
    JsonDataLeaderboard document({UserData(0, 10, "A", nullptr, 0, false), UserData(1, 20, "B", nullptr, 0, false)});
    const JsonDataLeaderboard replaced = document.ReplaceLastElement(UserData(2, 99, "You", nullptr, 5, true));
    ASSERT_EQ(replaced.allUsers.size(), 2u);
    EXPECT_EQ(replaced.allUsers[0].userName, "A");
    EXPECT_EQ(replaced.allUsers[1].userName, "You");
    EXPECT_TRUE(replaced.allUsers[1].isPlayer);
    // The document's own row went from 20 to 99: the returned leaderboard shares its rows with the
    // one it came from, so a caller cannot keep the old list by holding on to the document.
    EXPECT_EQ(document.allUsers[1].level, 99) << "the same rows";
    // With no last row there is nothing to replace, and the given row is not appended either.
    EXPECT_TRUE(JsonDataLeaderboard().ReplaceLastElement(UserData()).allUsers.empty());
}

TEST(LeaderboardScrollEaseTest, EaseInOutQuadIsQuadraticOnBothHalves) {
    // The first half is 2t², so 0.25 gives 0.125. The second half mirrors it as 1 - 2(1 - t)², so
    // 0.75 gives 0.875. Both meet at 0.5.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.25f, 0.125f}, {0.5f, 0.5f}, {0.75f, 0.875f}, {1.0f, 1.0f}};
    for (const auto& [t, eased] : cases) EXPECT_FLOAT_EQ(LeaderboardUserScroll::EaseInOutQuad(t), eased) << t;
}

TEST(EffectScrollLeaderboardTest, InitReadsTheStoredNameOrYou) {
    // Declared before the scope that refers to it, so it is destroyed after it. It starts empty,
    // which is what makes the first Init fall back to "You".
    Engine::PreferenceStore store;
    Engine::ScopedPrefs prefs{store};
    Engine::Runtime runtime;
    auto& effect = runtime.ActiveScene().CreateNode("Effect").AddComponent<EffectScrollLeaderboard>();
    EXPECT_EQ(WinLeaderboardScroll{}.hideIndex, 8);
    effect.Init(3);
    EXPECT_EQ(effect.PlayerName(), "You");
    Infrastructure::SaveService::SaveString(Infrastructure::SaveKey::PlayerName, "Ann");
    // The name is read during Init, so a name saved later shows up once Init runs again.
    effect.Init(3);
    EXPECT_EQ(effect.PlayerName(), "Ann");
}

}  // namespace
