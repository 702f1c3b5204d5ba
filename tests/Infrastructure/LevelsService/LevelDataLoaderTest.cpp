/*
 * Checks how level files become level objects, and what is logged when they can't. The parse tests
 * hand JSON straight to ParseLevel; the others write files under a temporary asset root and load a
 * catalogue, an endless list or a single level from there. Two outcomes run through the tests: a
 * scalar that is left out or mistyped takes its default with a warning, while a broken rule of the
 * format drops the whole level with an error. Lists of levels drop the bad entries and keep the
 * order of the rest. A LogCapture has to exist before the call whose messages it checks.
 */
#include "Infrastructure/LevelsService/LevelDataLoader.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Assets.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

using namespace Infrastructure;
using Engine::LogLevel;
using Mechanics::EnemyType;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A sound level that each bad case below breaks in one way.
json GoodLevel(const std::string& id = "Meadow") {
    // The Basic rule leaves out five fields and the Tank rule sets them all, so one document
    // covers both defaults and explicit values.
    json level = json::parse(R"({
        "levelId": "Meadow",
        "spawnRatePoints": [{"round": 1, "enemies": 1}, {"round": 5, "enemies": 3}],
        "spawnRules": [
            {"enemyType": "Basic", "powerGrowthMultiplier": 0.5, "spawnWeight": 3},
            {"enemyType": "Tank", "minRound": 3, "maxRound": 8, "defaultPower": 4, "powerGrowthMultiplier": 0.25,
             "spawnWeight": 0.5, "minSpawnDistance": 6, "maxSpawnDistance": 7}
        ],
        "victoryConditions": [{"type": "RoundPassedCondition", "targetRound": 6}],
        "defeatConditions": [{"type": "EnemyReachedPlayerCondition"}],
        "limits": [{"type": "ReviveAttempts", "limit": 2}, {"type": "FreezeBooster", "limit": 999}]
    })");
    // Levels listed together need different identifiers, because a repeated levelId is dropped by
    // the loaders.
    level["levelId"] = id;
    return level;
}

// Gives each test its own asset root with an empty Levels folder, and takes both away afterwards.
class LevelFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterised tests have names such as IsLoggedAndLeftOut/0, and the slash would
        // otherwise make a nested folder.
        std::replace(name.begin(), name.end(), '/', '_');
        Root = fs::temp_directory_path() / ("tm-levels-" + std::to_string(::getpid()) + "-" + name);
        // Process numbers are reused, so a folder left by an aborted run could have the same name.
        // Clearing it keeps old files out of this test.
        fs::remove_all(Root);
        fs::create_directories(Root / "Levels");
        Engine::Assets::SetRoot(Root);
    }
    void TearDown() override {
        // The root is set through a static call and outlives the fixture, so it is reset before
        // its folder disappears.
        Engine::Assets::SetRoot({});
        fs::remove_all(Root);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is complete
    // on disk before a loader opens it. Opening truncates, so a second write to the same name
    // replaces the first. The parent folder must already exist.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(Root / relative) << text; }
    void WriteJson(const std::string& relative, const json& document) { Write(relative, document.dump(2)); }

    fs::path Root;
};

