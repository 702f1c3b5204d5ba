/*
 * Checks how level progress is loaded from the preference store, changed by completions and
 * written back as JSON. Each test puts its own store on a file in a temporary folder and makes it
 * the current one, so a LevelsSaveSystem created in the test reads and writes there. Results are
 * checked through the records the system returns and by opening the file again with a second
 * store. The parameterised cases cover stored text from valid to unreadable, and whether a backup
 * of it must be kept.
 */
#include "Engine/Core/Log.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/Saving/Levels/LevelsSaveSystem.h"
#include "Infrastructure/Saving/SaveKey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace LevelsSaveTests {

namespace fs = std::filesystem;
using namespace Infrastructure;

// Only the id is filled in. Records are found by that id, so two separate calls with "L1" lead to
// the same record.
LevelConfigPtr Level(std::string id) {
    auto level = std::make_shared<LevelConfigData>();
    level->LevelId = std::move(id);
    return level;
}

// Metric values are stored as text, so round 7 becomes "7"; the save system has to recognise
// integers by itself.
std::vector<LevelCompletionMetric> Round(int round) { return {{std::string(LevelMetricKeys::Round), std::to_string(round)}}; }

// The preference store in a temporary folder; OnDisk() reads what a crash right now would keep.
class LevelsSaveSystemTest : public ::testing::Test {
protected:
    // Static because it initialises a member before the fixture is complete. The random suffix
    // keeps test runs from sharing a folder.
    static fs::path MakeFolder() {
        std::random_device rd;
        fs::path made = fs::temp_directory_path() / ("levels-save-test-" + std::to_string(rd()));
        fs::create_directories(made);
        return made;
    }
    ~LevelsSaveSystemTest() override { fs::remove_all(folder); }

    std::string OnDisk(std::string_view key) {
        // A new store on the same file sees only what has been written out, not what the fixture's
        // store still holds in memory. The "<absent>" default tells a missing key from an empty
        // value.
        Engine::PreferenceStore disk(folder / "prefs.json");
        return disk.GetString(key, "<absent>");
    }

    // The order of these three members matters: the store needs the folder's path, and prefs needs
    // the store.
    fs::path folder = MakeFolder();
    Engine::PreferenceStore store{folder / "prefs.json"};
    Engine::ScopedPrefs prefs{store};
};

struct ProgressCase {
    std::string Name;
    // No value means the key is not written at all, which is a different case from an empty stored
    // string.
    std::optional<std::string> Stored;
    std::vector<std::pair<std::string, LevelPointState>> Records;  // what the map sees for L1 and L2
    // When true, Stored must have a value, because the test compares the backup with *Stored.
    bool BackedUp;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.Name; }
};

class StoredProgressTest : public LevelsSaveSystemTest, public ::testing::WithParamInterface<ProgressCase> {};

// Loading never stops start-up; whatever could not be read is kept under the backup key before a
// later save could overwrite it.
TEST_P(StoredProgressTest, StoredProgressGivesRecordsAndKeepsWhatItCannotRead) {
    const ProgressCase& c = GetParam();
    // Written before the system is created, so the text is in place whenever the system loads it.
    if (c.Stored) store.SetString("LevelsSaveData", *c.Stored);
    LevelsSaveSystem system;
    for (const auto& [id, state] : c.Records) {
        LevelSaveData* record = system.GetDataForLevel(Level(id));
        // A valid id yields a record even if the stored text had none; such a record starts as
        // Closed.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->LevelState, state) << id;
    }
    // Checked before any save, so the backup has to come from loading.
    EXPECT_EQ(store.HasKey(SaveKeys::Backup(SaveKey::LevelsSaveData)), c.BackedUp);
    if (c.BackedUp) {
        EXPECT_EQ(store.GetString(SaveKeys::Backup(SaveKey::LevelsSaveData)), *c.Stored);
    }

    // A later win keeps the earlier text: in the backup, or merged in the records.
    system.SaveLevelProgress(Level("L3"), Round(2));
    if (c.BackedUp) {
        // Read from disk this time: the save must have written the backup out too, not just the
        // new progress.
        EXPECT_EQ(OnDisk(SaveKeys::Backup(SaveKey::LevelsSaveData)), *c.Stored);
    }
}

// In the stored form levelState 1 means Complete and 0 means Closed.
const std::string ValidDocument =
    R"({"levels":[{"levelId":"L1","levelState":1,"metrics":[{"key":"round","value":"7"}]},{"levelId":"L2","levelState":0,"metrics":[]}]})";

// Absent, valid and empty text need no backup; text that is lost wholly or in part does. In
// MistypedState, L1 has the string "1" where a number belongs, so it stays Closed, while L2 loads
// as Complete and the whole text is still backed up. The names become part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Progress, StoredProgressTest,
    ::testing::Values(ProgressCase{"Absent", std::nullopt, {{"L1", LevelPointState::Closed}, {"L2", LevelPointState::Closed}}, false},
                      ProgressCase{"Valid", ValidDocument, {{"L1", LevelPointState::Complete}, {"L2", LevelPointState::Closed}}, false},
                      ProgressCase{"Empty", "", {{"L1", LevelPointState::Closed}}, false},
                      ProgressCase{"Malformed", "{\"levels\":[{\"levelId\":\"L1\",\"lev", {{"L1", LevelPointState::Closed}}, true},
                      ProgressCase{"NotJson", "progress", {{"L1", LevelPointState::Closed}}, true},
                      ProgressCase{"WrongShape", R"([{"levelId":"L1"}])", {{"L1", LevelPointState::Closed}}, true},
                      ProgressCase{"LevelsNotAList", R"({"levels":{"levelId":"L1"}})", {{"L1", LevelPointState::Closed}}, true},
                      // A mistyped field keeps its default; the other records and fields load.
                      ProgressCase{
                          "MistypedState",
                          R"({"levels":[{"levelId":"L1","levelState":"1","metrics":[]},{"levelId":"L2","levelState":1,"metrics":[]}]})",
                          {{"L1", LevelPointState::Closed}, {"L2", LevelPointState::Complete}},
                          true},
                      ProgressCase{"RecordWithoutId",
                                   R"({"levels":[{"levelState":1,"metrics":[]},{"levelId":"L2","levelState":1,"metrics":[]}]})",
                                   {{"L2", LevelPointState::Complete}},
                                   true}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return info.param.Name; });

