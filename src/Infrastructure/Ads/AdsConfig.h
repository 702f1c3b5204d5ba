#pragma once
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Infrastructure {

// The mediation kit's application keys per platform.
struct MediationKeys {
    std::string Android;
    std::string Ios;
    // Any other platform (this desktop build): a placeholder the local kit accepts.
    std::string Desktop;
};

// A pair of fallback ad-unit identifiers.
struct FallbackAdUnits {
    std::string Interstitial;
    std::string Reward;
};

struct FallbackAdsKeys {
    float OpenAdCooldown = 5.0f;
    FallbackAdUnits Android;
    FallbackAdUnits Ios;
    FallbackAdUnits Test;
};

// Read from the advertising data file (assets/Ads/AdsConfig.json):
//   {"roundsPerInterstitial", "interstitialCooldown", "isTesting",
//    "mediationSetting": {"android", "ios", "desktop"},
//    "fallbackSetting": {"openAdCooldown", "android": {"interstitial", "reward"}, "ios": {...}, "test": {...}}}
// Keys and unit identifiers never live in code.
struct AdsConfig {
    static constexpr std::string_view AssetPath = "Ads/AdsConfig.json";

    int RoundsPerInterstitial = 5;
    int InterstitialCooldown = 40;
    bool IsTesting = false;
    MediationKeys MediationSetting;
    FallbackAdsKeys FallbackSetting;

    // The file's settings; none (logged once) when the file is missing or not usable, and the
    // game then runs with advertising off.
    static std::optional<AdsConfig> Load(std::string_view relativePath = AssetPath);
    static std::optional<AdsConfig> FromJson(const nlohmann::json& json, std::string_view context);
};

}  // namespace Infrastructure
