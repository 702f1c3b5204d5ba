/*
 * Turns small JSON texts into a GameRulesConfig and checks what it keeps, what it replaces by a
 * default and what it logs. Each config test makes its LogCapture before loading, since the
 * messages come out while the rules are read. The resulting caps are compared as a map from
 * GetDailyLimits. The last test goes further: it installs the rules and the limits service in one
 * container and shows that the caps reach the daily tracker only when the applier runs.
 */
#include "Engine/Container/Container.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/Boots/BootstrapGameRulesApplier.h"
#include "Infrastructure/Boots/GameRulesConfig.h"
#include "Infrastructure/Boots/GameRulesInstaller.h"
#include "Infrastructure/Limits/LimitsInstaller.h"
#include "Infrastructure/Limits/LimitsService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <utility>

using namespace Engine;
using namespace Infrastructure;
using Limits = std::map<DailyLimitType, int>;

namespace {

// The name "Test.json" is not opened; it only labels the log messages. The text must be
// well-formed JSON, as nlohmann's parse throws on anything else before FromJson is reached.
GameRulesConfig Rules(const char* text) { return GameRulesConfig::FromJson(nlohmann::json::parse(text), "Test.json"); }

TEST(GameRulesConfigTest, TheFirstEntryOfATypeWins) {
    LogCapture log;
    auto config = Rules(R"({"dailyLimits": [
        {"type": "RewardedHeartAd", "limit": 3},
        {"type": "RewardedReviveAd", "limit": 1},
        {"type": "RewardedHeartAd", "limit": 5}]})");
    // The list keeps all three entries as written. Duplicates go only when GetDailyLimits builds
    // its map, where 3 stays for RewardedHeartAd and the later 5 is dropped.
    ASSERT_EQ(config.DailyLimits.size(), 3u);
    EXPECT_EQ(config.GetDailyLimits(), (Limits{{DailyLimitType::RewardedHeartAd, 3}, {DailyLimitType::RewardedReviveAd, 1}}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a later daily limit 5 for RewardedHeartAd is ignored; the first, 3, counts"));
}

TEST(GameRulesConfigTest, MissingFieldsKeepTheCodeDefaultsAndAreLoggedOncePerFile) {
    LogCapture log;
    auto empty = Rules("{}");
    EXPECT_TRUE(empty.DailyLimits.empty());
    EXPECT_TRUE(empty.GetDailyLimits().empty());
    EXPECT_EQ(empty.HeartRecoverTimeSeconds, 60);
    // Two fields are missing, yet one warning names both, so a sparse file does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Test.json: left out, so at their defaults: heartRecoverTimeSeconds, dailyLimits"));

    // Cleared so that the count below covers the second parse alone.
    log.Clear();
    auto noLimit = Rules(R"({"dailyLimits": [{"type": "RewardedReviveAd"}, {"type": "RewardedHeartAd"}], "heartRecoverTimeSeconds": 900})");
    // Both entries lack a limit and each gets 999, while the single warning names "limit" just
    // once.
    EXPECT_EQ(noLimit.GetDailyLimits(), (Limits{{DailyLimitType::RewardedReviveAd, 999}, {DailyLimitType::RewardedHeartAd, 999}}));
    EXPECT_EQ(noLimit.HeartRecoverTimeSeconds, 900);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Test.json: left out, so at their defaults: limit"));
}

struct OutOfRangeRule {
    const char* Name;
    const char* Json;
    int HeartSeconds;
    Limits Expected;
    const char* Warning;
};

// Each row has one bad value and gives both top-level fields, because the test allows exactly one
// warning and a field left out would add its own. The lower bounds differ: 0 is refused as a heart
// interval but kept as a daily limit, so in the last row -1 becomes 999 and 0 stays 0.
const OutOfRangeRule kOutOfRange[] = {
    {"ZeroHeartInterval",
     R"({"dailyLimits": [], "heartRecoverTimeSeconds": 0})",
     60,
     {},
     "heartRecoverTimeSeconds 0 is not above 0; using 60"},
    {"NegativeHeartInterval",
     R"({"dailyLimits": [], "heartRecoverTimeSeconds": -30})",
     60,
     {},
     "heartRecoverTimeSeconds -30 is not above 0; using 60"},
    {"NegativeDailyLimit",
     R"({"dailyLimits": [{"type": "RewardedHeartAd", "limit": -1}, {"type": "RewardedReviveAd", "limit": 0}],
        "heartRecoverTimeSeconds": 120})",
     120,
     {{DailyLimitType::RewardedHeartAd, 999}, {DailyLimitType::RewardedReviveAd, 0}},
     "dailyLimits[0]: limit -1 is below 0; using 999"},
};

