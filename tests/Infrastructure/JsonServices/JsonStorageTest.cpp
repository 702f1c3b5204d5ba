/*
 * Checks JSON saving from text up to typed documents, using a small Profile type and a preference
 * store backed by a real file. JsonService is handed no store: it works on the fixture's one, so a
 * test can plant raw text in the store, act through the service or a storage class, and read the
 * raw text back. Some checks open a second store on the same file to see what reached the disk.
 * The storage tests also record the order of hooks and change events around the first load.
 */
#include "Engine/Core/Log.h"
#include "Engine/Data/DataFields.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/JsonServices/BaseJsonStorage.h"
#include "Infrastructure/JsonServices/JsonService.h"
#include "Infrastructure/Saving/SaveKey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace JsonStorageTests {

namespace fs = std::filesystem;
using namespace Infrastructure;

struct Profile {
    std::string Name;
    int Count = 0;
    std::vector<int> Items;
    bool operator==(const Profile&) const = default;
};

// The json library finds this pair by argument-dependent lookup, so both functions must stay in
// the namespace of Profile.
void to_json(nlohmann::json& json, const Profile& p) { json = {{"name", p.Name}, {"count", p.Count}, {"items", p.Items}}; }
// Each field is assigned on every call, with a fallback when it can't be read, so nothing of the
// target's earlier content survives a load.
void from_json(const nlohmann::json& json, Profile& p) {
    p.Name = Engine::ReadField<std::string>(json, "name", "", "Profile");
    p.Count = Engine::ReadField<int>(json, "count", 0, "Profile");
    p.Items = Engine::ReadField<std::vector<int>>(json, "items", {}, "Profile");
}

// A store with a file in a temporary folder, used by the save service.
class JsonStorageTest : public ::testing::Test {
protected:
    static fs::path MakeFolder() {
        std::random_device rd;
        // The random number keeps test processes that run side by side from sharing one
        // prefs.json.
        fs::path made = fs::temp_directory_path() / ("json-storage-test-" + std::to_string(rd()));
        fs::create_directories(made);
        return made;
    }
    ~JsonStorageTest() override { fs::remove_all(folder); }

    // Members are built in this order: the folder must exist before store takes a path in it, and
    // store before prefs refers to it.
    fs::path folder = MakeFolder();
    Engine::PreferenceStore store{folder / "prefs.json"};
    Engine::ScopedPrefs prefs{store};
    JsonService json;
};

struct StoredCase {
    std::string Name;
    std::optional<std::string> Text;  // none: the key is absent
    bool Loaded;
    Profile Expected;

    friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.Name; }
};

class JsonTryLoadTest : public JsonStorageTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(JsonTryLoadTest, StoredTextGivesTheDocumentOrFalse) {
    const StoredCase& c = GetParam();
    if (c.Text) store.SetString("Doc", *c.Text);
    // Starts from values that no case expects, so a failed load must be seen to reset the target
    // to an empty Profile, not merely leave it alone.
    Profile loaded{"stale", 9, {9}};
    EXPECT_EQ(json.TryLoad("Doc", loaded), c.Loaded);
    EXPECT_EQ(loaded, c.Expected);
    EXPECT_EQ(store.GetString("Doc", "<absent>"), c.Text.value_or("<absent>"));  // never rewritten by a load
}

// False means no text or text that doesn't parse. Text that parses counts as loaded whatever its
// shape: [1,2,3] holds none of the fields, so it gives true and an empty Profile.
INSTANTIATE_TEST_SUITE_P(
    Stored, JsonTryLoadTest,
    ::testing::Values(StoredCase{"Absent", std::nullopt, false, {}}, StoredCase{"Empty", "", false, {}},
                      StoredCase{"NotJson", "hello", false, {}}, StoredCase{"Truncated", R"({"name":"Ann","cou)", false, {}},
                      StoredCase{"Valid", R"({"name":"Ann","count":3,"items":[1,2]})", true, {"Ann", 3, {1, 2}}},
                      StoredCase{"OtherShapeKeepsDefaults", R"({"unknown":1,"name":"Bo"})", true, {"Bo", 0, {}}},
                      // A type-mismatched field keeps its default and the rest still loads.
                      StoredCase{"MistypedFieldKeepsItsDefault", R"({"name":"Cy","count":"three","items":[4]})", true, {"Cy", 0, {4}}},
                      StoredCase{"NotAnObject", R"([1,2,3])", true, {}}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.Name; });

