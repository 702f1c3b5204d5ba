#include "Infrastructure/LevelsService/LevelDataLoader.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/DataFields.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Infrastructure {

namespace {

using nlohmann::json;
using Mechanics::EnemyType;

// Reads one level and gathers what is wrong with it; each problem is logged as it is found.
class LevelReader {
public:
    explicit LevelReader(std::string_view context) : _context(context) {}

    LevelConfigPtr Read(const json& level) {
        if (!level.is_object()) {
            Problem("a level must be an object");
            return Finish(nullptr);
        }
        auto data = std::make_shared<LevelConfigData>();
        data->LevelId = Engine::ReadField<std::string>(level, "levelId", "", _context);
        if (data->LevelId.empty()) Problem("the level has no levelId");
        ReadSpawnRatePoints(level, *data);
        ReadSpawnRules(level, *data);
        data->VictoryConditions = ReadConditions(level, "victoryConditions");
        data->DefeatConditions = ReadConditions(level, "defeatConditions");
        ReadLimits(level, *data);
        return Finish(std::move(data));
    }

private:
    void Problem(const std::string& text) {
        Engine::Log::Error("[LevelDataLoader] {0}: {1}", _context, text);
        _broken = true;
    }

    // What the shared field readers name in their warnings: the file and the entry.
    std::string Context(const std::string& where) const { return fmt::format("{0} {1}", _context, where); }

    LevelConfigPtr Finish(std::shared_ptr<LevelConfigData> data) {
        if (!_broken) return data;
        Engine::Log::Error("[LevelDataLoader] {0}: the level is left out", _context);
        return nullptr;
    }

    // The entries of a list field; absent gives nullopt quietly, a field that is not a list is a problem.
    std::optional<std::vector<std::pair<std::string, const json*>>> Entries(const json& level, std::string_view field) {
        const auto found = level.find(field);
        if (found == level.end()) return std::nullopt;
        if (!found->is_array()) {
            Problem(fmt::format("\"{0}\" must be a list", field));
            return std::nullopt;
        }
        std::vector<std::pair<std::string, const json*>> entries;
        for (std::size_t i = 0; i < found->size(); ++i) {
            std::string where = fmt::format("{0}[{1}]", field, i);
            const json& entry = (*found)[i];
            if (!entry.is_object()) {
                Problem(fmt::format("{0}[{1}] must be an object", field, i));
                continue;
            }
            entries.emplace_back(std::move(where), &entry);
        }
        return entries;
    }

    // A float field read as a double first, so that a value past the float range is caught
    // instead of being narrowed.
    float ReadFloat(const json& entry, std::string_view field, float defaultValue, const std::string& where) {
        const double value = Engine::ReadField<double>(entry, field, defaultValue, Context(where));
        if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) {
            Problem(fmt::format("{0}: \"{1}\" is out of range", where, field));
            return defaultValue;
        }
        return static_cast<float>(value);
    }

    // A member name; a missing field gives `fallback` (a problem when there is none), a name the
    // table does not know is a problem: guessing a kind would change what the level plays.
    template <class E>
    std::optional<E> ReadName(const json& entry, std::string_view field, const Engine::EnumTable<E>& table,
                              std::optional<E> fallback, const std::string& where) {
        const auto found = entry.find(field);
        if (found == entry.end()) {
            if (!fallback) Problem(fmt::format("{0}: \"{1}\" is missing", where, field));
            return fallback;
        }
        if (!found->is_string()) {
            Problem(fmt::format("{0}: \"{1}\" must be a name", where, field));
            return std::nullopt;
        }
        const auto& name = found->get_ref<const std::string&>();
        auto parsed = table.Parse(name);
        if (!parsed) Problem(fmt::format("{0}: \"{1}\" names nothing known: \"{2}\"", where, field, name));
        return parsed;
    }

