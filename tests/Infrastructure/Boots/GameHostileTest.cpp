// The real game against what players' machines and files do to it: data nested far too deep, a
// file size limit, a second copy on the same data folder, SIGTERM and SIGINT. Each run is the
// built game; TM_GAME names another build to try (the release build under the same 1 MB stack:
// TM_GAME=build/release/towermerge build/debug/game_tests --gtest_filter='DeepData*').
#include "Engine/Storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string GameBinary() {
    const char* other = std::getenv("TM_GAME");
    return other && *other ? other : TM_GAME_BINARY;
}

struct Limits {
    std::optional<rlim_t> Stack;     // bytes
    std::optional<rlim_t> FileSize;  // bytes
};

// Starts the game headless on a data folder (and an asset folder, when given), its output in
// the data folder's "output.txt".
pid_t StartGame(const fs::path& dataDir, const std::vector<std::string>& extra, const Limits& limits = {}, const fs::path& assets = {}) {
    std::vector<std::string> args{GameBinary(), "--headless", "--seed", "1", "--data-dir", dataDir.string()};
    // A cross build starts the game through its emulator.
    if (std::string(TM_GAME_EMULATOR).size() > 0) args.insert(args.begin(), TM_GAME_EMULATOR);
    args.insert(args.end(), extra.begin(), extra.end());
    fs::create_directories(dataDir);
    const std::string output = (dataDir / "output.txt").string();
    const pid_t child = ::fork();
    if (child != 0) return child;
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
    }
    if (!assets.empty()) ::setenv("TM_ASSETS_DIR", assets.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (limits.Stack) {
        const rlimit stack{*limits.Stack, *limits.Stack};
        ::setrlimit(RLIMIT_STACK, &stack);
    }
    if (limits.FileSize) {
        const rlimit size{*limits.FileSize, *limits.FileSize};
        ::setrlimit(RLIMIT_FSIZE, &size);
    }
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// The exit code, or -signal when a signal ended it.
int Wait(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

bool WaitForLogLine(const fs::path& log, const std::string& line, pid_t child, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ReadAll(log).find(line) != std::string::npos) return true;
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) return false;  // ended before writing it
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

class GameHostileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        Root = fs::temp_directory_path() / ("tm-hostile-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(Root);
        Data = Root / "data";
        fs::create_directories(Data);
        // The menu's daily offers would cover the screen the replay taps.
        WriteAll(Data / "prefs.json", R"({"DailyOffersLastShownDay": {"int": 99991231}})");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(Root);
    }
    std::string Log() const { return ReadAll(Data / "game.log"); }
    std::string Context() const { return Log() + "\n--- output ---\n" + ReadAll(Data / "output.txt"); }

    fs::path Root, Data;
};

// ---- Data nested 100,000 deep ----

constexpr int Deep = 100000;
const std::string DeepText = std::string(Deep, '[') + std::string(Deep, ']');

struct DeepCase {
    const char* Name;
    const char* File;     // under assets/, or "prefs.json" for the store
    const char* Pointer;  // the field that gets the deep value
    bool AsText;          // the value is a JSON document stored as text
    bool OpensRanks;      // read only when the leaderboard opens
};

void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.Name; }

// The field holds a placeholder, swapped for the deep text after writing, so nothing here
// builds the deep value either.
std::string WithDeepField(const std::string& text, const DeepCase& c) {
    nlohmann::json document = nlohmann::json::parse(text);
    const std::string placeholder = "@@deep@@";
    document[nlohmann::json::json_pointer(c.Pointer)] = placeholder;
    std::string out = document.dump(2);
    const std::string quoted = "\"" + placeholder + "\"";
    const std::size_t at = out.find(quoted);
    out.replace(at, quoted.size(), c.AsText ? "\"" + DeepText + "\"" : DeepText);
    return out;
}

class DeepDataTest : public GameHostileTest, public ::testing::WithParamInterface<DeepCase> {};

TEST_P(DeepDataTest, IsRefusedWithALogLineAndTheGameRunsOnA1MbStack) {
    const DeepCase& c = GetParam();
    fs::path assets;
    if (std::string(c.File) == "prefs.json") {
        WriteAll(Data / "prefs.json", WithDeepField(ReadAll(Data / "prefs.json"), c));
    } else {
        assets = Root / "assets";
        fs::copy(TM_ASSETS_DIR, assets, fs::copy_options::recursive);
        WriteAll(assets / c.File, WithDeepField(ReadAll(assets / c.File), c));
    }
    // A phone's main thread has 1 MB. The menu is up about 4.9 s after start; the replay opens the
    // leaderboard, which reads the stored rivals.
    std::vector<std::string> args{"--seconds", "5.2"};
    if (c.OpensRanks) args = {"--seconds", "6.5", "--replay", TM_SOURCE_DIR "/tests/EndToEnd/OpenRanks.replay"};
    const pid_t game = StartGame(Data, args, {.Stack = rlim_t{1} << 20, .FileSize = std::nullopt}, assets);
    ASSERT_GT(game, 0);
    EXPECT_EQ(Wait(game), 0) << Context();
    const std::string log = Log();
    EXPECT_NE(log.find("nests deeper than 64 levels"), std::string::npos) << Context();
    EXPECT_NE(log.find(c.OpensRanks ? "[GlobalStateMachine] Entered LeaderboardState" : "[GlobalStateMachine] Entered MainState"),
              std::string::npos)
        << Context();
    EXPECT_LT(log.size(), 100000u) << "a log line holds the deep value";
}