TEST_F(JsonStorageTest, SaveWritesTheFileAndLoadsBackEqual) {
    const Profile profile{"Dee", 5, {7, 8}};
    json.Save(profile, SaveKey::LeaderboardUsers);
    EXPECT_TRUE(json.HasKey(SaveKey::LeaderboardUsers));
    // A second store reads the file anew, which shows that Save reached the disk and not just the
    // memory of the first store.
    Engine::PreferenceStore onDisk(folder / "prefs.json");
    // The library keeps object keys sorted, hence count, items, name and not the order in to_json.
    EXPECT_EQ(onDisk.GetString("LeaderboardUsers"), R"({"count":5,"items":[7,8],"name":"Dee"})");
    Profile loaded;
    EXPECT_TRUE(json.TryLoad(SaveKey::LeaderboardUsers, loaded));
    EXPECT_EQ(loaded, profile);
}

TEST_F(JsonStorageTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    const Profile profile{std::string("A\xff\xfe") + "B", 1, {}};
    EXPECT_NO_THROW(json.Save(profile, "Doc"));
    Profile loaded;
    ASSERT_TRUE(json.TryLoad("Doc", loaded));
    // The bytes FF and FE can't occur in UTF-8, and each becomes one U+FFFD, written EF BF BD. The
    // literal is split because a B right after \xBD would be read as a further hex digit.
    EXPECT_EQ(loaded.Name,
              "A\xEF\xBF\xBD\xEF\xBF\xBD"
              "B");
}

// Counts what the base does, in order.
class ProfileStorage final : public BaseJsonStorage<Profile> {
public:
    std::vector<std::string> Journal;
    int Defaults = 0;

protected:
    SaveKey Key() const override { return SaveKey::LeaderboardUsers; }
    Profile CreateDefaultData() override {
        ++Defaults;
        return Profile{"You", 1, {}};
    }
    void LoadHook() override { Journal.push_back("LoadHook"); }
    void SaveHook() override { Journal.push_back("SaveHook"); }
};

TEST_F(JsonStorageTest, AFirstLoadWritesTheDefaultAndRaisesTwice) {
    ProfileStorage storage;
    storage.Construct(json);
    // Subscribed before Load, since the first event is raised while the default is being saved.
    storage.OnChangeData.Add([&](const Profile& p) { storage.Journal.push_back("Change " + p.Name); });
    EXPECT_EQ(storage.Load(), (Profile{"You", 1, {}}));
    EXPECT_EQ(storage.Defaults, 1);
    EXPECT_EQ(storage.Journal, (std::vector<std::string>{"Change You", "SaveHook", "LoadHook", "Change You"}));
    Profile stored;
    EXPECT_TRUE(json.TryLoad(SaveKey::LeaderboardUsers, stored));
    // Nothing was stored before, so there was no text to back up.
    EXPECT_FALSE(store.HasKey(SaveKeys::Backup("LeaderboardUsers")));

    storage.SaveData(Profile{"Eve", 2, {}});
    // A fresh object has no data in memory, so Eve can only come from the store, and a count of 0
    // shows that the default was not built.
    ProfileStorage again;
    again.Construct(json);
    EXPECT_EQ(again.Load().Name, "Eve");
    EXPECT_EQ(again.Defaults, 0);
}

// A document that does not load is replaced by the default, but its text is kept first.
TEST_F(JsonStorageTest, UnreadableTextIsKeptUnderTheBackupKeyBeforeTheDefaultReplacesIt) {
    // The key exists but its text is cut off, which sets this case apart from a first load with no
    // key.
    store.SetString("LeaderboardUsers", R"({"name":"Fay","cou)");
    ProfileStorage storage;
    storage.Construct(json);
    Engine::LogCapture log;
    EXPECT_EQ(storage.Load().Name, "You");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    Engine::PreferenceStore onDisk(folder / "prefs.json");
    EXPECT_EQ(onDisk.GetString("LeaderboardUsers_Backup"), R"({"name":"Fay","cou)");
    EXPECT_EQ(onDisk.GetString("LeaderboardUsers"), R"({"count":1,"items":[],"name":"You"})");
}

}  // namespace JsonStorageTests