    void ReadSpawnRatePoints(const json& level, LevelConfigData& data) {
        const auto entries = Entries(level, "spawnRatePoints");
        if (!entries) return;
        for (const auto& [where, entry] : *entries) {
            SpawnRateKeyframeDTO point;
            point.Round = Engine::ReadField<int>(*entry, "round", point.Round, Context(where));
            point.Enemies = Engine::ReadField<int>(*entry, "enemies", point.Enemies, Context(where));
            if (!data.SpawnRatePoints.empty() && point.Round < data.SpawnRatePoints.back().Round) {
                Problem(fmt::format("spawnRatePoints are not in ascending round order (round {0} after round {1})",
                                    point.Round, data.SpawnRatePoints.back().Round));
            }
            data.SpawnRatePoints.push_back(point);
        }
    }

    void ReadSpawnRules(const json& level, LevelConfigData& data) {
        const auto entries = Entries(level, "spawnRules");
        if (!entries) return;
        for (const auto& [where, entry] : *entries) {
            EnemySpawnRule rule;
            const auto type = ReadName<EnemyType>(*entry, "enemyType", Mechanics::EnemyTypeNames, rule.EnemyType, where);
            if (type) rule.EnemyType = *type;
            rule.MinRound = Engine::ReadField<int>(*entry, "minRound", rule.MinRound, Context(where));
            rule.MaxRound = Engine::ReadField<int>(*entry, "maxRound", rule.MaxRound, Context(where));
            rule.DefaultPower = Engine::ReadField<int>(*entry, "defaultPower", rule.DefaultPower, Context(where));
            rule.PowerGrowthMultiplier = ReadFloat(*entry, "powerGrowthMultiplier", rule.PowerGrowthMultiplier, where);
            rule.SpawnWeight = ReadFloat(*entry, "spawnWeight", rule.SpawnWeight, where);
            rule.MinSpawnDistance = Engine::ReadField<int>(*entry, "minSpawnDistance", rule.MinSpawnDistance, Context(where));
            rule.MaxSpawnDistance = Engine::ReadField<int>(*entry, "maxSpawnDistance", rule.MaxSpawnDistance, Context(where));
            CheckRule(rule, where);
            data.SpawnRules.push_back(rule);
        }
        CheckBasicRuleFor(data, EnemyType::SpawnThrower);
        CheckBasicRuleFor(data, EnemyType::SpawnerCrate);
    }

    void CheckRule(const EnemySpawnRule& rule, const std::string& where) {
        if (rule.MinRound > rule.MaxRound) {
            Problem(fmt::format("{0}: minRound {1} is after maxRound {2}", where, rule.MinRound, rule.MaxRound));
        }
        if (rule.DefaultPower < 1) Problem(fmt::format("{0}: defaultPower {1} is below 1", where, rule.DefaultPower));
        if (rule.PowerGrowthMultiplier < 0.0f) {
            Problem(fmt::format("{0}: powerGrowthMultiplier {1} is below 0", where, rule.PowerGrowthMultiplier));
        }
        if (rule.SpawnWeight < 0.0f) Problem(fmt::format("{0}: spawnWeight {1} is below 0", where, rule.SpawnWeight));
        // The rule spawns from column min + 1 up to column max(min, max) + 1 (the board's columns
        // count from 0 at the player's edge).
        const int firstColumn = rule.MinSpawnDistance + 1;
        const int lastColumn = std::max(rule.MinSpawnDistance, rule.MaxSpawnDistance) + 1;
        if (firstColumn < LevelDataLoader::PlayerColumns) {
            Problem(fmt::format("{0}: minSpawnDistance {1} puts enemies into the player's columns", where,
                                rule.MinSpawnDistance));
        }
        if (lastColumn > LevelDataLoader::BoardColumns - 1) {
            Problem(fmt::format("{0}: spawn distances {1} to {2} reach past the board's last column {3}", where,
                                rule.MinSpawnDistance, rule.MaxSpawnDistance, LevelDataLoader::BoardColumns - 1));
        }
    }

