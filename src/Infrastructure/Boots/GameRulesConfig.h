#pragma once
#include "Infrastructure/Limits/LimitTypes.h"
#include "Infrastructure/Limits/UsageLimit.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string_view>
#include <vector>

namespace Infrastructure {

// The game's tunable rules, authored in assets/GameRules.json:
//   { "dailyLimits": [ { "type": "RewardedHeartAd", "limit": 3 } ], "heartRecoverTimeSeconds": 60 }
class GameRulesConfig {
public:
    static constexpr std::string_view AssetPath = "GameRules.json";

    struct DailyLimitEntry {
        DailyLimitType Type = DailyLimitType::RewardedReviveAd;
        int Limit = UsageLimit::Unlimited;
    };

    std::vector<DailyLimitEntry> DailyLimits;
    int HeartRecoverTimeSeconds = 60;

    // One cap per type, walking the list in order: the first entry of a type wins.
    std::map<DailyLimitType, int> GetDailyLimits() const;

    // Entries without a known type are logged and skipped. Missing fields keep the code defaults and
    // are logged once for the file; a heart time of 0 or less and a negative limit are logged and
    // replaced by their code defaults.
    static GameRulesConfig FromJson(const nlohmann::json& json, std::string_view context);
    // The asset under the assets folder; when it cannot be read, logged, and the code defaults.
    static GameRulesConfig Load(std::string_view relativePath = AssetPath);
};

}  // namespace Infrastructure
