#pragma once
#include "Infrastructure/Boosters/BoosterType.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Infrastructure {

// One booster as the designer set it up.
struct BoosterConfig {
    BoosterType type = BoosterType::None;
    std::string icon;  // the name of a code-drawn icon (BoosterIcons)
    std::string name;
    std::string description;
    int price = 0;         // coins for one in the buy popup
    int defaultCount = 9;  // the stock before the first change
    int roundOpen = 0;
    float duration = 0.0f;  // seconds of game time a button stays off after a launch
};

class BoosterConfigMissingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every booster's configuration, one per kind.
class RootBoosterConfig {
public:
    static constexpr std::string_view AssetPath = "Boosters/Boosters.json";

    RootBoosterConfig() = default;
    explicit RootBoosterConfig(std::vector<BoosterConfig> configs) : configs(std::move(configs)) {}

    // The shipped file. A kind the file lacks is logged and gets a default configuration, so that
    // its stock and buttons still work; nullopt only when the file cannot be read at all.
    static std::optional<RootBoosterConfig> Load(std::string_view relativePath = AssetPath);
    static RootBoosterConfig FromJson(const nlohmann::json& json, std::string_view context);

    const std::vector<BoosterConfig>& Configs() const { return configs; }
    // The first config of that kind; BoosterConfigMissingError when there is none.
    const BoosterConfig& GetByType(BoosterType type) const;
    const BoosterConfig* Find(BoosterType type) const;

    std::vector<BoosterConfig> configs;
};

}  // namespace Infrastructure