TEST(LevelParseTest, ReadsEveryField) {
    Engine::LogCapture log;
    const LevelConfigPtr level = LevelDataLoader::ParseLevel(GoodLevel(), "Meadow.json");
    ASSERT_NE(level, nullptr);
    // The five fields missing from the Basic rule share a single warning, and nothing else about a
    // sound level is logged.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Meadow.json: left out, so at their defaults: minRound, maxRound, defaultPower, "
                             "minSpawnDistance, maxSpawnDistance"));
    EXPECT_EQ(level->LevelId, "Meadow");
    ASSERT_EQ(level->SpawnRatePoints.size(), 2u);
    EXPECT_EQ(level->SpawnRatePoints[1].Round, 5);
    EXPECT_EQ(level->SpawnRatePoints[1].Enemies, 3);

    ASSERT_EQ(level->SpawnRules.size(), 2u);
    const EnemySpawnRule& basic = level->SpawnRules[0];
    EXPECT_EQ(basic.EnemyType, EnemyType::Basic);
    EXPECT_EQ(basic.MinRound, 1);  // left out: the code defaults
    EXPECT_EQ(basic.MaxRound, 999);
    EXPECT_EQ(basic.DefaultPower, 1);
    EXPECT_EQ(basic.PowerGrowthMultiplier, 0.5f);
    EXPECT_EQ(basic.SpawnWeight, 3.0f);
    EXPECT_EQ(basic.MinSpawnDistance, 5);
    EXPECT_EQ(basic.MaxSpawnDistance, 5);
    const EnemySpawnRule& tank = level->SpawnRules[1];
    EXPECT_EQ(tank.EnemyType, EnemyType::Tank);
    EXPECT_EQ(tank.MinRound, 3);
    EXPECT_EQ(tank.MaxRound, 8);
    EXPECT_EQ(tank.DefaultPower, 4);
    EXPECT_EQ(tank.PowerGrowthMultiplier, 0.25f);
    EXPECT_EQ(tank.SpawnWeight, 0.5f);
    EXPECT_EQ(tank.MinSpawnDistance, 6);
    EXPECT_EQ(tank.MaxSpawnDistance, 7);

    // The condition lists are optional, so presence is asserted before they are dereferenced; the
    // ASSERT forms end the test instead of reading an empty optional.
    ASSERT_TRUE(level->VictoryConditions.has_value());
    ASSERT_EQ(level->VictoryConditions->size(), 1u);
    EXPECT_EQ((*level->VictoryConditions)[0].Kind, GameEndConditionKind::RoundPassed);
    EXPECT_EQ((*level->VictoryConditions)[0].TargetRound, 6);
    ASSERT_EQ(level->DefeatConditions->size(), 1u);
    EXPECT_EQ((*level->DefeatConditions)[0].Kind, GameEndConditionKind::EnemyReachedPlayer);
    const std::map<LevelLimitType, int> limits{{LevelLimitType::ReviveAttempts, 2}, {LevelLimitType::FreezeBooster, 999}};
    EXPECT_EQ(level->SerializedLimitsForJson(), limits);
}

// The document holds little beyond what a level can't do without: an identifier and a
// ReviveAttempts limit, for which 0 is a valid value. The one condition is there to show the
// default of targetRound.
TEST(LevelParseTest, LeftOutFieldsTakeTheCodeDefaults) {
    const json minimal = json::parse(R"({"levelId": "Bare", "limits": [{"type": "ReviveAttempts", "limit": 0}],
                                         "victoryConditions": [{"type": "RoundPassedCondition"}]})");
    Engine::LogCapture log;
    const LevelConfigPtr level = LevelDataLoader::ParseLevel(minimal, "Bare.json");
    ASSERT_NE(level, nullptr);
    // Logged once for the file, not silently.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Bare.json: left out, so at their defaults: spawnRatePoints, spawnRules, "
                             "targetRound, defeatConditions"));
    EXPECT_TRUE(level->SpawnRatePoints.empty());
    EXPECT_TRUE(level->SpawnRules.empty());
    EXPECT_EQ((*level->VictoryConditions)[0].TargetRound, 5);
    EXPECT_FALSE(level->DefeatConditions.has_value());  // no list, not an empty one
}

TEST(LevelParseTest, AWronglyTypedValueTakesItsDefaultWithAWarning) {
    json level = GoodLevel();
    // Only this value falls back: maxRound becomes 999, which still lies after minRound 3, so the
    // range check passes and the level is kept.
    level["spawnRules"][1]["maxRound"] = "eight";
    Engine::LogCapture log;
    const LevelConfigPtr parsed = LevelDataLoader::ParseLevel(level, "Meadow.json");
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->SpawnRules[1].MaxRound, 999);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "maxRound"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// One way to break the sound level, with the text that the resulting error must contain.
struct BadLevelCase {
    const char* Name;
    const char* Patch;   // a JSON merge patch over the good level
    const char* Reason;  // text of the logged error
};

void PrintTo(const BadLevelCase& c, std::ostream* os) { *os << c.Name; }

