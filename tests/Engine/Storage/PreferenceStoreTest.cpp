#include "Engine/Storage/PreferenceStore.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised names hold a slash
        _folder = fs::temp_directory_path() / ("tm-prefs-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        File = _folder / "prefs.json";
    }
    void TearDown() override { fs::remove_all(_folder); }

    const fs::path& Folder() const { return _folder; }
    fs::path File;

private:
    fs::path _folder;
};

TEST_F(PreferenceStoreTest, ValuesOfEachTypeSurviveFlushAndReopen) {
    const std::string awkward = "quote \" backslash \\ newline \n tab \t nul-free unicode \xC3\xA9\xE2\x82\xAC";
    {
        PreferenceStore store(File);
        EXPECT_EQ(store.Path(), File);
        store.SetInt("CountCoin", 120);
        store.SetInt("Min", INT_MIN);
        store.SetInt("Max", INT_MAX);
        store.SetFloat("Volume", 0.1f);
        store.SetFloat("Tiny", 1.17549435e-38f);
        store.SetFloat("Odd", 16777217.0f);
        store.SetFloat("Negative", -3.25e7f);
        store.SetString("PlayerName", "You");
        store.SetString("Awkward", awkward);
        store.SetString("Empty", "");
        store.SetString("key with \"quotes\" and spaces", "v");
        EXPECT_EQ(store.GetInt("CountCoin"), 120);  // reads see writes before any flush
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore store(File);
    EXPECT_EQ(store.GetInt("CountCoin"), 120);
    EXPECT_EQ(store.GetInt("Min"), INT_MIN);
    EXPECT_EQ(store.GetInt("Max"), INT_MAX);
    EXPECT_EQ(store.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(store.GetFloat("Tiny"), 1.17549435e-38f);
    EXPECT_EQ(store.GetFloat("Odd"), 16777217.0f);
    EXPECT_EQ(store.GetFloat("Negative"), -3.25e7f);
    EXPECT_EQ(store.GetString("PlayerName"), "You");
    EXPECT_EQ(store.GetString("Awkward"), awkward);
    EXPECT_TRUE(store.HasKey("Empty"));
    EXPECT_EQ(store.GetString("Empty", "default"), "");
    EXPECT_EQ(store.GetString("key with \"quotes\" and spaces"), "v");

    // The file stays readable by a person: one typed entry per key.
    auto document = nlohmann::json::parse(ReadAll(File));
    EXPECT_EQ(document["CountCoin"], nlohmann::json({{"int", 120}}));
    EXPECT_EQ(document["PlayerName"], nlohmann::json({{"string", "You"}}));
    EXPECT_NE(ReadAll(File).find("\"Volume\": {\"float\": 0.1}"), std::string::npos) << ReadAll(File);
    EXPECT_EQ(FileNames(Folder()), std::vector<std::string>{"prefs.json"});  // no temp file left behind
}

TEST_F(PreferenceStoreTest, AbsentKeysAndOtherTypesReadAsTheDefault) {
    PreferenceStore store(File);
    EXPECT_FALSE(store.HasKey("Missing"));
    EXPECT_EQ(store.GetInt("Missing"), 0);
    EXPECT_EQ(store.GetInt("Missing", -1), -1);
    EXPECT_EQ(store.GetFloat("Missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("Missing", "none"), "none");

    store.SetInt("Number", 7);
    store.SetFloat("Fraction", 0.5f);
    store.SetString("Text", "7");
    EXPECT_EQ(store.GetFloat("Number", -1.f), -1.f);
    EXPECT_EQ(store.GetString("Number", "d"), "d");
    EXPECT_EQ(store.GetInt("Fraction", -1), -1);
    EXPECT_EQ(store.GetInt("Text", -1), -1);

    store.SetString("Number", "now text");  // a write of another type replaces the entry
    EXPECT_EQ(store.GetInt("Number", -1), -1);
    EXPECT_EQ(store.GetString("Number"), "now text");
}

TEST_F(PreferenceStoreTest, DeletesReachTheFile) {
    {
        PreferenceStore store(File);
        store.SetInt("Kept", 1);
        store.SetInt("Deleted", 0);
        store.SetString("AlsoDeleted", "x");
        ASSERT_TRUE(store.Flush());
        EXPECT_TRUE(store.HasKey("Deleted"));  // a key holding 0 is present
        store.DeleteKey("Deleted");
        store.DeleteKey("AlsoDeleted");
        store.DeleteKey("NeverThere");
        EXPECT_FALSE(store.HasKey("Deleted"));
        ASSERT_TRUE(store.Flush());
    }
    {
        PreferenceStore store(File);
        EXPECT_TRUE(store.HasKey("Kept"));
        EXPECT_FALSE(store.HasKey("Deleted"));
        EXPECT_FALSE(store.HasKey("AlsoDeleted"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("Kept"));
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore store(File);
    EXPECT_FALSE(store.HasKey("Kept"));
    EXPECT_EQ(nlohmann::json::parse(ReadAll(File)), nlohmann::json::object());
}

TEST_F(PreferenceStoreTest, FlushWritesOnlyWhenSomethingChanged) {
    PreferenceStore store(File);
    store.SetInt("Hearts", 5);
    ASSERT_TRUE(store.Flush());
    fs::remove(File);  // whether the next flushes write shows in whether the file comes back

    EXPECT_TRUE(store.Flush());
    store.SetInt("Hearts", 5);  // the same value again is no change
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(File));

    store.SetInt("Hearts", 4);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(File).GetInt("Hearts"), 4);
}

TEST_F(PreferenceStoreTest, MissingFolderIsCreatedOnFlush) {
    auto nested = Folder() / "user" / "data" / "prefs.json";
    PreferenceStore store(nested);
    store.SetString("PlayerName", "Ann");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(nested).GetString("PlayerName"), "Ann");
}

// Every one of these is set aside, logged once by name, and the store starts empty.
struct CorruptCase {
    const char* Name;
    std::string Contents;
};

void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.Name; }

class CorruptStoreTest : public PreferenceStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptStoreTest, IsMovedAsideAndTheStoreStartsEmpty) {
    const auto& param = GetParam();
    WriteAll(File, param.Contents);
    ManualClock clock(DateTime::FromUnixSeconds(1767225600));
    ScopedClockOverride useClock(clock);

    LogCapture log;
    PreferenceStore store(File);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, File.string()));
    EXPECT_FALSE(store.HasKey("CountCoin"));
    EXPECT_EQ(store.GetInt("CountCoin", 3), 3);

    // The bad file is kept for inspection, byte for byte, under a new name.
    EXPECT_EQ(FileNames(Folder()), std::vector<std::string>{"prefs.json.corrupt-1767225600"});
    EXPECT_EQ(ReadAll(Folder() / "prefs.json.corrupt-1767225600"), param.Contents);

    // The store carries on and writes a good file again.
    store.SetInt("CountCoin", 10);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(File).GetInt("CountCoin"), 10);
}

