#pragma once
#include "Engine/UI/Image.h"
#include "Toolkit/CustomType/Range2Int.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Mechanics {

// The leaderboard's tunables, authored in assets/Leaderboard/LeaderboardConfig.json. The flag
// icons are described there ("pattern" and "colors") and drawn by the game; the last icon means
// no flag.
class LeaderboardConfig {
public:
    static constexpr std::string_view AssetPath = "Leaderboard/LeaderboardConfig.json";
    static constexpr std::string_view NamesResource = "LeaderboardNames";
    // Far beyond any tuning, low enough that no file can make the generator allocate or loop
    // without end: larger values are clamped, with a warning.
    static constexpr int MaxRivals = 1000;
    static constexpr int MaxRankRange = 1000000;
    static constexpr int MaxIcons = 256;

    int leaderboardAllCount = 125;
    // The weight indices run from Min to Max; Max also bounds a rival's distance from the player.
    Toolkit::Range2Int botsRanksRange{0, 50};
    // A rival's daily rise, Min inclusive, Max exclusive.
    Toolkit::Range2Int botsRanksUpdateRange{0, 5};
    float ranksHeightOffset = 1.75f;
    std::vector<Engine::Sprite> icons;

    // The last icon; 0 when there are none.
    int NoFlagIndex() const;
    bool IsFlagIndex(int index) const { return index >= 0 && index < static_cast<int>(icons.size()); }

    // The first `count` non-blank lines of the names resource, trimmed, with bad UTF-8 mended.
    static std::vector<std::string> GetNames(int count);
    static std::vector<std::string> ParseNames(std::string_view text, int count);

    // Missing or mistyped fields keep the code defaults, logged; a negative count is replaced and
    // counts and ranges past the bounds above are clamped.
    static LeaderboardConfig FromJson(const nlohmann::json& json, std::string_view context);
    static LeaderboardConfig Load(std::string_view relativePath = AssetPath);
};

}  // namespace Mechanics
