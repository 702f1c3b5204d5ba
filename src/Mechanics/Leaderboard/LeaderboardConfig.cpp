/*
 * Reads the leaderboard settings from JSON and the rivals' names from a text resource. Load
 * fetches the file and passes it to FromJson, which starts from the code defaults and overwrites
 * them field by field, clamping numbers and drawing the flag icons as it goes. GetNames works
 * apart from this: it loads the names text and leaves the splitting to ParseNames.
 */
#include "Mechanics/Leaderboard/LeaderboardConfig.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/DataFields.h"
#include "Mechanics/Leaderboard/LeaderboardFlags.h"
#include "Mechanics/Leaderboard/UserData.h"

#include <fmt/format.h>

#include <algorithm>

namespace Mechanics {

namespace {

Toolkit::Range2Int ReadRange(const nlohmann::json& json, std::string_view field, Toolkit::Range2Int fallback, std::string_view context,
                             Engine::MissingFields& missing) {
    // An absent range becomes an empty object, so both ends below then take their fallback values.
    const auto range = Engine::ReadField<nlohmann::json>(json, field, nlohmann::json::object(), context, &missing);
    const std::string where = fmt::format("{0} {1}", context, field);
    auto bounded = [&](std::string_view end, int fallbackValue) {
        const int value = Engine::ReadField<int>(range, end, fallbackValue, where);
        // Each end is limited on its own: a max of 2000000 becomes 1000000 with a warning, while
        // min stays as read.
        const int clamped = std::clamp(value, -LeaderboardConfig::MaxRankRange, LeaderboardConfig::MaxRankRange);
        if (clamped != value) Engine::Log::Warning("{0}: {1} {2} is out of bounds; using {3}", where, end, value, clamped);
        return clamped;
    };
    return {bounded("min", fallback.Min), bounded("max", fallback.Max)};
}

// Returns a view into the given text, so it is valid only as long as that text. Carriage returns
// count as blank, which lets files with Windows line ends work.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view Blank = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(Blank);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blank) - first + 1);
}

}  // namespace

// With no icons the 0 is not a usable index: IsFlagIndex(0) is false then.
int LeaderboardConfig::NoFlagIndex() const { return icons.empty() ? 0 : static_cast<int>(icons.size()) - 1; }

std::vector<std::string> LeaderboardConfig::ParseNames(std::string_view text, int count) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // For "Ann\n\n Bob" the starts are 0, 4 and 5, giving Ann, a skipped blank and Bob; start then
    // becomes 10, past the size of 9, and the loop ends. A count of zero or less gives an empty
    // list.
    while (start <= text.size() && static_cast<int>(names.size()) < count) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // A blank line would make a rival without a name.
        const std::string_view name = Trim(text.substr(start, end - start));
        if (!name.empty()) names.push_back(ValidUtf8(std::string(name)));
        start = end + 1;
    }
    return names;
}

std::vector<std::string> LeaderboardConfig::GetNames(int count) {
    const auto text = Engine::Assets::LoadText(NamesResource);
    if (!text) return {};
    return ParseNames(*text, count);
}

LeaderboardConfig LeaderboardConfig::FromJson(const nlohmann::json& json, std::string_view context) {
    LeaderboardConfig config;
    Engine::MissingFields missing{std::string(context)};
    const int count = Engine::ReadField<int>(json, "leaderboardAllCount", config.leaderboardAllCount, context, &missing);
    // Three outcomes: 5000 is cut to 1000, 0 is accepted as it is, and -3 keeps the default of
    // 125.
    if (count > MaxRivals) {
        Engine::Log::Warning("{0}: leaderboardAllCount {1} is above {2}; using {2}", context, count, MaxRivals);
        config.leaderboardAllCount = MaxRivals;
    } else if (count >= 0) {
        config.leaderboardAllCount = count;
    } else {
        Engine::Log::Warning("{0}: leaderboardAllCount {1} is below 0; using {2}", context, count, config.leaderboardAllCount);
    }
    config.botsRanksRange = ReadRange(json, "botsRanksRange", config.botsRanksRange, context, missing);
    config.botsRanksUpdateRange = ReadRange(json, "botsRanksUpdateRange", config.botsRanksUpdateRange, context, missing);
    config.ranksHeightOffset = Engine::ReadField<float>(json, "ranksHeightOffset", config.ranksHeightOffset, context, &missing);
    const auto icons = Engine::ReadField<nlohmann::json>(json, "icons", nlohmann::json::array(), context, &missing);
    if (icons.is_array()) {
        if (icons.size() > static_cast<std::size_t>(MaxIcons))
            Engine::Log::Warning("{0}: {1} icons; only the first {2} are used", context, icons.size(), MaxIcons);
        // Icons past the limit are dropped from the end, so the last one kept takes the no-flag
        // role: with 300 entries that is index 255.
        for (std::size_t i = 0; i < std::min(icons.size(), static_cast<std::size_t>(MaxIcons)); ++i)
            config.icons.push_back(DrawFlag(ReadFlagDesign(icons[i], fmt::format("{0} icons[{1}]", context, i))));
    } else {
        Engine::Log::Warning("{0}: field \"icons\" should be a list; no flags", context);
    }
    return config;
}

LeaderboardConfig LeaderboardConfig::Load(std::string_view relativePath) {
    auto json = Engine::Assets::LoadJson(relativePath);
    // The defaults returned here contain no icons.
    if (!json) {
        Engine::Log::Warning("LeaderboardConfig: {0} could not be loaded; using the code defaults", relativePath);
        return {};
    }
    return FromJson(*json, relativePath);
}

}  // namespace Mechanics