std::string Binary() {
    std::string bytes;
    for (int i = 0; i < 512; ++i) bytes.push_back(static_cast<char>((i * 37 + 11) % 256));
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(BadContents, CorruptStoreTest,
                         ::testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"Whitespace", "  \n\t "},
                                           CorruptCase{"BinaryGarbage", Binary()}, CorruptCase{"NulBytes", std::string(64, '\0')},
                                           CorruptCase{"TornWrite", "{\n  \"CountCoin\": {\"int\": 12"},
                                           CorruptCase{"TrailingGarbage", "{\"CountCoin\": {\"int\": 12}} x"},
                                           CorruptCase{"Array", "[{\"CountCoin\": {\"int\": 12}}]"}, CorruptCase{"Number", "42"},
                                           CorruptCase{"Null", "null"}, CorruptCase{"String", "\"CountCoin\""},
                                           CorruptCase{"InvalidUtf8", "{\"CountCoin\": {\"string\": \"\xC3\x28\"}}"},
                                           CorruptCase{"DeepNesting", std::string(100000, '[') + std::string(100000, ']')}),
                         [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.Name); });

// Entries this build cannot read (a newer build's, a hand edit's) are logged once, read as absent,
// and written back by every save as the file had them, until the game sets or deletes the key.
TEST_F(PreferenceStoreTest, UnreadableEntriesAreLoggedOnceAndKeptByteForByteAcrossSaves) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::vector<std::pair<std::string, std::string>> unreadable{
        {"Bare", R"("Bare": 5)"},
        {"NoTag", R"("NoTag"  :  {})"},
        {"TwoTags", R"("TwoTags": {"int": 1, "float": 2.0})"},
        {"UnknownTag", R"("UnknownTag": {"bool": true})"},
        {"IntAsText", R"("IntAsText": {"int": "5"})"},
        {"IntWithFraction", R"("IntWithFraction": {"int": 1.5})"},
        {"IntTooBig", R"("IntTooBig": {"int": 3000000000})"},
        {"IntTooSmall", R"("IntTooSmall": {"int": -3000000000})"},
        {"FloatTooBig", R"("FloatTooBig": {"float": 1e300})"},
        {"FloatAsText", R"("FloatAsText": {"float": "0.5"})"},
        {"FloatNull", R"("FloatNull": {"float": null})"},
        {"StringAsNumber", R"("StringAsNumber": {"string": 5})"},
        {"StringAsArray", R"("StringAsArray": {"string": [
      "a"
    ]})"},
        {"TooDeep", "\"TooDeep\": " + deep},
        {"TooDeepTagged", "\"TooDeepTagged\": {\"string\": " + deep + "}"},
    };
    // Quotes, brackets and commas inside a key or a string must not end an entry early.
    std::string text =
        "{\n  \"Good\": {\"int\": 5},\n  \"GoodFloat\": {\"float\": 2},\n  " + std::string(R"("Odd \" ,]} key": {"string": "a\", ]}\\"})");
    for (const auto& [key, line] : unreadable) text += ",\n  " + line;
    text += "\n}\n";
    WriteAll(File, text);

    LogCapture log;
    {
        PreferenceStore store(File);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(unreadable.size()));
        for (const auto& [key, line] : unreadable) {
            EXPECT_FALSE(store.HasKey(key)) << key;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"" + key + "\" could not be read")) << key;
        }
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "nests deeper than 64 levels"));
        for (const LogEntry& entry : log.Entries()) EXPECT_LT(entry.Text.size(), 400u);  // an excerpt, not the value
        EXPECT_EQ(store.GetInt("Good"), 5);
        EXPECT_EQ(store.GetFloat("GoodFloat"), 2.f);  // an integer literal is a fine float
        EXPECT_EQ(store.GetString("Odd \" ,]} key"), "a\", ]}\\");
        EXPECT_EQ(FileNames(Folder()), std::vector<std::string>{"prefs.json"});  // not set aside

        // Two saves: each writes the entries it cannot read exactly as they were.
        for (int save : {1, 2}) {
            store.SetInt("Good", 5 + save);
            ASSERT_TRUE(store.Flush());
            const std::string saved = ReadAll(File);
            for (const auto& [key, line] : unreadable) EXPECT_NE(saved.find(line), std::string::npos) << key << " after save " << save;
            EXPECT_TRUE(nlohmann::json::accept(saved));
        }
        store.SetString("Bare", "mine now");  // the game's own value takes the key
        store.DeleteKey("NoTag");
        ASSERT_TRUE(store.Flush());
    }
    log.Clear();
    PreferenceStore reopened(File);
    EXPECT_EQ(reopened.GetInt("Good"), 7);
    EXPECT_EQ(reopened.GetString("Bare"), "mine now");
    EXPECT_EQ(reopened.GetString("Odd \" ,]} key"), "a\", ]}\\");
    EXPECT_FALSE(log.Contains("\"NoTag\""));
    EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(unreadable.size()) - 2);
}