TEST_F(LevelsSaveSystemTest, IntegerMetricsKeepTheirBestAndOthersTakeTheLatest) {
    LevelsSaveSystem system;
    const LevelConfigPtr level = Level("L1");
    system.SaveLevelProgress(level, Round(7));
    // For integers the larger value wins: 5 leaves the stored 7 alone, and the later 9 replaces
    // it.
    system.SaveLevelProgress(level, Round(5));
    EXPECT_EQ(system.GetDataForLevel(level)->GetMetric("round"), "7");
    system.SaveLevelProgress(level, Round(9));
    EXPECT_EQ(system.GetDataForLevel(level)->GetMetric("round"), "9");

    // Sets the value directly, past the best-value rule. "many" is not an integer, so there is
    // nothing to compare and the next save simply takes 3.
    system.GetDataForLevel(level)->SetMetric("round", "many");
    system.SaveLevelProgress(level, Round(3));
    EXPECT_EQ(system.GetDataForLevel(level)->GetMetric("round"), "3");
}

// The map asks about three levels, the player completes the first: the document, on disk at once.
TEST_F(LevelsSaveSystemTest, RecordsAskedForAreWrittenWithTheNextCompletion) {
    LevelsSaveSystem system;
    // Asking is enough to create a record. They stay in the order of asking, which is the order
    // expected in the file.
    for (const char* id : {"L1", "L2", "L3"}) system.GetDataForLevel(Level(id));
    LevelSaveData* record = system.SaveLevelProgress(Level("L1"), Round(4));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record, system.GetDataForLevel(Level("L1")));  // the same record every time
    EXPECT_EQ(OnDisk("LevelsSaveData"), R"({"levels":[{"levelId":"L1","levelState":1,"metrics":[{"key":"round","value":"4"}]},)"
                                        R"({"levelId":"L2","levelState":0,"metrics":[]},{"levelId":"L3","levelState":0,"metrics":[]}]})");

    // A second system has no records in memory, so a Complete state here must come from the stored
    // text.
    LevelsSaveSystem reloaded;
    EXPECT_EQ(reloaded.GetDataForLevel(Level("L1"))->LevelState, LevelPointState::Complete);
}

TEST_F(LevelsSaveSystemTest, ALaterRecordWithTheSameIdReplacesTheEarlierInItsPlace) {
    // A appears twice, Closed and then Complete. The later state wins but takes the first
    // position, so the saved order is A, B and not B, A.
    store.SetString("LevelsSaveData", R"({"levels":[{"levelId":"A","levelState":0,"metrics":[]},)"
                                      R"({"levelId":"B","levelState":0,"metrics":[]},{"levelId":"A","levelState":1,"metrics":[]}]})");
    LevelsSaveSystem system;
    EXPECT_EQ(system.GetDataForLevel(Level("A"))->LevelState, LevelPointState::Complete);
    // A completion without metrics still marks B as Complete and causes the write that is checked
    // next.
    system.SaveLevelProgress(Level("B"), {});
    EXPECT_EQ(OnDisk("LevelsSaveData"),
              R"({"levels":[{"levelId":"A","levelState":1,"metrics":[]},{"levelId":"B","levelState":1,"metrics":[]}]})");
}

TEST_F(LevelsSaveSystemTest, AnInvalidLevelIsLoggedAndWritesNothing) {
    LevelsSaveSystem system;
    Engine::LogCapture log;
    // Two kinds of invalid level, a null pointer here and an empty id below. Each returns null and
    // logs one error, which makes the two counted.
    EXPECT_EQ(system.GetDataForLevel(LevelConfigPtr()), nullptr);
    EXPECT_EQ(system.SaveLevelProgress(Level(""), Round(3)), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[LevelsSaveSystem] Invalid LevelConfigDTO passed."));
    EXPECT_FALSE(store.HasKey("LevelsSaveData"));
}

TEST_F(LevelsSaveSystemTest, AnIdThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    LevelsSaveSystem system;
    // The bytes FF and FE cannot occur in UTF-8, and the JSON library throws on such text by
    // default when writing it. Each one must come out as U+FFFD, the bytes EF BF BD, in the id as
    // well as in the metric value.
    EXPECT_NO_THROW(system.SaveLevelProgress(Level("L\xff"), {{"note", "\xfe"}}));
    EXPECT_EQ(
        OnDisk("LevelsSaveData"),
        "{\"levels\":[{\"levelId\":\"L\xEF\xBF\xBD\",\"levelState\":1,\"metrics\":[{\"key\":\"note\",\"value\":\"\xEF\xBF\xBD\"}]}]}");
}

}  // namespace LevelsSaveTests
