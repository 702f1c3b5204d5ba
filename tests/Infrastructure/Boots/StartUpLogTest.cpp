// The real game started on a fresh data folder: its way to the main menu logs no warning and no
// error. Anything that does is a fault of the start-up (a service used before what it needs).
#include "Support/GameCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(StartUpLogTest, AFreshStartReachesTheMenuWithoutAWarningOrAnError) {
    const fs::path dataDir = fs::temp_directory_path() / ("tm-start-log-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    std::vector<std::string> args = TestSupport::GameCommand();
    args.insert(args.end(), {"--headless", "--seed", "1", "--seconds", "5", "--data-dir", dataDir.string()});
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    std::ifstream log(dataDir / "game.log");
    ASSERT_TRUE(log) << "no log";
    bool reachedMenu = false;
    std::string line;
    while (std::getline(log, line)) {
        if (line.find("[GlobalStateMachine] Entered MainState") != std::string::npos) reachedMenu = true;
        EXPECT_NE(line.rfind("[warning]", 0), 0u) << line;
        EXPECT_NE(line.rfind("[error]", 0), 0u) << line;
    }
    EXPECT_TRUE(reachedMenu);
    fs::remove_all(dataDir);
}

}  // namespace