// An entry of the wrong type is readable, so it is kept; reading it as another type is the
// reader's mistake and is logged where it happens, once per key.
TEST_F(PreferenceStoreTest, ReadingAnEntryAsAnotherTypeIsLoggedOncePerKey) {
    WriteAll(File, R"({"TotalScore": {"string": "390"}, "CountCoin": {"int": 4}})");
    PreferenceStore store(File);
    LogCapture log;
    EXPECT_EQ(store.GetInt("TotalScore"), 0);
    EXPECT_EQ(store.GetInt("TotalScore", 3), 3);
    EXPECT_EQ(store.GetFloat("CountCoin", 1.f), 1.f);
    EXPECT_EQ(store.GetInt("CountCoin"), 4);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"TotalScore\" holds a string, read as an int"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"CountCoin\" holds an int, read as a float"));
}

// What a save killed part way leaves, and what the next start makes of it. A save writes
// "<name>.tmp" and renames it over the store file; older builds removed the store file first.
struct LeftoverCase {
    const char* Name;
    const char* Store;  // nullptr: no store file
    const char* Temp;   // nullptr: no temp file
    int Expected;       // "Coins" after opening; -1 when absent
    LogLevel Level;     // the one line logged, if any
    bool Logs;
};

void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.Name; }

class LeftoverTempTest : public PreferenceStoreTest, public ::testing::WithParamInterface<LeftoverCase> {};

