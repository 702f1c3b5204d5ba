// The leaderboard settings file, loaded as the game loads it, and the rivals generated from it.
#include "Engine/Storage/PreferenceStore.h"
#include "FuzzSupport.h"
#include "Infrastructure/Collectors/TotalScore.h"
#include "Mechanics/Leaderboard/CountriesUsersGenerator.h"
#include "Mechanics/Leaderboard/LeaderboardConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Mechanics::LeaderboardConfig;
    Fuzz::WriteFile(Fuzz::ScratchAssets() / LeaderboardConfig::AssetPath, Fuzz::Bytes(data, size));
    const LeaderboardConfig config = LeaderboardConfig::Load();
    if (config.leaderboardAllCount < 0 || config.leaderboardAllCount > LeaderboardConfig::MaxRivals) __builtin_trap();
    if (config.icons.size() > static_cast<std::size_t>(LeaderboardConfig::MaxIcons)) __builtin_trap();
    // However wide the ranges, a generation stays small and quick.
    Engine::PreferenceStore store;
    Engine::ScopedPrefs prefs{store};
    Infrastructure::TotalScore totalScore;
    totalScore.Construct();
    Mechanics::CountriesUsersGenerator generator{config, totalScore};
    const auto rows = generator.GenerateNewAllBotData();
    if (rows.size() > static_cast<std::size_t>(LeaderboardConfig::MaxRivals)) __builtin_trap();
    return 0;
}