// A merge patch removes a member whose value is null and replaces a list as a whole. So
// {"levelId": null} takes the identifier out, and a patched spawnRules holds just the rules
// written in the patch, with their other fields at the defaults. Some cases sit right at a limit:
// maxSpawnDistance 7 passes in the sound level and 8 fails here. 1e39 fits a double but not a
// float, so the range has to be checked before the value is narrowed; -1e300 is likewise reported
// as out of range and not as below 0.
const BadLevelCase BadLevels[] = {
    {"NoId", R"({"levelId": null})", "no levelId"},
    {"EmptyId", R"({"levelId": ""})", "no levelId"},
    {"TargetRoundZero", R"({"victoryConditions": [{"type": "RoundPassedCondition", "targetRound": 0}]})", "targetRound 0 is below 1"},
    {"TargetRoundNegative", R"({"defeatConditions": [{"type": "RoundPassedCondition", "targetRound": -4}]})", "targetRound -4 is below 1"},
    {"CurveRoundZero", R"({"spawnRatePoints": [{"round": 0, "enemies": 1}]})", "round 0 is below 1"},
    {"CurveNegativeEnemies", R"({"spawnRatePoints": [{"round": 1, "enemies": -2}]})", "enemies -2 is below 0"},
    {"UnsortedCurve", R"({"spawnRatePoints": [{"round": 5, "enemies": 3}, {"round": 1, "enemies": 1}]})", "not in ascending round order"},
    {"CurveNotAList", R"({"spawnRatePoints": {"round": 1}})", "\"spawnRatePoints\" must be a list"},
    {"RulesNotAList", R"({"spawnRules": 3})", "\"spawnRules\" must be a list"},
    {"RuleNotAnObject", R"({"spawnRules": ["Basic"]})", "spawnRules[0] must be an object"},
    {"UnknownEnemy", R"({"spawnRules": [{"enemyType": "Dragon"}]})", "names nothing known: \"Dragon\""},
    {"EnemyCaseMatters", R"({"spawnRules": [{"enemyType": "basic"}]})", "names nothing known"},
    {"EnemyNotAName", R"({"spawnRules": [{"enemyType": 3}]})", "\"enemyType\" must be a name"},
    {"RoundsReversed", R"({"spawnRules": [{"minRound": 5, "maxRound": 4}]})", "minRound 5 is after maxRound 4"},
    {"NoPower", R"({"spawnRules": [{"defaultPower": 0}]})", "defaultPower 0 is below 1"},
    {"NegativeWeight", R"({"spawnRules": [{"spawnWeight": -1}]})", "spawnWeight -1 is below 0"},
    {"NegativeGrowth", R"({"spawnRules": [{"powerGrowthMultiplier": -0.5}]})", "powerGrowthMultiplier -0.5 is below 0"},
    {"GrowthPastFloat", R"({"spawnRules": [{"powerGrowthMultiplier": 1e39}]})", "\"powerGrowthMultiplier\" is out of range"},
    {"WeightPastFloat", R"({"spawnRules": [{"spawnWeight": -1e300}]})", "\"spawnWeight\" is out of range"},
    {"IntoPlayerColumns", R"({"spawnRules": [{"minSpawnDistance": 0, "maxSpawnDistance": 3}]})", "puts enemies into the player's columns"},
    {"NegativeDistance", R"({"spawnRules": [{"minSpawnDistance": -2, "maxSpawnDistance": -2}]})", "puts enemies into the player's columns"},
    {"PastTheBoard", R"({"spawnRules": [{"minSpawnDistance": 5, "maxSpawnDistance": 8}]})", "past the board's last column 8"},
    {"MinPastTheBoard", R"({"spawnRules": [{"minSpawnDistance": 8, "maxSpawnDistance": 2}]})", "past the board's last column"},
    {"ThrowerWithoutBasic", R"({"spawnRules": [{"enemyType": "SpawnThrower"}]})", "SpawnThrower enemies need a Basic spawn rule"},
    {"SpawnerCrateWithoutBasic", R"({"spawnRules": [{"enemyType": "Tank"}, {"enemyType": "SpawnerCrate"}]})",
     "SpawnerCrate enemies need a Basic spawn rule"},
    {"UnknownCondition", R"({"victoryConditions": [{"type": "AllEnemiesDeadCondition"}]})", "names nothing known"},
    {"ConditionWithoutClass", R"({"defeatConditions": [{"targetRound": 3}]})", "\"type\" is missing"},
    {"ConditionsNotAList", R"({"defeatConditions": "EnemyReachedPlayerCondition"})", "\"defeatConditions\" must be a list"},
    {"NoReviveLimit", R"({"limits": [{"type": "FreezeBooster", "limit": 3}]})", "sets no ReviveAttempts limit"},
    {"NoLimits", R"({"limits": null})", "sets no ReviveAttempts limit"},
    {"LimitTwice", R"({"limits": [{"type": "ReviveAttempts", "limit": 1}, {"type": "ReviveAttempts", "limit": 3}]})",
     "ReviveAttempts is limited twice"},
    {"NegativeLimit", R"({"limits": [{"type": "ReviveAttempts", "limit": -1}]})", "limit -1 is below 0"},
    {"UnknownLimit", R"({"limits": [{"type": "ReviveAttempts", "limit": 1}, {"type": "Teleport", "limit": 1}]})",
     "names nothing known: \"Teleport\""},
    {"LimitWithoutType", R"({"limits": [{"type": "ReviveAttempts", "limit": 1}, {"limit": 1}]})", "\"type\" is missing"},
};

// Takes the file fixture as its base because each case is tried twice: parsed directly and as a
// file within a catalogue.
class BadLevelTest : public LevelFilesTest, public ::testing::WithParamInterface<BadLevelCase> {};

