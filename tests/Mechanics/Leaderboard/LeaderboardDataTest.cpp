/*
 * Checks how the leaderboard's rivals are generated, saved, read back, ranked with the player and
 * raised from one day to the next. A configuration and a list of names feed the generator, the
 * storage keeps its rows as JSON in the preferences, and the loader puts the player in place of
 * one rival and sorts by score. SaveService, the assets root and the random source are reached
 * globally, so a test builds its fixture before it saves or generates anything. The order of calls
 * matters too: rivals are made around the score at the first load and then stay, so the score or
 * stored text for a case is set before that load.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Data/Assets.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/Collectors/TotalScore.h"
#include "Infrastructure/JsonServices/JsonService.h"
#include "Infrastructure/Saving/SaveService.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Mechanics/Leaderboard/CountriesUsersGenerator.h"
#include "Mechanics/Leaderboard/LeaderboardFlags.h"
#include "Mechanics/Leaderboard/LoaderDataUserLeaderboard.h"
#include "Mechanics/Leaderboard/RankDailyUpLeaderboard.h"
#include "Mechanics/Leaderboard/StorageLeaderboard.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <set>

namespace LeaderboardTests {

namespace fs = std::filesystem;
using namespace Infrastructure;
using namespace Mechanics;

// No screens in these tests: the player's row has no edit button to press.
class NoScreens final : public IScreenService {
public:
    void RegisterScreen(UIScreen&) override {}
    UIScreen* GetScreen(std::type_index, std::string_view) override { return nullptr; }
    void UnregisterScreen(UIScreen&) override {}
    void DeactivateAll() override {}
};

// A names resource of `count` lines in a temporary assets folder, the store in memory, a seeded
// random source and the services over a configuration.
class LeaderboardFixture {
public:
    // The members are built before this body runs, so the services already exist when the names
    // file is written and the assets root moves to it. Names have to be asked for after
    // construction.
    explicit LeaderboardFixture(int nameCount, LeaderboardConfig leaderboardConfig) : config(std::move(leaderboardConfig)) {
        fs::create_directories(folder);
        std::ofstream names(folder / "LeaderboardNames.txt");
        for (int i = 0; i < nameCount; ++i) names << "Rival " << i << "\n\n";  // blank lines are skipped
        Engine::Assets::SetRoot(folder);
        // A fixed seed makes the draws repeat, so the checks on shares and places further down
        // give the same result on each run.
        Engine::Random::Seed(1906);
        totalScore.Construct();
    }
    // The root is reset before the folder goes, so the assets never point at a deleted path. The
    // body runs before the members are destroyed, while `folder` is still valid.
    ~LeaderboardFixture() {
        Engine::Assets::SetRoot({});
        fs::remove_all(folder);
    }

    // `min` and `max` go in unchecked, so a case can hand the generator a range that starts at 0
    // or ends before its start. With `icons` at 0 the list stays empty.
    static LeaderboardConfig Config(int count, int min, int max, int icons) {
        LeaderboardConfig made;
        made.leaderboardAllCount = count;
        made.botsRanksRange = {min, max};
        for (int i = 0; i < icons; ++i) made.icons.push_back(DrawFlag({"horizontal", {Engine::Rgba::White}}));
        return made;
    }

    // The random suffix keeps fixtures in test processes running side by side out of each other's
    // folder, which the destructor deletes whole.
    static fs::path MakeFolder() {
        std::random_device rd;
        return fs::temp_directory_path() / ("leaderboard-test-" + std::to_string(rd()));
    }

    // Declaration order is construction order here. `store` comes before `prefs`, which points the
    // preferences at it, and `config` and `totalScore` come before the services that take them.
    // Destruction runs the other way, so nothing outlives what it was built from.
    fs::path folder = MakeFolder();
    Engine::PreferenceStore store;
    Engine::ScopedPrefs prefs{store};
    LeaderboardConfig config;
    TotalScore totalScore;
    JsonService json;
    NoScreens screens;
    CountriesUsersGenerator generator{config, totalScore};
    StorageLeaderboard storage{json, generator, config};
    LoaderDataUserLeaderboard loader{config, storage, totalScore, screens};
};

// One row of the generation table: the inputs as given, before any correction, then what must come
// out. Both score bounds are inclusive, and they go unused when `Rows` is 0.
struct GenerationCase {
    std::string Name;
    int Count, RangeMin, RangeMax, Names, Icons, PlayerScore;
    int Rows, LowestScore, HighestScore;
    std::string LogLine;  // empty: no warning expected

    // GoogleTest finds this by argument lookup and prints the case's name in a failure instead of
    // the raw bytes of the struct.
    friend void PrintTo(const GenerationCase& c, std::ostream* os) { *os << c.Name; }
};

class RivalGenerationTest : public ::testing::TestWithParam<GenerationCase> {};

TEST_P(RivalGenerationTest, MakesTheRowsTheDataAllows) {
    const GenerationCase& c = GetParam();
    LeaderboardFixture world(c.Names, LeaderboardFixture::Config(c.Count, c.RangeMin, c.RangeMax, c.Icons));
    world.totalScore.Set(c.PlayerScore);
    // The capture starts after the fixture is built, so the lines checked below come from the
    // generation alone.
    Engine::LogCapture log;
    const std::vector<UserData> rows = world.generator.GenerateNewAllBotData();

    // A wrong count ends the test here, so the loop below cannot pass just because there were no
    // rows to look at.
    ASSERT_EQ(static_cast<int>(rows.size()), c.Rows);
    std::set<std::string> names;
    for (const UserData& row : rows) {
        EXPECT_FALSE(row.isPlayer);
        EXPECT_EQ(row.oldLevel, 0);
        EXPECT_GE(row.level, c.LowestScore);
        EXPECT_LE(row.level, c.HighestScore);
        EXPECT_GE(row.flagIndex, 0);
        // Without icons the bound would be -1 and contradict the check above, so `max` holds it at
        // 0: rows made with no icons carry index 0.
        EXPECT_LE(row.flagIndex, std::max(0, c.Icons - 1));
        names.insert(row.userName);
    }
    // The set drops repeats, so equal sizes mean that no name was given to two rivals.
    EXPECT_EQ(names.size(), rows.size()) << "each name once";
    // An overflow or a division by zero while the chances are summed would leave an infinity or
    // NaN, against which a draw cannot be compared sensibly.
    for (float sum : world.generator.CumulativeChances()) EXPECT_TRUE(std::isfinite(sum));
    // A case with no expected line demands complete silence at warning level. One with a line only
    // demands that the line is among the warnings.
    if (c.LogLine.empty())
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    else
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.LogLine));
}

// With a range of 1 to 50 the scores fill the 50 values ending at the player's own: for 1000 that
// is 1000 - 50 + 1 = 951 up to 1000. Near 0 they lie above the player instead, from 2 to 50. Names
// cap the rows, so 40 names give 40 rivals out of 125. The lambda at the end turns `Name` into the
// test's name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RivalGenerationTest,
    ::testing::Values(GenerationCase{"FirstVisitWithNoScore", 125, 1, 50, 150, 16, 0, 125, 2, 50, ""},
                      GenerationCase{"AroundAThousand", 125, 1, 50, 150, 16, 1000, 125, 951, 1000, ""},
                      GenerationCase{"RangeFromZeroStartsAtOne", 125, 0, 50, 150, 16, 1000, 125, 951, 1000, "starts at 0; it starts at 1"},
                      GenerationCase{"RangeEndingBeforeItsStart", 20, 10, 5, 150, 16, 500, 20, 491, 505, "ends at 5, before its start 10"},
                      GenerationCase{"FewerNamesThanRivals", 125, 1, 50, 40, 16, 0, 40, 2, 50, "40 names for 125 rivals"},
                      GenerationCase{"NoNames", 125, 1, 50, 0, 16, 0, 0, 0, 0, "0 names for 125 rivals"},
                      GenerationCase{"NoIcons", 30, 1, 50, 150, 0, 0, 30, 2, 50, "No flag icons"},
                      GenerationCase{"OneIconIsTheNoFlag", 30, 1, 50, 150, 1, 0, 30, 2, 50, ""},
                      GenerationCase{"ScoreAtTheCounterTop", 10, 1, 50, 150, 16, INT_MAX, 10, INT_MAX - 49, INT_MAX, ""}),
    [](const auto& info) { return info.param.Name; });

TEST(RivalScoreTest, AboutHalfTheRivalsTakeTheLowestScore) {
    LeaderboardFixture world(10, LeaderboardFixture::Config(125, 1, 50, 2));
    // This test draws scores directly instead of going through GenerateNewAllBotData, so it
    // prepares the chances itself.
    world.generator.PrepareCumulativeChances();
    int lowest = 0;
    // 951 is the lowest score for 1000 with a range up to 50. The comparison adds 1 for each hit,
    // and the bounds below accept 1600 to 2600 hits, both excluded, out of 4000.
    for (int i = 0; i < 4000; ++i) lowest += world.generator.GetRandomLevel(1000) == 951;
    EXPECT_GT(lowest, 4000 * 0.4);
    EXPECT_LT(lowest, 4000 * 0.65);
}

// The shipped tuning: rivals made on a first visit with no score leave a player who has won one
// level in the lower part of the table, one who has won the first few in its middle, and the
// player climbs as the score grows.
TEST(LeaderboardTuningTest, APlayerOfTheFirstFewLevelsSitsMidTableAndClimbs) {
    LeaderboardFixture world(150, LeaderboardConfig::Load());
    // The places below are worked out for 125 rows, so a change of the shipped count stops the
    // test here rather than in a puzzling comparison.
    ASSERT_EQ(world.config.leaderboardAllCount, 125);
    (void)world.loader.GetFilterData();  // the first visit makes the rivals around 0
    // Gives the player's place counted from 1. The rivals were stored by the first visit, so
    // between calls only the player's score differs and the places can be compared.
    const auto placeAt = [&](int score) {
        world.totalScore.Set(score);
        const std::vector<UserData> rows = world.loader.GetFilterData();
        const auto player = std::find_if(rows.begin(), rows.end(), [](const UserData& r) { return r.isPlayer; });
        return static_cast<int>(player - rows.begin()) + 1;
    };
    const int oneLevel = placeAt(1280), fewLevels = placeAt(6000), later = placeAt(15000);
    // Integer division gives 62 here, and 31 and 93 for the two bounds of the middle half below. A
    // larger place is lower in the table.
    EXPECT_GT(oneLevel, 125 / 2) << "one level won is not yet the upper half";
    EXPECT_GE(fewLevels, 125 / 4);
    EXPECT_LE(fewLevels, 125 * 3 / 4);
    EXPECT_LT(fewLevels, oneLevel);
    EXPECT_LT(later, fewLevels);
    EXPECT_GT(later, 1) << "still someone to catch";
}

// The player's row starts with the no-flag icon: it must read as "no flag", not as a blank white
// box, so its field carries a dark strike through the middle.
TEST(LeaderboardTuningTest, TheNoFlagIconIsStruckThrough) {
    const LeaderboardConfig config = LeaderboardConfig::Load();
    // Asserted first because the index is used on `icons` straight after.
    ASSERT_TRUE(config.IsFlagIndex(config.NoFlagIndex()));
    const Engine::Sprite& none = config.icons[static_cast<std::size_t>(config.NoFlagIndex())];
    // The limit of 1.8 over three channels means an average below 0.6.
    const auto dark = [](const Engine::Rgba& c) { return c.R + c.G + c.B < 1.8f; };
    int darkInside = 0;
    for (std::size_t i = 1; i < none.Icon.size(); ++i) {  // past the frame
        const auto& points = none.Icon[i].Points;
        // A shape crosses the middle when it has one point left of 0.3 and another right of 0.7.
        // Points at 0.1 and 0.9 count, while a small mark from 0.4 to 0.6 does not.
        const bool crossesTheMiddle = std::any_of(points.begin(), points.end(), [](const glm::vec2& p) { return p.x < 0.3f; }) &&
                                      std::any_of(points.begin(), points.end(), [](const glm::vec2& p) { return p.x > 0.7f; });
        if (dark(none.Icon[i].Color) && crossesTheMiddle) ++darkInside;
    }
    EXPECT_EQ(darkInside, 1);
}

TEST(LeaderboardNamesTest, SplitsTrimsSkipsBlanksAndMendsBadText) {
    // The second argument caps the list, so Dee, the fourth name, is dropped. The byte FF can't
    // occur in UTF-8 and becomes the replacement character, whose three bytes are EF BF BD. The
    // carriage return goes with the other trimmed blanks.
    const auto names = LeaderboardConfig::ParseNames("  Ada \r\n\n \t\nBo\xff\n Cy\nDee", 3);
    EXPECT_EQ(names, (std::vector<std::string>{"Ada", "Bo\xEF\xBF\xBD", "Cy"}));
}

int PlayerCountOf(const std::vector<UserData>& rows) {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const UserData& r) { return r.isPlayer; }));
}

// GoogleTest builds a new object for each test, and with it a new preference store, so nothing
// saved by one test is seen by the next.
class LeaderboardStorageTest : public ::testing::Test {
protected:
    std::string StoredText() { return SaveService::LoadString(SaveKey::LeaderboardUsers, ""); }
    LeaderboardFixture world{150, LeaderboardFixture::Config(125, 1, 50, 16)};
};

TEST_F(LeaderboardStorageTest, StoresReloadsAndReplacesThePlayersRow) {
    world.totalScore.Set(300);
    const std::vector<UserData> first = world.loader.GetFilterData();
    ASSERT_EQ(first.size(), 125u);
    EXPECT_EQ(PlayerCountOf(first), 1);
    EXPECT_EQ(SaveService::LoadString(SaveKey::PlayerName, ""), "You");
    // The last of the 16 icons, index 15. The default of -1 would show that the first load had
    // saved no icon.
    EXPECT_EQ(SaveService::LoadInt(SaveKey::PlayerIcon, -1), 15);
    // Reversed and ascending means descending from the front, with equal scores allowed next to
    // each other.
    EXPECT_TRUE(std::is_sorted(first.rbegin(), first.rend(), [](const UserData& a, const UserData& b) { return a.level < b.level; }));

    // Stored: the rivals only, with the fields in their order.
    const std::string text = StoredText();
    // With a start position of 0, `rfind` can only match at the beginning, so this tests the
    // prefix without searching the whole text.
    EXPECT_EQ(text.rfind("{\"allUsers\":[{\"flagIndex\":", 0), 0u) << text.substr(0, 80);
    const auto at = [&](const char* key) { return text.find(key); };
    EXPECT_LT(at("\"flagIndex\""), at("\"level\""));
    EXPECT_LT(at("\"level\""), at("\"oldLevel\""));
    EXPECT_LT(at("\"oldLevel\""), at("\"userName\""));
    EXPECT_LT(at("\"userName\""), at("\"isPlayer\""));
    EXPECT_EQ(text.find("\"isPlayer\":true"), std::string::npos);
    JsonDataLeaderboard stored;
    ASSERT_TRUE(world.json.TryLoad(SaveKey::LeaderboardUsers, stored));
    ASSERT_EQ(stored.allUsers.size(), 125u);
    const std::string replaced = stored.allUsers.back().userName;
    // 125 rivals are stored and 125 rows shown, one of them the player, so exactly one rival is
    // missing from the view. It must be the last one stored.
    EXPECT_TRUE(std::none_of(first.begin(), first.end(), [&](const UserData& r) { return r.userName == replaced; }))
        << "the last generated rival gives its place to the player";

    // A new session reads the same rivals back, whatever the score has become.
    CountriesUsersGenerator generator{world.config, world.totalScore};
    // New service objects over the same preferences: the rivals can only come from the stored
    // text, not from rows the first loader kept in memory.
    StorageLeaderboard storage{world.json, generator, world.config};
    LoaderDataUserLeaderboard loader{world.config, storage, world.totalScore, world.screens};
    world.totalScore.Set(5000);
    SaveService::SaveString(SaveKey::PlayerName, "Zed");
    const std::vector<UserData> second = loader.GetFilterData();
    ASSERT_EQ(second.size(), 125u);
    // The rivals were made around 300, so 5000 puts the player ahead of them all.
    EXPECT_TRUE(second.front().isPlayer);
    EXPECT_EQ(second.front().level, 5000);
    EXPECT_EQ(second.front().userName, "Zed");
    // Stops one short of the end, because the last stored rival is the one the player replaces.
    for (std::size_t i = 0; i + 1 < stored.allUsers.size(); ++i) {
        const UserData& rival = stored.allUsers[i];
        EXPECT_TRUE(std::any_of(second.begin(), second.end(), [&](const UserData& r) {
            return r.userName == rival.userName && r.level == rival.level && r.flagIndex == rival.flagIndex;
        })) << rival.userName;
    }
    EXPECT_EQ(StoredText(), text) << "showing the leaderboard stores nothing";
}

TEST_F(LeaderboardStorageTest, AStoredPlayerRowIsTheOneReplacedAndTiesPutTheLaterRowFirst) {
    // Stores R0 to R4 with scores 100, 110, 120, 130 and 140 and returns the names as shown. An
    // argument of -1 matches no index, so no stored row is marked as the player and the last
    // rival, R4, gives way.
    const auto shownOrder = [&](int storedPlayer) {
        std::vector<UserData> rows;
        for (int i = 0; i < 5; ++i) rows.emplace_back(i, 100 + 10 * i, fmt::format("R{0}", i), nullptr, 0, i == storedPlayer);
        world.storage.SetAndSave(rows);
        std::vector<std::string> order;
        for (const UserData& row : world.loader.GetFilterData()) order.push_back(row.isPlayer ? "You" : row.userName);
        return order;
    };
    world.totalScore.Set(130);  // R3's score
    // In R2's place, the player stands before R3 in the stored order, so R3 leads the tie.
    EXPECT_EQ(shownOrder(2), (std::vector<std::string>{"R4", "R3", "You", "R1", "R0"}));
    // In the last rival's place, the player leads every tie.
    EXPECT_EQ(shownOrder(-1), (std::vector<std::string>{"You", "R3", "R2", "R1", "R0"}));
}

// `Regenerated` tells which outcome is due: a fresh set of 125 rivals, or the two rows of the
// document kept.
struct StoredDocumentCase {
    std::string Name;
    std::string Text;
    std::string LogLine;
    bool Regenerated;

    friend void PrintTo(const StoredDocumentCase& c, std::ostream* os) { *os << c.Name; }
};

class StoredDocumentTest : public ::testing::TestWithParam<StoredDocumentCase> {};

TEST_P(StoredDocumentTest, IsReadOrReplacedWithALogLine) {
    const StoredDocumentCase& c = GetParam();
    LeaderboardFixture world(150, LeaderboardFixture::Config(125, 1, 50, 16));
    // The text has to be in the preferences before Load, which is what reads it.
    SaveService::SaveString(SaveKey::LeaderboardUsers, c.Text);
    Engine::LogCapture log;
    world.storage.Load();
    ASSERT_NE(world.storage.Data(), nullptr);
    const auto& rows = world.storage.Data()->allUsers;
    EXPECT_EQ(rows.size(), c.Regenerated ? 125u : 2u);
    // Kept rows must be mended as well as logged: 99 and -3 lie outside the 16 icons and have to
    // come back as an index that exists.
    for (const UserData& row : rows) EXPECT_TRUE(world.config.IsFlagIndex(row.flagIndex));
    EXPECT_TRUE(log.Contains(c.LogLine)) << c.LogLine;
    const std::vector<UserData> shown = world.loader.GetFilterData();
    EXPECT_EQ(PlayerCountOf(shown), 1);
}

// The deep document closes each of its 200000 brackets, so its depth is the only reason to refuse
// it. A reader that called itself once per bracket could run out of stack.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredDocumentTest,
    ::testing::Values(StoredDocumentCase{"NotJson", "{\"allUsers\":[", "could not be read", true},
                      StoredDocumentCase{"NoRows", "{\"allUsers\":[]}", "has no rows; new rivals are made", true},
                      StoredDocumentCase{"NotAnObject", "[1,2]", "has no rows; new rivals are made", true},
                      StoredDocumentCase{
                          "FlagPastTheIcons",
                          "{\"allUsers\":[{\"flagIndex\":99,\"level\":5,\"oldLevel\":0,\"userName\":\"A\",\"isPlayer\":false},"
                          "{\"flagIndex\":-3,\"level\":6,\"oldLevel\":0,\"userName\":\"B\",\"isPlayer\":false}]}",
                          "2 stored rows name a flag that does not exist", false},
                      StoredDocumentCase{"NestedTooDeep", "{\"allUsers\": " + std::string(200000, '[') + std::string(200000, ']') + "}",
                                         "nests deeper than 64 levels", true}),
    [](const auto& info) { return info.param.Name; });

// No settings file can make the generator allocate or loop without end: counts and ranges past
// their bounds are clamped, each with a line.
TEST(LeaderboardConfigTest, HugeCountsAndRangesAreClampedWithALogLine) {
    nlohmann::json json = {{"leaderboardAllCount", INT_MAX},
                           {"botsRanksRange", {{"min", 1}, {"max", INT_MAX}}},
                           {"botsRanksUpdateRange", {{"min", INT_MIN}, {"max", INT_MAX}}},
                           {"icons", nlohmann::json::array()}};
    for (int i = 0; i < 1000; ++i) json["icons"].push_back({{"pattern", "none"}});
    // The clamping happens inside FromJson, so the capture has to be in place before that call.
    Engine::LogCapture log;
    LeaderboardConfig config = LeaderboardConfig::FromJson(json, "Big.json");
    EXPECT_EQ(config.leaderboardAllCount, LeaderboardConfig::MaxRivals);
    EXPECT_EQ(config.botsRanksRange.Max, LeaderboardConfig::MaxRankRange);
    EXPECT_EQ(config.botsRanksUpdateRange.Min, -LeaderboardConfig::MaxRankRange);
    EXPECT_EQ(config.botsRanksUpdateRange.Max, LeaderboardConfig::MaxRankRange);
    EXPECT_EQ(config.icons.size(), static_cast<std::size_t>(LeaderboardConfig::MaxIcons));
    for (const char* line : {"leaderboardAllCount 2147483647 is above 1000; using 1000", "botsRanksRange: max 2147483647 is out of bounds",
                             "botsRanksUpdateRange: min -2147483648 is out of bounds", "1000 icons; only the first 256 are used"})
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, line)) << line;

    // 2000 names are more than the rival limit, so the count below is set by the clamped
    // configuration and not by a shortage of names.
    LeaderboardFixture world(2000, std::move(config));
    world.totalScore.Set(5);
    EXPECT_EQ(world.generator.GenerateNewAllBotData().size(), static_cast<std::size_t>(LeaderboardConfig::MaxRivals));
    // The range runs from 1 to the limit, and there is one running sum for each rank in it.
    EXPECT_EQ(world.generator.CumulativeChances().size(), static_cast<std::size_t>(LeaderboardConfig::MaxRankRange));
}

TEST_F(LeaderboardStorageTest, ANameThatIsNotUtf8IsStoredWithReplacementCharacters) {
    // C3 opens a two-byte character, but "(" cannot continue it, so only C3 is replaced and the
    // bracket survives. By default nlohmann::json throws when asked to write such text.
    world.storage.SetAndSave({UserData(0, 10, "Bad\xC3(", nullptr, 0, false)});
    const std::string text = StoredText();
    EXPECT_NE(text.find("Bad\xEF\xBF\xBD("), std::string::npos) << text;
    JsonDataLeaderboard stored;
    ASSERT_TRUE(world.json.TryLoad(SaveKey::LeaderboardUsers, stored));
    EXPECT_EQ(stored.allUsers.front().userName, "Bad\xEF\xBF\xBD(");
}

// Dates packed as yyyymmdd compare as plain integers: 10 March 2026 is 20260310, one more than the
// day before, and later days are larger across months and years too.
struct DailyRiseCase {
    std::string Name;
    std::optional<int> Stored;  // yyyymmdd; none: never
    bool Rises;

    friend void PrintTo(const DailyRiseCase& c, std::ostream* os) { *os << c.Name; }
};

class DailyRiseTest : public ::testing::TestWithParam<DailyRiseCase> {};

TEST_P(DailyRiseTest, RisesOnlyOnALaterDay) {
    const DailyRiseCase& c = GetParam();
    LeaderboardFixture world(10, LeaderboardFixture::Config(5, 1, 50, 2));
    // The upper end is left out of the draw, so a rise takes a rival from 10 to exactly 13.
    world.config.botsRanksUpdateRange = {3, 4};  // always 3
    // Without a stored date the key stays absent, which is how a first call looks.
    if (c.Stored) SaveService::SaveInt(RankDailyUpLeaderboard::KeyDateLeaderboard, *c.Stored);
    RankDailyUpLeaderboard daily{world.config, world.storage};
    std::vector<UserData> rows{UserData(0, 10, "A", nullptr, 0, false), UserData(0, 10, "P", nullptr, 0, true)};
    daily.DailyLeaderboardProgress(rows, Engine::CalendarDate{2026, 3, 10});
    EXPECT_EQ(rows[0].level, c.Rises ? 13 : 10);
    EXPECT_EQ(rows[1].level, 10) << "the player never rises";
    // A call that recorded nothing would read back the default 0 and fail, which is what the case
    // with no stored date relies on.
    EXPECT_GE(SaveService::LoadInt(RankDailyUpLeaderboard::KeyDateLeaderboard, 0), 20260310);
}

INSTANTIATE_TEST_SUITE_P(Cases, DailyRiseTest,
                         ::testing::Values(DailyRiseCase{"FirstCallOnlyRecords", std::nullopt, false},
                                           DailyRiseCase{"SameDay", 20260310, false}, DailyRiseCase{"NextDay", 20260309, true},
                                           DailyRiseCase{"ClockSetBack", 20260311, false}),
                         [](const auto& info) { return info.param.Name; });

}  // namespace LeaderboardTests
