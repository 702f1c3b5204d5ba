#include "Engine/Storage/DataFolderLock.h"
#include "Engine/Storage/PreferenceStore.h"

#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

constexpr int Keys = 20;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whole: valid, and every key from the same save of the same writer. An empty string when so.
std::string Problem(const std::string& text) {
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return "not a JSON object: " + text.substr(0, 80);
    const auto stamp = document.value("Stamp", nlohmann::json::object()).value("int", -1);
    if (stamp < 0) return "no stamp";
    for (int i = 0; i < Keys; ++i) {
        const auto key = "Key" + std::to_string(i);
        if (!document.contains(key) || document[key].value("int", -1) != stamp * 100 + i) return "torn at " + key;
    }
    return {};
}

class TwoWritersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = fs::temp_directory_path() / ("tm-writers-" + std::to_string(::getpid()));
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }
    fs::path Folder;
};

// Saves as often as it can until the deadline, checking the file after every save; the exit code
// is the number of faults seen.
[[noreturn]] void RunWriter(const fs::path& file, int writer, std::chrono::steady_clock::time_point until) {
    Log::SetConsoleEnabled(false);
    int faults = 0;
    PreferenceStore store(file);
    for (int save = 0; std::chrono::steady_clock::now() < until; ++save) {
        const int stamp = writer * 1000000 + save;
        store.SetInt("Stamp", stamp);
        for (int i = 0; i < Keys; ++i) store.SetInt("Key" + std::to_string(i), stamp * 100 + i);
        if (!store.Flush()) ++faults;
        if (!Problem(ReadAll(file)).empty()) ++faults;
    }
    ::_exit(std::min(faults, 100));
}

}  // namespace

// Two processes saving one data folder (what the folder lock prevents for the game): each save
// renames its own temp file into place, so the store is whole after every save of either.
TEST_F(TwoWritersTest, TheStoreIsWholeAfterEverySaveOfEither) {
    const fs::path file = Folder / "prefs.json";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) RunWriter(file, w + 1, until);
    }
    int reads = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (!fs::exists(file)) continue;  // before the first save
        const std::string problem = Problem(ReadAll(file));
        EXPECT_EQ(problem, "");
        if (!problem.empty()) break;
        ++reads;
    }
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "faults seen by a writer";
    }
    EXPECT_GT(reads, 0);
    EXPECT_EQ(Problem(ReadAll(file)), "");
    PreferenceStore after(file);
    EXPECT_GT(after.GetInt("Stamp"), 0);
    // Neither left a temp file behind.
    for (const auto& entry : fs::directory_iterator(Folder)) EXPECT_EQ(entry.path().filename(), "prefs.json");
}

TEST_F(TwoWritersTest, TheDataFolderLockIsHeldByOneOwnerAtATime) {
    {
        DataFolderLock first(Folder);
        ASSERT_TRUE(first.Held());
        DataFolderLock second(Folder);
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.HeldByAnother());

        // Another process is refused the same way.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DataFolderLock other(Folder);
            ::_exit(other.HeldByAnother() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    DataFolderLock afterwards(Folder);  // released with its owner
    EXPECT_TRUE(afterwards.Held());
    EXPECT_FALSE(DataFolderLock(Folder / "no such folder").Held());
    EXPECT_FALSE(DataFolderLock(Folder / "no such folder").HeldByAnother());
}
