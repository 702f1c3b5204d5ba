#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Engine {

// How one simulated advertising network behaves.
struct AdNetworkSettings {
    std::string Name;
    // The network's application key or id. The data file holds a placeholder; an environment
    // variable (AdNetworksConfig) overrides it, so a real key never sits in code or data.
    std::string AppKey;
    float LoadDelaySeconds = 2.0f;  // unscaled seconds from a load request to its answer
    float FillRate = 1.0f;          // chance that a load gets an ad, 0..1
    bool RewardedEnabled = true;
    bool InterstitialEnabled = true;
    float CountdownSeconds = 5.0f;  // before the placeholder's close button works

    // Reads the fields present in json over the defaults already in the record. Bad values are
    // logged and replaced (out-of-range numbers are clamped).
    void ReadFrom(const nlohmann::json& json, std::string_view context);
};

// Both simulated networks, from the data file assets/Ads/Networks.json:
//   {"mediation": {"name", "appKey", "loadDelaySeconds", "fillRate", "rewardedEnabled",
//                  "interstitialEnabled", "countdownSeconds"}, "fallback": {...}}
class AdNetworksConfig {
public:
    static constexpr std::string_view DefaultPath = "Ads/Networks.json";
    static constexpr const char* MediationKeyVariable = "TM_ADS_MEDIATION_APP_KEY";
    static constexpr const char* FallbackKeyVariable = "TM_ADS_FALLBACK_APP_KEY";

    AdNetworksConfig();

    AdNetworkSettings Mediation;
    AdNetworkSettings Fallback;

    // A missing or malformed file logs one line and leaves the defaults. The key variables
    // override the keys either way.
    static AdNetworksConfig Load(std::string_view relativePath = DefaultPath);
    static AdNetworksConfig FromJson(const nlohmann::json& json, std::string_view context);

private:
    void ApplyEnvironment();
};

}  // namespace Engine