TEST_P(BadLevelTest, IsLoggedAndLeftOut) {
    const auto& c = GetParam();
    json level = GoodLevel();
    // Patches a fresh copy, so no case sees the damage of another.
    level.merge_patch(json::parse(c.Patch));
    Engine::LogCapture log;
    EXPECT_EQ(LevelDataLoader::ParseLevel(level, "Bad.json"), nullptr);
    // On failure the first logged text is printed, if there is one, which shows the reason that
    // was given instead.
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.Reason)) << (log.Entries().empty() ? "" : log.Entries()[0].Text);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Bad.json: the level is left out"));

    // In a catalogue it is skipped and the sound levels around it stay, in order.
    WriteJson("Levels/First.json", GoodLevel("First"));
    WriteJson("Levels/Bad.json", level);
    WriteJson("Levels/Last.json", GoodLevel("Last"));
    // The bad file stands between two sound ones, so the checks would notice both a load that
    // stops early and a gap left in the indices.
    Write("Levels/Catalogue.json", R"({"levels": ["First.json", "Bad.json", "Last.json"]})");
    const LevelsConfig catalogue = LevelDataLoader::LoadCatalogue();
    ASSERT_EQ(catalogue.TotalLevels(), 2);
    EXPECT_EQ(catalogue.GetLevelByIndex(0)->LevelId, "First");
    EXPECT_EQ(catalogue.GetLevelByIndex(1)->LevelId, "Last");
}

// The case name becomes the end of the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadLevelTest, ::testing::ValuesIn(BadLevels),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LevelParseTest, ALevelThatIsNoObjectIsLeftOut) {
    Engine::LogCapture log;
    EXPECT_EQ(LevelDataLoader::ParseLevel(json::array({1, 2}), "List.json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a level must be an object"));
}

// Traced by entry: B is kept, Missing can't be read, 7 is no file name, Broken is cut-off JSON,
// Twin is kept under the identifier A, and A.json is then dropped because A is taken. The level at
// index 1 therefore comes from Twin.json.
TEST_F(LevelFilesTest, TheCatalogueKeepsItsOrderAndSkipsWhatItCannotUse) {
    WriteJson("Levels/A.json", GoodLevel("A"));
    WriteJson("Levels/B.json", GoodLevel("B"));
    WriteJson("Levels/Twin.json", GoodLevel("A"));
    Write("Levels/Broken.json", "{\"levelId\": ");
    Write("Levels/Catalogue.json", R"({"levels": ["B.json", "Missing.json", 7, "Broken.json", "Twin.json", "A.json"]})");
    Engine::LogCapture log;
    const LevelsConfig catalogue = LevelDataLoader::LoadCatalogue();
    ASSERT_EQ(catalogue.TotalLevels(), 2);
    EXPECT_EQ(catalogue.GetLevelByIndex(0)->LevelId, "B");
    EXPECT_EQ(catalogue.GetLevelByIndex(1)->LevelId, "A");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Levels/Missing.json could not be read; the level is left out"));
    // The position is zero-based: 7 is the third entry, hence levels[2].
    EXPECT_TRUE(log.Contains(LogLevel::Error, "entries that are not file names left out (1 in all, the first levels[2])"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Levels/Broken.json could not be read"));
    // The first holder of an identifier keeps it, whichever file comes later.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "levels whose levelId is already taken left out (1 in all, the first \"A\")"));
}

// Repeats are counted and reported by kind, so a huge faulty list gives three errors and not
// thousands.
TEST_F(LevelFilesTest, ALargeCatalogueReadsEachFileOnceAndLogsEachKindOfRepeatOnce) {
    json names = json::array();
    for (int i = 0; i < 50; ++i) {
        // Fifty files share forty identifiers: L40.json to L49.json carry L0 to L9 again, which
        // makes the 10 repeated levelIds and leaves 40 levels.
        WriteJson(fmt::format("Levels/L{0}.json", i), GoodLevel(fmt::format("L{0}", i % 40)));
        names.push_back(fmt::format("L{0}.json", i));
    }
    // Of the 20000 extra entries, those at 0, 3, 6 up to 19998 are numbers, 6667 in all. The other
    // 13333 name files already listed above, the first at i = 1, which is L1.json.
    for (int i = 0; i < 20000; ++i) names.push_back(i % 3 == 0 ? json(i) : json(fmt::format("L{0}.json", i % 50)));
    WriteJson("Levels/Catalogue.json", json{{"levels", names}});
    Engine::LogCapture log;
    const LevelsConfig catalogue = LevelDataLoader::LoadCatalogue();
    EXPECT_EQ(catalogue.TotalLevels(), 40);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "entries that repeat a level file left out (13333 in all, the first Levels/L1.json)"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "entries that are not file names left out (6667 in all"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "levels whose levelId is already taken left out (10 in all, the first \"L0\")"));
}