TEST_P(LeftoverTempTest, OpensWithTheOldOrTheNewStore) {
    const auto& param = GetParam();
    auto temp = Folder() / "prefs.json.tmp";
    if (param.Store) WriteAll(File, param.Store);
    if (param.Temp) WriteAll(temp, param.Temp);

    LogCapture log;
    PreferenceStore store(File);
    EXPECT_EQ(store.GetInt("Coins", -1), param.Expected);
    EXPECT_EQ(log.Entries().size(), param.Logs ? 1u : 0u);
    if (param.Logs) {
        EXPECT_EQ(log.Count(param.Level), 1);
    }

    // Whatever was found, one store file remains (or none) and no temp file.
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(fs::exists(File), param.Expected != -1);
    if (param.Expected != -1) {
        EXPECT_EQ(PreferenceStore(File).GetInt("Coins", -1), param.Expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    KilledFlush, LeftoverTempTest,
    ::testing::Values(
        // Killed while writing the temp file: the old store stands.
        LeftoverCase{"TornTemp", R"({"Coins": {"int": 1}})", R"({"Coins": {"in)", 1, LogLevel::Info, false},
        // Killed after the temp file was complete, before the rename: still the old store.
        LeftoverCase{"FinishedTemp", R"({"Coins": {"int": 1}})", R"({"Coins": {"int": 2}})", 1, LogLevel::Info, false},
        // An older build killed between removing the old file and the rename: the new store is taken from the temp file.
        LeftoverCase{"OnlyTemp", nullptr, R"({"Coins": {"int": 2}})", 2, LogLevel::Info, true},
        // The very first save was killed while writing: there never was a store.
        LeftoverCase{"TornFirstSave", nullptr, R"({"Coi)", -1, LogLevel::Warning, true}),
    [](const ::testing::TestParamInfo<LeftoverCase>& info) { return std::string(info.param.Name); });

TEST_F(PreferenceStoreTest, AStoreThatIsAFolderIsLoggedAndLeftAlone) {
    fs::create_directories(File);
    LogCapture log;
    PreferenceStore store(File);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(fs::is_directory(File));
    store.SetInt("A", 1);
    EXPECT_FALSE(store.Flush());  // renaming a file over a folder fails; reported, not thrown
    EXPECT_EQ(store.GetInt("A"), 1);
}

TEST_F(PreferenceStoreTest, UnwritableFolderFailsTheFlushAndKeepsTheChanges) {
    // A regular file where the folder should be: no create, no write, even for root.
    auto blocker = Folder() / "data";
    WriteAll(blocker, "not a folder");
    auto file = blocker / "prefs.json";

    PreferenceStore store(file);
    store.SetInt("CountCoin", 9);
    LogCapture log;
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    EXPECT_FALSE(store.Flush());  // the game flushes every frame: no line per frame
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(store.GetInt("CountCoin"), 9);

    // Once the folder can be written, the next flush saves what failed before.
    fs::remove(blocker);
    fs::create_directories(blocker);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(file).GetInt("CountCoin"), 9);
}

// What the file holds right now, read without opening a store (which would tidy the folder).
int IntInFile(const fs::path& file, const char* key) {
    if (!fs::exists(file)) return -1;
    auto document = nlohmann::json::parse(ReadAll(file));
    return document.contains(key) ? document[key]["int"].get<int>() : -1;
}

TEST_F(PreferenceStoreTest, ChangesReachTheFileWithinTheSaveIntervalWithoutAFlush) {
    using namespace std::chrono_literals;
    const auto start = PreferenceStore::SteadyClock::now();
    PreferenceStore store(File);
    store.SetInt("Coins", 1);
    store.Update(start);  // the first change goes at once
    store.WaitUntilSaved();
    EXPECT_EQ(IntInFile(File, "Coins"), 1);

    store.SetInt("Coins", 2);
    store.Update(start + 400ms);
    store.SetInt("Coins", 3);
    store.Update(start + 999ms);  // throttled: not one write per frame
    store.WaitUntilSaved();
    EXPECT_EQ(IntInFile(File, "Coins"), 1);

    store.Update(start + 1000ms);
    store.WaitUntilSaved();
    EXPECT_EQ(IntInFile(File, "Coins"), 3);

    fs::remove(File);  // nothing changed since: no more writes
    store.Update(start + 5s);
    store.WaitUntilSaved();
    EXPECT_FALSE(fs::exists(File));
    EXPECT_EQ(FileNames(Folder()), std::vector<std::string>{});
}

TEST_F(PreferenceStoreTest, AHandedOverSaveFinishesBeforeTheStoreGoes) {
    {
        PreferenceStore store(File);
        store.SetSaveInterval(std::chrono::milliseconds(0));
        // Every frame hands over a snapshot; the writer takes the newest, whatever it skipped.
        for (int frame = 1; frame <= 200; ++frame) {
            store.SetInt("Frame", frame);
            store.Update();
        }
    }
    EXPECT_EQ(PreferenceStore(File).GetInt("Frame"), 200);
    EXPECT_EQ(FileNames(Folder()), std::vector<std::string>{"prefs.json"});
}

TEST_F(PreferenceStoreTest, FlushWaitsForTheSaveInProgressAndWritesTheNewest) {
    PreferenceStore store(File);
    store.SetString("Document", std::string(1 << 20, 'x'));  // a save that takes a while
    store.Update();
    store.SetInt("Coins", 7);
    ASSERT_TRUE(store.Flush());
    PreferenceStore reopened(File);
    EXPECT_EQ(reopened.GetInt("Coins"), 7);
    EXPECT_EQ(reopened.GetString("Document").size(), std::size_t(1) << 20);
}

TEST_F(PreferenceStoreTest, AFailedBackgroundSaveIsLoggedOnceAndRetried) {
    using namespace std::chrono_literals;
    auto blocker = Folder() / "data";
    WriteAll(blocker, "not a folder");
    auto file = blocker / "prefs.json";
    const auto start = PreferenceStore::SteadyClock::now();

    PreferenceStore store(file);
    store.SetInt("CountCoin", 9);
    LogCapture log;
    for (int second = 0; second < 3; ++second) {
        store.Update(start + std::chrono::seconds(second));
        store.WaitUntilSaved();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));

    // The failed changes are still waiting: the next save once the folder can be written has them.
    fs::remove(blocker);
    fs::create_directories(blocker);
    store.Update(start + 3s);
    store.WaitUntilSaved();
    EXPECT_EQ(IntInFile(file, "CountCoin"), 9);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "saved again"));
}

TEST(PrefsTest, WithoutAStoreSetItIsAnInMemoryStore) {
    PreferenceStore& fallback = Prefs::Store();
    EXPECT_TRUE(fallback.Path().empty());
    fallback.SetInt("PrefsTestKey", 3);
    EXPECT_TRUE(fallback.Flush());
    EXPECT_EQ(Prefs::Store().GetInt("PrefsTestKey"), 3);
    fallback.DeleteKey("PrefsTestKey");
}

TEST(PrefsTest, ScopedPrefsNestAndRestore) {
    PreferenceStore& fallback = Prefs::Store();
    PreferenceStore outer, inner;
    {
        ScopedPrefs useOuter(outer);
        EXPECT_EQ(&Prefs::Store(), &outer);
        {
            ScopedPrefs useInner(inner);
            EXPECT_EQ(&Prefs::Store(), &inner);
            Prefs::Store().SetString("Who", "inner");
        }
        EXPECT_EQ(&Prefs::Store(), &outer);
        EXPECT_FALSE(outer.HasKey("Who"));
    }
    EXPECT_EQ(&Prefs::Store(), &fallback);
    EXPECT_EQ(inner.GetString("Who"), "inner");
}

}  // namespace
