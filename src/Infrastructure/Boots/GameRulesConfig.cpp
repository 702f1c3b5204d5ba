/*
 * Turns the rules JSON into a config with usable values: Load reads the asset, FromJson checks its
 * fields, and GetDailyLimits later folds the entry list into one cap per type. Bad values are
 * logged and replaced by a default, and an entry of unknown type is dropped, while the rest of the
 * file still counts.
 */
#include "Infrastructure/Boots/GameRulesConfig.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/DataFields.h"

#include <string>

namespace Infrastructure {

std::map<DailyLimitType, int> GameRulesConfig::GetDailyLimits() const {
    std::map<DailyLimitType, int> limits;
    for (const auto& entry : DailyLimits) {
        // emplace leaves an existing key alone, so with limits 3 and then 5 for one type the map
        // keeps 3, and it->second is that 3.
        auto [it, added] = limits.emplace(entry.Type, entry.Limit);
        if (!added) {
            Engine::Log::Warning("GameRulesConfig: a later daily limit {0} for {1} is ignored; the first, {2}, counts", entry.Limit,
                                 DailyLimitTypeNames().Name(entry.Type), it->second);
        }
    }
    return limits;
}

GameRulesConfig GameRulesConfig::FromJson(const nlohmann::json& json, std::string_view context) {
    GameRulesConfig config;
    Engine::MissingFields missing{std::string(context)};
    // The fallback is the member's own initial value, so the default of 60 stands in one place,
    // the class.
    const int heartSeconds = Engine::ReadField<int>(json, "heartRecoverTimeSeconds", config.HeartRecoverTimeSeconds, context, &missing);
    if (heartSeconds > 0) {
        config.HeartRecoverTimeSeconds = heartSeconds;
    } else {
        // Hearts would come back without end, or the countdown would divide by zero.
        Engine::Log::Warning("{0}: heartRecoverTimeSeconds {1} is not above 0; using {2}", context, heartSeconds,
                             config.HeartRecoverTimeSeconds);
    }

    // A missing list falls back to an empty array, which passes the check below and gives no
    // entries.
    const auto entries = Engine::ReadField<nlohmann::json>(json, "dailyLimits", nlohmann::json::array(), context, &missing);
    if (!entries.is_array()) {
        Engine::Log::Warning("{0}: field \"dailyLimits\" should be a list; no daily limits", context);
        return config;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& item = entries[i];
        const std::string where = fmt::format("{0} dailyLimits[{1}]", context, i);
        // A cap for a guessed type would be worse than none: an entry must name its type.
        const auto typeName = Engine::ReadField<std::string>(item, "type", "", where);
        const auto type = DailyLimitTypeNames().Parse(typeName);
        if (!type) {
            Engine::Log::Error("{0}: \"{1}\" is no daily limit type; entry skipped", where, typeName);
            continue;
        }
        DailyLimitEntry entry;
        entry.Type = *type;
        // entry.Limit is still UsageLimit::Unlimited here, so an absent or negative limit leaves
        // the entry at that value; 0 is accepted as a real limit.
        const int limit = Engine::ReadField<int>(item, "limit", entry.Limit, where, &missing);
        if (limit >= 0) {
            entry.Limit = limit;
        } else {
            Engine::Log::Warning("{0}: limit {1} is below 0; using {2}", where, limit, entry.Limit);
        }
        // Repeated types stay in the list; GetDailyLimits settles them.
        config.DailyLimits.push_back(entry);
    }
    return config;
}

GameRulesConfig GameRulesConfig::Load(std::string_view relativePath) {
    auto json = Engine::Assets::LoadJson(relativePath);
    if (!json) {
        Engine::Log::Warning("GameRulesConfig: {0} could not be loaded; using the code defaults", relativePath);
        return {};
    }
    return FromJson(*json, relativePath);
}

}  // namespace Infrastructure
