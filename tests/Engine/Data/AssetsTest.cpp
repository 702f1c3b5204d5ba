/*
 * Tests loading JSON and text files below an asset root, and where that root comes from. Each test
 * gets its own temporary folder, which is set as the root before the test and cleared and deleted
 * after it. Bad input has to give an empty result and a logged error that names the file. The root
 * is state shared by the whole process, as is the environment variable behind it, so a test must
 * put both back.
 */
#include "Engine/Data/Assets.h"

#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised names hold a slash
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        Root = fs::temp_directory_path() / ("tm-assets-" + std::to_string(::getpid()) + "-" + name);
        // Clears what an earlier run that did not reach TearDown may have left under the same
        // name.
        fs::remove_all(Root);
        fs::create_directories(Root / "Levels");
        Assets::SetRoot(Root);
    }
    void TearDown() override {
        // Drops the override first, so no later test is left with a root that has been deleted.
        Assets::SetRoot({});
        fs::remove_all(Root);
    }
    void Write(const fs::path& relative, std::string_view text) {
        // Binary mode writes the bytes as given. The folder must exist already, and SetUp creates
        // just Levels.
        std::ofstream out(Root / relative, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    fs::path Root;
};

TEST_F(AssetsTest, LoadJsonReadsAGoodFile) {
    Write("Levels/Level1.json", R"({"name": "Meadow", "rounds": 12, "spawns": [1, 2]})");
    LogCapture log;
    auto document = Assets::LoadJson("Levels/Level1.json");
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ((*document)["name"], "Meadow");
    EXPECT_EQ((*document)["rounds"], 12);
    EXPECT_TRUE(log.Entries().empty());
}

struct BadAssetCase {
    const char* Name;
    const char* Path;
    const char* Contents;  // nullptr: no file written
};

// GoogleTest finds this by argument lookup and shows the case's name; without it a failure would
// print the raw bytes of the struct.
void PrintTo(const BadAssetCase& c, std::ostream* os) { *os << c.Name; }

class BadJsonAssetTest : public AssetsTest, public ::testing::WithParamInterface<BadAssetCase> {};

TEST_P(BadJsonAssetTest, LogsOneErrorNamingTheFileAndGivesNothing) {
    const auto& param = GetParam();
    // An empty string still writes a file, of zero bytes, so Empty and Missing are different
    // cases.
    if (param.Contents) Write(param.Path, param.Contents);
    LogCapture log;
    EXPECT_FALSE(Assets::LoadJson(param.Path).has_value());
    // An ASSERT, because the next lines read the first entry.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, LogLevel::Error);
    EXPECT_TRUE(log.Contains(fs::path(param.Path).filename().string())) << log.Entries()[0].Text;
}

// The last argument names each case, giving test names such as ".../Missing". That is the slash
// SetUp replaces.
INSTANTIATE_TEST_SUITE_P(Cases, BadJsonAssetTest,
                         ::testing::Values(BadAssetCase{"Missing", "Levels/Nowhere.json", nullptr},
                                           BadAssetCase{"Malformed", "Levels/Broken.json", "{\"name\": \"Meadow\", "},
                                           BadAssetCase{"Empty", "Levels/Empty.json", ""}, BadAssetCase{"AFolder", "Levels", nullptr},
                                           BadAssetCase{"ClimbsOut", "../outside.json", nullptr},
                                           BadAssetCase{"Absolute", "/etc/hostname.json", nullptr}),
                         [](const ::testing::TestParamInfo<BadAssetCase>& info) { return std::string(info.param.Name); });

TEST_F(AssetsTest, LoadTextFindsNameDotTxt) {
    // The literal is split on purpose: "A" is a hex digit, so written as one string the escape
    // before "Ann" would swallow it.
    Write("LeaderboardNames.txt",
          "\xEF\xBB\xBF"
          "Ann\nBo\n");
    auto names = Assets::LoadText("LeaderboardNames");
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, "Ann\nBo\n");  // the byte order mark is not part of the first name

    LogCapture log;
    EXPECT_FALSE(Assets::LoadText("NoSuchText").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchText.txt"));
}

TEST_F(AssetsTest, RootComesFromSetRootThenEnvironmentThenBuild) {
    EXPECT_EQ(Assets::Root(), Root);

    const char* saved = std::getenv("TM_ASSETS_DIR");
    // Copied at once, since the pointer from getenv may not survive the calls below that change
    // the variable.
    std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    Assets::SetRoot({});
    ::unsetenv("TM_ASSETS_DIR");
    // Here TM_ASSETS_DIR is the macro set by the build and not the environment variable of the
    // same name.
    EXPECT_EQ(Assets::Root(), fs::path(TM_ASSETS_DIR));

    ::setenv("TM_ASSETS_DIR", Root.c_str(), 1);
    // The variable is set after Root was last asked for, so it has to be read again and not
    // remembered.
    EXPECT_EQ(Assets::Root(), Root);
    Write("FromEnv.json", "[1]");
    EXPECT_TRUE(Assets::LoadJson("FromEnv.json").has_value());

    // Puts back an unset variable as unset and not as an empty one. The checks above are EXPECTs,
    // so a failed one still gets here.
    if (previous)
        ::setenv("TM_ASSETS_DIR", previous->c_str(), 1);
    else
        ::unsetenv("TM_ASSETS_DIR");
}

}  // namespace
