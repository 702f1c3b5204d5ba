/*
 * Turns a JSON value into the settings of two advertising networks, keeping something usable
 * whatever the input holds. Load reads the file, hands the parsed value to FromJson or falls back
 * to a default config, and applies the environment last. FromJson passes each network's object to
 * ReadFrom, which lays the fields over the values already there. The context string travels along
 * so that a warning names the file, the network and the field.
 */
#include "Engine/Ports/AdsNetworkSettings.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/DataFields.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Engine {

namespace {

float ReadClamped(const nlohmann::json& json, std::string_view field, float current, float min, float max, std::string_view context) {
    const float value = ReadField<float>(json, field, current, context);
    // This test must come before the clamp: NaN fails every comparison, so std::clamp would hand
    // it back unchanged, and an infinity would quietly become a limit.
    if (!std::isfinite(value)) {
        Log::Warning("{0}: field \"{1}\" is not a finite number; using {2}", context, field, current);
        return current;
    }
    // For example, a fillRate of 1.5 becomes 1 and is logged, while 0.4 passes through silently.
    const float clamped = std::clamp(value, min, max);
    if (clamped != value) Log::Warning("{0}: field \"{1}\" = {2} is out of range; using {3}", context, field, value, clamped);
    return clamped;
}

}  // namespace

// Each current value serves as the default for its own field, so reading a second object into the
// same record changes just the fields that object holds.
void AdNetworkSettings::ReadFrom(const nlohmann::json& json, std::string_view context) {
    Name = ReadField<std::string>(json, "name", Name, context);
    AppKey = ReadField<std::string>(json, "appKey", AppKey, context);
    LoadDelaySeconds = ReadClamped(json, "loadDelaySeconds", LoadDelaySeconds, 0.0f, 3600.0f, context);
    FillRate = ReadClamped(json, "fillRate", FillRate, 0.0f, 1.0f, context);
    RewardedEnabled = ReadField<bool>(json, "rewardedEnabled", RewardedEnabled, context);
    InterstitialEnabled = ReadField<bool>(json, "interstitialEnabled", InterstitialEnabled, context);
    CountdownSeconds = ReadClamped(json, "countdownSeconds", CountdownSeconds, 0.0f, 600.0f, context);
}

AdNetworksConfig::AdNetworksConfig() {
    Mediation.Name = "Mediation";
    Fallback.Name = "Fallback";
}

AdNetworksConfig AdNetworksConfig::FromJson(const nlohmann::json& json, std::string_view context) {
    AdNetworksConfig config;
    if (!json.is_object()) {
        Log::Error("{0}: expected an object with \"mediation\" and \"fallback\"; using the default networks", context);
        return config;
    }
    // A network left out keeps its defaults quietly, like any other missing field.
    const auto read = [&](const char* field, AdNetworkSettings& settings) {
        const auto it = json.find(field);
        if (it == json.end()) return;
        const std::string where = fmt::format("{0} {1}", context, field);
        if (!it->is_object()) {
            Log::Warning("{0}: expected an object; using the default network", where);
            return;
        }
        settings.ReadFrom(*it, where);
    };
    read("mediation", config.Mediation);
    read("fallback", config.Fallback);
    return config;
}

AdNetworksConfig AdNetworksConfig::Load(std::string_view relativePath) {
    const auto json = Assets::LoadJson(relativePath);  // logs its own line on failure
    AdNetworksConfig config = json ? FromJson(*json, relativePath) : AdNetworksConfig{};
    // Runs after the file has been read so that the variables win over it. FromJson called
    // directly does not look at the environment.
    config.ApplyEnvironment();
    return config;
}

void AdNetworksConfig::ApplyEnvironment() {
    // A variable that is set but empty counts as unset and leaves the key from the file in place.
    if (const char* key = std::getenv(MediationKeyVariable); key && *key) Mediation.AppKey = key;
    if (const char* key = std::getenv(FallbackKeyVariable); key && *key) Fallback.AppKey = key;
}

}  // namespace Engine