TEST_F(LevelFilesTest, AnEmptyOrMissingCatalogueIsLoggedAndHoldsNoLevel) {
    // The null entry means no file at all and must come first, because a file written by one round
    // is still there in the next.
    const char* catalogues[] = {nullptr, R"({"levels": []})", R"({"levels": "A.json"})", R"([])"};
    for (const char* text : catalogues) {
        if (text) Write("Levels/Catalogue.json", std::string(text));
        // A new capture for each round, so a message from an earlier catalogue can't satisfy this
        // one's check.
        Engine::LogCapture log;
        const LevelsConfig catalogue = LevelDataLoader::LoadCatalogue();
        EXPECT_EQ(catalogue.TotalLevels(), 0);
        EXPECT_EQ(catalogue.GetLevelByIndex(0), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "holds no playable level")) << (text ? text : "no file");
    }
}

// Two of six rows survive. The E_Copy row has an identifier the campaign already uses, E_Bare
// lacks the levelData wrapper, the row at index 3 names no file, and the Extreme row names the
// file of the Easy row again. The dropped Normal rows leave no gap, so Hard moves up to index 1.
TEST_F(LevelFilesTest, EndlessDifficultiesLoadTheirSingleLevels) {
    WriteJson("Levels/E_Easy.json", json{{"levelData", GoodLevel("Endless Easy")}});
    WriteJson("Levels/E_Hard.json", json{{"levelData", GoodLevel("Endless Hard")}});
    WriteJson("Levels/E_Copy.json", json{{"levelData", GoodLevel("Campaign 1")}});
    WriteJson("Levels/E_Bare.json", GoodLevel("No wrapper"));
    Write("Levels/Endless.json", R"({"difficultyLevels": [
        {"difficultyLevel": "Easy", "levelConfig": "E_Easy.json"},
        {"difficultyLevel": "Normal", "levelConfig": "E_Copy.json"},
        {"difficultyLevel": "Normal", "levelConfig": "E_Bare.json"},
        {"difficultyLevel": "Hard"},
        {"difficultyLevel": "Hard", "levelConfig": "E_Hard.json"},
        {"difficultyLevel": "Extreme", "levelConfig": "E_Easy.json"}
    ]})");
    // The campaign catalogue is passed in because its identifiers count as taken for the endless
    // levels too. It is built before the capture starts, so the warning about its defaults stays
    // out of the log checked below.
    const LevelsConfig catalogue({LevelDataLoader::ParseLevel(GoodLevel("Campaign 1"), "Campaign")});
    Engine::LogCapture log;
    const EndlessDifficultiesConfig config = LevelDataLoader::LoadEndlessDifficulties(catalogue, "Levels/Endless.json");
    ASSERT_EQ(config.DifficultyLevels.size(), 2u);
    EXPECT_EQ(config.DifficultyLevels[0].DifficultyLevel, DifficultyLevel::Easy);
    EXPECT_EQ(config.DifficultyLevels[0].LevelConfig->LevelData()->LevelId, "Endless Easy");
    EXPECT_EQ(config.DifficultyLevels[1].DifficultyLevel, DifficultyLevel::Hard);
    EXPECT_EQ(config.DifficultyLevels[1].Toggle, nullptr);  // the popup sets it
    EXPECT_TRUE(log.Contains(LogLevel::Error, "rows whose levelId is already taken left out (1 in all, the first \"Campaign 1\")"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Levels/E_Bare.json: \"levelData\" is missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "rows without a levelConfig file left out (1 in all, the first difficultyLevels[3])"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "rows that repeat a level file left out (1 in all, the first Levels/E_Easy.json)"));
}

TEST_F(LevelFilesTest, SingleLevelAssetsWrapTheirLevel) {
    WriteJson("Levels/Start.json", json{{"levelData", GoodLevel("Start")}});
    const auto single = LevelDataLoader::LoadSingleLevel("Levels/Start.json");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->LevelData()->LevelId, "Start");
    // Started after the successful load, so the match on "left out" can't come from the defaults
    // warning of Start.json, which uses the same words.
    Engine::LogCapture log;
    EXPECT_EQ(LevelDataLoader::LoadSingleLevel("Levels/Nothing.json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "left out"));
    EXPECT_NE(SingleLevelConfig{}.LevelData(), nullptr);  // a fresh asset holds a fresh level
}

}  // namespace