    void CheckBasicRuleFor(const LevelConfigData& data, EnemyType type) {
        const auto uses = [&](EnemyType kind) {
            return std::any_of(data.SpawnRules.begin(), data.SpawnRules.end(),
                               [&](const EnemySpawnRule& rule) { return rule.EnemyType == kind; });
        };
        if (uses(type) && !uses(EnemyType::Basic)) {
            Problem(fmt::format("{0} enemies need a Basic spawn rule for the enemies they bring",
                                Mechanics::EnemyTypeNames.Name(type)));
        }
    }

    std::optional<std::vector<GameEndConditionData>> ReadConditions(const json& level, std::string_view field) {
        const auto entries = Entries(level, field);
        if (!entries) return std::nullopt;
        std::vector<GameEndConditionData> conditions;
        for (const auto& [where, entry] : *entries) {
            GameEndConditionData condition;
            const auto kind = ReadName<GameEndConditionKind>(*entry, "type", GameEndConditionKindNames(), std::nullopt, where);
            if (!kind) continue;
            condition.Kind = *kind;
            condition.TargetRound = Engine::ReadField<int>(*entry, "targetRound", condition.TargetRound, Context(where));
            conditions.push_back(condition);
        }
        return conditions;
    }

    void ReadLimits(const json& level, LevelConfigData& data) {
        if (const auto entries = Entries(level, "limits")) {
            for (const auto& [where, entry] : *entries) {
                LevelLimitEntry limit;
                const auto type = ReadName<LevelLimitType>(*entry, "type", LevelLimitTypeNames(), std::nullopt, where);
                if (!type) continue;
                limit.Type = *type;
                limit.Limit = Engine::ReadField<int>(*entry, "limit", limit.Limit, Context(where));
                if (limit.Limit < 0) Problem(fmt::format("{0}: limit {1} is below 0", where, limit.Limit));
                const bool repeated = std::any_of(data.Limits.begin(), data.Limits.end(),
                                                  [&](const LevelLimitEntry& other) { return other.Type == limit.Type; });
                if (repeated) {
                    Problem(fmt::format("{0}: {1} is limited twice", where, LevelLimitTypeNames().Name(limit.Type)));
                }
                data.Limits.push_back(limit);
            }
        }
        const bool hasRevives = std::any_of(data.Limits.begin(), data.Limits.end(), [](const LevelLimitEntry& entry) {
            return entry.Type == LevelLimitType::ReviveAttempts;
        });
        if (!hasRevives) Problem("the level sets no ReviveAttempts limit");
    }

    std::string_view _context;
    bool _broken = false;
};

// A path next to `sibling` ("Levels/Catalogue.json" + "Level_01.json" -> "Levels/Level_01.json").
std::string Beside(std::string_view sibling, const std::string& name) {
    return (std::filesystem::path(sibling).parent_path() / name).generic_string();
}

// The names listed under `field`, with a problem logged for each entry that is not a string.
std::vector<std::pair<std::size_t, const json*>> ListedEntries(const json& document, std::string_view field,
                                                               std::string_view path) {
    std::vector<std::pair<std::size_t, const json*>> entries;
    const auto found = document.is_object() ? document.find(field) : document.end();
    if (!document.is_object() || found == document.end() || !found->is_array()) {
        Engine::Log::Error("[LevelDataLoader] {0}: \"{1}\" must be a list", path, field);
        return entries;
    }
    for (std::size_t i = 0; i < found->size(); ++i) entries.emplace_back(i, &(*found)[i]);
    return entries;
}

bool ClaimId(std::set<std::string>& usedIds, const LevelConfigData& level, std::string_view path) {
    if (usedIds.insert(level.LevelId).second) return true;
    Engine::Log::Error("[LevelDataLoader] {0}: levelId \"{1}\" is already used by another level; the level is left out",
                       path, level.LevelId);
    return false;
}

}  // namespace

LevelConfigPtr LevelDataLoader::ParseLevel(const nlohmann::json& json, std::string_view context) {
    return LevelReader(context).Read(json);
}

