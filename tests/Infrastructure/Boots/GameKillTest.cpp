// The real game, killed without warning (an out-of-memory kill, a crash, a phone closing a
// background app): what it changed more than a second before must be on disk.
#include "Engine/Core/Log.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Support/GameCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the game with its output going to the data folder's log only.
pid_t StartGame(const fs::path& dataDir, std::vector<std::string> extra) {
    std::vector<std::string> args = TestSupport::GameCommand();
    args.insert(args.end(), {"--headless", "--data-dir", dataDir.string()});
    args.insert(args.end(), extra.begin(), extra.end());
    const pid_t child = fork();
    if (child != 0) return child;
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    _exit(127);
}

bool WaitForLogLine(const fs::path& log, const std::string& line, pid_t child, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ReadAll(log).find(line) != std::string::npos) return true;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return false;  // ended before writing it
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(GameKillTest, AChangeMadeBeforeAKillIsThereAtTheNextStart) {
    const auto dataDir = fs::temp_directory_path() / ("tm-game-kill-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);

    // --set-pref writes the key at the first frame, as game code would, and logs that it did.
    const pid_t game = StartGame(dataDir, {"--seconds", "3600", "--set-pref", "KillTest=4242"});
    ASSERT_GT(game, 0);
    const bool changed = WaitForLogLine(dataDir / "game.log", "Developer option: preference KillTest set to 4242", game, 120s);
    if (changed) std::this_thread::sleep_for(1500ms);
    ::kill(game, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    ASSERT_TRUE(changed) << "the game never made the change:\n" << ReadAll(dataDir / "game.log");
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended by itself: " << status;

    // The next start finds it, with nothing set aside.
    const pid_t restart = StartGame(dataDir, {"--frames", "3"});
    ASSERT_GT(restart, 0);
    ASSERT_EQ(waitpid(restart, &status, 0), restart);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string log = ReadAll(dataDir / "game.log");
    EXPECT_EQ(log.find("Preference store"), std::string::npos) << log;
    Engine::PreferenceStore store(dataDir / "prefs.json");
    EXPECT_EQ(store.GetInt("KillTest", -1), 4242);
    for (const auto& entry : fs::directory_iterator(dataDir))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();

    fs::remove_all(dataDir);
}

}  // namespace