class GameRulesOutOfRangeTest : public ::testing::TestWithParam<OutOfRangeRule> {};

TEST_P(GameRulesOutOfRangeTest, IsLoggedAndTakesTheDefault) {
    LogCapture log;
    auto config = Rules(GetParam().Json);
    EXPECT_EQ(config.HeartRecoverTimeSeconds, GetParam().HeartSeconds);
    EXPECT_EQ(config.GetDailyLimits(), GetParam().Expected);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().Warning));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// The row's Name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, GameRulesOutOfRangeTest, ::testing::ValuesIn(kOutOfRange),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(GameRulesConfigTest, EntriesWithoutAKnownTypeAreLoggedAndSkipped) {
    LogCapture log;
    auto config = Rules(R"({"dailyLimits": [
        {"type": "RewardedCoinAd", "limit": 1},
        {"limit": 2},
        {"type": "RewardedHeartAd", "limit": 4}],
        "heartRecoverTimeSeconds": "soon"})");
    // The two bad entries do not stop the reading: the third still counts. An entry with no type
    // is reported as an empty one, with its zero-based place in the list, here 1.
    EXPECT_EQ(config.GetDailyLimits(), (Limits{{DailyLimitType::RewardedHeartAd, 4}}));
    EXPECT_EQ(config.HeartRecoverTimeSeconds, 60);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"RewardedCoinAd\" is no daily limit type; entry skipped"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Test.json dailyLimits[1]: \"\" is no daily limit type"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "heartRecoverTimeSeconds"));

    auto notAList = Rules(R"({"dailyLimits": {"type": "RewardedHeartAd"}})");
    // An object where the list belongs is not read as a single entry; the list stays empty.
    EXPECT_TRUE(notAList.DailyLimits.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "field \"dailyLimits\" should be a list"));
}

TEST(GameRulesConfigTest, TheAuthoredAssetLoads) {
    LogCapture log;
    auto config = GameRulesConfig::Load();
    // An empty log matters here because 60 is also the default heart time: a field left out of the
    // asset would have been logged.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(config.GetDailyLimits(), (Limits{{DailyLimitType::RewardedReviveAd, 3}, {DailyLimitType::RewardedHeartAd, 3}}));
    EXPECT_EQ(config.HeartRecoverTimeSeconds, 60);
}

TEST(GameRulesConfigTest, AMissingAssetIsLoggedAndGivesTheCodeDefaults) {
    LogCapture log;
    auto config = GameRulesConfig::Load("NoSuchRules.json");
    EXPECT_TRUE(config.DailyLimits.empty());
    EXPECT_EQ(config.HeartRecoverTimeSeconds, 60);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchRules.json could not be loaded; using the code defaults"));
}

TEST(BootstrapGameRulesApplierTest, HandsTheCapsToTheDailyTracker) {
    PreferenceStore store;
    ScopedPrefs prefs(store);
    ManualClock clock;
    // The test never moves this clock, so the service made next and the one resolved later see the
    // same day.
    ScopedClockOverride overrideClock(clock);
    { LimitsService earlierToday; }  // today's reset already ran
    // Written after that first service has gone, as its reset would otherwise wipe the counts. The
    // service resolved below reads them as today's use.
    store.SetInt("DailyLimitUsed_RewardedHeartAd", 2);
    store.SetInt("DailyLimitUsed_RewardedReviveAd", 1);

    Container services;
    LimitsInstaller().InstallBindings(services);
    GameRulesInstaller rules(
        Rules(R"({"dailyLimits": [{"type": "RewardedHeartAd", "limit": 3}, {"type": "RewardedHeartAd", "limit": 9}]})"));
    rules.InstallBindings(services);
    // Comparing addresses shows that the container hands out the installer's own config and not a
    // copy.
    EXPECT_EQ(&services.Resolve<GameRulesConfig>(), &rules.Config());

    auto& limits = services.Resolve<LimitsService>();
    // The pair is the used count, then the cap. Apply changes only the second: (2, 999) becomes
    // (2, 3), with the duplicate entry's 9 ignored.
    EXPECT_EQ(limits.Daily().GetAccount(DailyLimitType::RewardedHeartAd), std::make_pair(2, 999));  // before the caps
    services.Resolve<BootstrapGameRulesApplier>().Apply();
    EXPECT_EQ(limits.Daily().GetAccount(DailyLimitType::RewardedHeartAd), std::make_pair(2, 3));
    // A type the rules leave out stays unlimited, with its stored count.
    EXPECT_EQ(limits.Daily().GetAccount(DailyLimitType::RewardedReviveAd), std::make_pair(1, 999));
}

}  // namespace