LevelConfigPtr LevelDataLoader::LoadLevel(std::string_view relativePath) {
    const auto document = Engine::Assets::LoadJson(relativePath);
    if (!document) {
        Engine::Log::Error("[LevelDataLoader] {0} could not be read; the level is left out", relativePath);
        return nullptr;
    }
    return ParseLevel(*document, relativePath);
}

LevelsConfig LevelDataLoader::LoadCatalogue(std::string_view relativePath) {
    std::vector<LevelConfigPtr> levels;
    std::set<std::string> usedIds;
    if (const auto document = Engine::Assets::LoadJson(relativePath)) {
        for (const auto& [index, entry] : ListedEntries(*document, "levels", relativePath)) {
            if (!entry->is_string()) {
                Engine::Log::Error("[LevelDataLoader] {0}: levels[{1}] must be a file name; entry skipped", relativePath, index);
                continue;
            }
            const std::string path = Beside(relativePath, entry->get<std::string>());
            LevelConfigPtr level = LoadLevel(path);
            if (level && ClaimId(usedIds, *level, path)) levels.push_back(std::move(level));
        }
    }
    if (levels.empty()) Engine::Log::Error("[LevelDataLoader] The level catalogue {0} holds no playable level", relativePath);
    return LevelsConfig(std::move(levels));
}

std::shared_ptr<const SingleLevelConfig> LevelDataLoader::LoadSingleLevel(std::string_view relativePath) {
    const auto document = Engine::Assets::LoadJson(relativePath);
    if (!document) {
        Engine::Log::Error("[LevelDataLoader] {0} could not be read; the level is left out", relativePath);
        return nullptr;
    }
    const auto found = document->is_object() ? document->find("levelData") : document->end();
    if (!document->is_object() || found == document->end()) {
        Engine::Log::Error("[LevelDataLoader] {0}: \"levelData\" is missing; the level is left out", relativePath);
        return nullptr;
    }
    LevelConfigPtr level = ParseLevel(*found, relativePath);
    if (!level) return nullptr;
    return std::make_shared<const SingleLevelConfig>(std::move(level));
}

EndlessDifficultiesConfig LevelDataLoader::LoadEndlessDifficulties(const LevelsConfig& catalogue,
                                                                   std::string_view relativePath) {
    EndlessDifficultiesConfig config;
    std::set<std::string> usedIds;
    for (const auto& level : catalogue.AllLevels()) {
        if (level) usedIds.insert(level->LevelId);
    }
    const auto document = Engine::Assets::LoadJson(relativePath);
    if (!document) {
        Engine::Log::Error("[LevelDataLoader] {0} could not be read; no endless-mode difficulties", relativePath);
        return config;
    }
    for (const auto& [index, entry] : ListedEntries(*document, "difficultyLevels", relativePath)) {
        const std::string where = fmt::format("{0} difficultyLevels[{1}]", relativePath, index);
        const auto file = Engine::ReadField<std::string>(*entry, "levelConfig", "", where);
        if (file.empty()) {
            Engine::Log::Error("[LevelDataLoader] {0}: no levelConfig file; row left out", where);
            continue;
        }
        DifficultyAndConfigPair pair;
        pair.DifficultyLevel = Engine::ReadEnumField(*entry, "difficultyLevel", DifficultyLevelNames(), pair.DifficultyLevel, where);
        const std::string path = Beside(relativePath, file);
        pair.LevelConfig = LoadSingleLevel(path);
        if (!pair.LevelConfig || !ClaimId(usedIds, *pair.LevelConfig->LevelData(), path)) continue;
        config.DifficultyLevels.push_back(std::move(pair));
    }
    if (config.DifficultyLevels.empty()) {
        Engine::Log::Error("[LevelDataLoader] {0} holds no playable endless-mode difficulty", relativePath);
    }
    return config;
}

}  // namespace Infrastructure
