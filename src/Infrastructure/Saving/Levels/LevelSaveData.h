#pragma once
#include "Infrastructure/Saving/Levels/LevelPointState.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Infrastructure {

// Names of the results kept per level. Only Round is written today.
struct LevelMetricKeys {
    static constexpr std::string_view Round = "round";
    static constexpr std::string_view Stars = "stars";
    static constexpr std::string_view RevivesUsed = "revivesUsed";
};

// One named result of a level's best run; the value is text (a round in decimal digits).
struct LevelCompletionMetric {
    std::string Key;
    std::string Value;

    LevelCompletionMetric() = default;
    LevelCompletionMetric(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}
    bool operator==(const LevelCompletionMetric&) const = default;
};

// One level's record.
struct LevelSaveData {
    std::string LevelId;
    LevelPointState LevelState = LevelPointState::Closed;
    std::vector<LevelCompletionMetric> Metrics;

    // The value of the first metric with exactly this key.
    std::optional<std::string> GetMetric(std::string_view key) const;
    // Overwrites the first metric with this key, or appends one.
    void SetMetric(std::string_view key, std::string value);

    bool operator==(const LevelSaveData&) const = default;
};

// The stored document's root: {"levels":[{"levelId","levelState","metrics":[{"key","value"}]}]}.
struct LevelsSaveDataSerializable {
    std::vector<LevelSaveData> Levels;
};

void to_json(nlohmann::json& json, const LevelCompletionMetric& metric);
void from_json(const nlohmann::json& json, LevelCompletionMetric& metric);
void to_json(nlohmann::json& json, const LevelSaveData& data);
void from_json(const nlohmann::json& json, LevelSaveData& data);
void to_json(nlohmann::json& json, const LevelsSaveDataSerializable& document);
void from_json(const nlohmann::json& json, LevelsSaveDataSerializable& document);

}  // namespace Infrastructure
