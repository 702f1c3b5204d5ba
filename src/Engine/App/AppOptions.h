#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct AppOptions {
    bool Headless = false;
    long long Frames = -1;                                      // quit after this many frames (-1: never)
    double Seconds = -1;                                        // quit after this much game time in seconds (-1: never)
    std::filesystem::path Screenshot;                           // the last frame as a PNG
    std::filesystem::path DataDir;                              // store, logs, analytics
    std::vector<std::pair<std::string, std::string>> SetPrefs;  // developer aid: preferences written at the first frame
    std::optional<std::uint32_t> Seed;                          // the random source's seed (unset: a fresh one each run)
    std::filesystem::path Replay;                               // timed touches to play (see ReplayInputSource)
    bool Help = false;
};

// Parses the command line; nullopt with a message in error for a bad one.
std::optional<AppOptions> ParseAppOptions(int argc, const char* const* argv, std::string& error);
std::string AppUsage(const std::string& program);
// $XDG_DATA_HOME/<app>, else ~/.local/share/<app>, else ./<app>-data.
std::filesystem::path DefaultDataDir(const std::string& appName);

}  // namespace Engine