INSTANTIATE_TEST_SUITE_P(
    EveryFile, DeepDataTest,
    ::testing::Values(DeepCase{"LevelId", "Levels/Level_01.json", "/levelId", false, false},
                      DeepCase{"InterstitialCooldown", "Ads/AdsConfig.json", "/interstitialCooldown", false, false},
                      DeepCase{"LeaderboardAllCount", "Leaderboard/LeaderboardConfig.json", "/leaderboardAllCount", false, false},
                      DeepCase{"BotsRanksRange", "Leaderboard/LeaderboardConfig.json", "/botsRanksRange", false, false},
                      DeepCase{"Icons", "Leaderboard/LeaderboardConfig.json", "/icons", false, false},
                      DeepCase{"DailyLimits", "GameRules.json", "/dailyLimits", false, false},
                      DeepCase{"Catalogue", "Levels/Catalogue.json", "/levels", false, false},
                      DeepCase{"EndlessDifficulties", "Levels/EndlessDifficulties.json", "/difficultyLevels", false, false},
                      DeepCase{"EndlessLevel", "Levels/Endless_Easy.json", "/levelId", false, false},
                      DeepCase{"Boosters", "Boosters/Boosters.json", "/configs", false, false},
                      DeepCase{"Networks", "Ads/Networks.json", "/mediation", false, false},
                      DeepCase{"Animator", "animators/tower.json", "/states", false, false},
                      DeepCase{"StoreEntry", "prefs.json", "/CountCoin", false, false},
                      DeepCase{"StoredLeaderboard", "prefs.json", "/LeaderboardUsers/string", true, true},
                      DeepCase{"StoredLevelProgress", "prefs.json", "/LevelsSaveData/string", true, false}),
    [](const ::testing::TestParamInfo<DeepCase>& info) { return std::string(info.param.Name); });

// ---- A file size limit below the store's size ----

TEST_F(GameHostileTest, AFileSizeLimitBelowTheStoresSizeIsLoggedAndTheGameRunsOn) {
    // A store of about 300 KB under a limit of 128 KB: its first save cannot be written.
    const std::string filler(300 * 1024, 'x');
    WriteAll(Data / "prefs.json", "{\"DailyOffersLastShownDay\": {\"int\": 99991231}, \"Filler\": {\"string\": \"" + filler + "\"}}");
    const std::string before = ReadAll(Data / "prefs.json");
    const pid_t game =
        StartGame(Data, {"--seconds", "3", "--set-pref", "FileLimitTest=1"}, {.Stack = std::nullopt, .FileSize = 128 * 1024});
    ASSERT_GT(game, 0);
    EXPECT_EQ(Wait(game), 0) << Context();
    const std::string log = Log();
    EXPECT_NE(log.find("could not be saved"), std::string::npos) << Context();
    EXPECT_NE(log.find("File too large"), std::string::npos) << Context();
    EXPECT_EQ(ReadAll(Data / "prefs.json"), before);  // the old store stands
    for (const auto& entry : fs::directory_iterator(Data))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// ---- SIGTERM and SIGINT ----

class QuitSignalTest : public GameHostileTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuitSignalTest, SavesAndExitsCleanly) {
    const pid_t game = StartGame(Data, {"--seconds", "3600", "--set-pref", "SignalTest=7"});
    ASSERT_GT(game, 0);
    const bool started = WaitForLogLine(Data / "game.log", "Developer option: preference SignalTest set to 7", game, 120s);
    ::kill(game, GetParam());
    EXPECT_EQ(Wait(game), 0) << Context();
    ASSERT_TRUE(started) << Context();
    EXPECT_NE(Log().find("[App] Signal " + std::to_string(GetParam()) + " received; saving and quitting"), std::string::npos) << Context();
    EXPECT_EQ(Engine::PreferenceStore(Data / "prefs.json").GetInt("SignalTest"), 7);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, QuitSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == SIGTERM ? "SIGTERM" : "SIGINT"; });

// ---- Two copies on one data folder ----

TEST_F(GameHostileTest, ASecondCopyOnTheSameDataFolderSaysSoAndQuits) {
    const pid_t first = StartGame(Data, {"--seconds", "3600", "--set-pref", "First=1"});
    ASSERT_GT(first, 0);
    const bool started = WaitForLogLine(Data / "game.log", "Developer option: preference First set to 1", first, 120s);
    const pid_t second = StartGame(Data, {"--seconds", "5", "--set-pref", "Second=2"});
    const int secondExit = second > 0 ? Wait(second) : -1;
    ::kill(first, SIGTERM);
    EXPECT_EQ(Wait(first), 0) << Context();
    ASSERT_TRUE(started) << Context();
    EXPECT_EQ(secondExit, 1) << Context();
    EXPECT_NE(Log().find("is in use by another copy of the game; this one quits"), std::string::npos) << Context();
    Engine::PreferenceStore store(Data / "prefs.json");
    EXPECT_EQ(store.GetInt("First"), 1);
    EXPECT_FALSE(store.HasKey("Second"));
}

}  // namespace
