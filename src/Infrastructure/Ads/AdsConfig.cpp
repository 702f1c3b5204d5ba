/*
 * Builds the advertising settings from a JSON asset, field by field, over the defaults that
 * AdsConfig itself holds. Only an unreadable asset or a root that is not an object yields no
 * settings; a missing or mistyped section falls back to defaults, so one bad section does not cost
 * the others.
 */
#include "Infrastructure/Ads/AdsConfig.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/DataFields.h"

#include <fmt/format.h>

namespace Infrastructure {
namespace {

// Returns a reference either into json, which must then outlive it, or to the shared empty object,
// which is static for that reason. A missing field is silent; one of another type, null included,
// logs a warning.
const nlohmann::json& ObjectField(const nlohmann::json& json, std::string_view field, std::string_view context) {
    static const nlohmann::json empty = nlohmann::json::object();
    const auto found = json.find(field);
    if (found == json.end()) return empty;
    if (!found->is_object()) {
        Engine::Log::Warning("{0}: field \"{1}\" should be an object; using the defaults", context, field);
        return empty;
    }
    return *found;
}

FallbackAdUnits ReadUnits(const nlohmann::json& json, std::string_view field, std::string_view context) {
    // Names the nested section in messages: context "ads fallbackSetting" and field "ios" give
    // "ads fallbackSetting ios". ObjectField gets the shorter context, since it adds the field
    // name itself.
    const std::string where = fmt::format("{0} {1}", context, field);
    const nlohmann::json& units = ObjectField(json, field, context);
    return FallbackAdUnits{Engine::ReadField<std::string>(units, "interstitial", "", where),
                           Engine::ReadField<std::string>(units, "reward", "", where)};
}

}  // namespace

// The path doubles as the context, so messages from parsing name the asset they came from.
std::optional<AdsConfig> AdsConfig::Load(std::string_view relativePath) {
    const std::optional<nlohmann::json> json = Engine::Assets::LoadJson(relativePath);
    if (!json) return std::nullopt;
    return FromJson(*json, relativePath);
}

std::optional<AdsConfig> AdsConfig::FromJson(const nlohmann::json& json, std::string_view context) {
    if (!json.is_object()) {
        Engine::Log::Error("{0}: the advertising settings should be an object", context);
        return std::nullopt;
    }
    AdsConfig config;
    // The member's present value is passed as the fallback, so the default is written in one
    // place, the struct.
    config.RoundsPerInterstitial = Engine::ReadField<int>(json, "roundsPerInterstitial", config.RoundsPerInterstitial, context);
    // Kept as authored: 0 turns the round interstitial off, a negative period counts as its size.
    config.InterstitialCooldown = Engine::ReadField<int>(json, "interstitialCooldown", config.InterstitialCooldown, context);
    if (config.InterstitialCooldown < 0) {
        // Logged before the value is overwritten, so the message shows the authored number: -30 is
        // reported and 0 is kept.
        Engine::Log::Warning("{0}: interstitialCooldown {1} is negative; using 0", context, config.InterstitialCooldown);
        config.InterstitialCooldown = 0;
    }
    config.IsTesting = Engine::ReadField<bool>(json, "isTesting", config.IsTesting, context);

    const std::string mediationContext = fmt::format("{0} mediationSetting", context);
    const nlohmann::json& mediation = ObjectField(json, "mediationSetting", context);
    config.MediationSetting.Android = Engine::ReadField<std::string>(mediation, "android", "", mediationContext);
    config.MediationSetting.Ios = Engine::ReadField<std::string>(mediation, "ios", "", mediationContext);
    config.MediationSetting.Desktop = Engine::ReadField<std::string>(mediation, "desktop", "", mediationContext);

    const std::string fallbackContext = fmt::format("{0} fallbackSetting", context);
    const nlohmann::json& fallback = ObjectField(json, "fallbackSetting", context);
    config.FallbackSetting.OpenAdCooldown =
        Engine::ReadField<float>(fallback, "openAdCooldown", config.FallbackSetting.OpenAdCooldown, fallbackContext);
    config.FallbackSetting.Android = ReadUnits(fallback, "android", fallbackContext);
    config.FallbackSetting.Ios = ReadUnits(fallback, "ios", fallbackContext);
    // Test units are read beside the platform ones whatever IsTesting says; nothing here chooses
    // between them.
    config.FallbackSetting.Test = ReadUnits(fallback, "test", fallbackContext);
    return config;
}

}  // namespace Infrastructure
