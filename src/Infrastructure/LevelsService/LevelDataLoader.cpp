/*
 * Turns JSON level files into shared, read-only level objects and drops those that break a rule.
 * Every level object goes to a fresh LevelReader, which hands back either a finished level or an
 * empty pointer. The reader carries on after a problem, so one run logs several faults of a level
 * together, and a single flag settles the outcome at the end. The two list loaders add sets of
 * used paths and identifiers, with Repeats objects counting the entries left out. The endless-mode
 * list starts from the catalogue's identifiers, so the catalogue has to be loaded first.
 */
#include "Infrastructure/LevelsService/LevelDataLoader.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/DataFields.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Infrastructure {

namespace {

using Mechanics::EnemyType;
using nlohmann::json;

// Reads one level and gathers what is wrong with it; each problem is logged as it is found.
class LevelReader {
public:
    // The context is kept as a view, so its text must outlive the reader; _missing gets a string
    // of its own.
    explicit LevelReader(std::string_view context) : _context(context), _missing(std::string(context)) {}

    // Problems do not stop the reading: each part fills what it can, and Finish decides at the end
    // whether the level is handed out. Only a value that is not an object ends early, since it has
    // no fields to look up.
    LevelConfigPtr Read(const json& level) {
        if (!level.is_object()) {
            Problem("a level must be an object");
            return Finish(nullptr);
        }
        auto data = std::make_shared<LevelConfigData>();
        data->LevelId = Engine::ReadField<std::string>(level, "levelId", "", _context, &_missing);
        // An absent levelId arrives here as the empty default, so it is noted as missing and also
        // breaks the level, just like one written as "".
        if (data->LevelId.empty()) Problem("the level has no levelId");
        ReadSpawnRatePoints(level, *data);
        ReadSpawnRules(level, *data);
        data->VictoryConditions = ReadConditions(level, "victoryConditions");
        data->DefeatConditions = ReadConditions(level, "defeatConditions");
        ReadLimits(level, *data);
        return Finish(std::move(data));
    }

private:
    // Nothing clears the flag again, so one problem condemns the level whatever is read
    // afterwards. That is why a reader serves a single level.
    void Problem(const std::string& text) {
        Engine::Log::Error("[LevelDataLoader] {0}: {1}", _context, text);
        _broken = true;
    }

    // What the shared field readers name in their warnings: the file and the entry.
    std::string Context(const std::string& where) const { return fmt::format("{0} {1}", _context, where); }

    // Both exits of Read pass through here, so the missing fields are reported for a broken level
    // too. The returned pointer is to const, which ends the time in which the level can be
    // changed.
    LevelConfigPtr Finish(std::shared_ptr<LevelConfigData> data) {
        _missing.Report();
        if (!_broken) return data;
        Engine::Log::Error("[LevelDataLoader] {0}: the level is left out", _context);
        return nullptr;
    }

    // The entries of a list field; absent gives nullopt (noted), a field that is not a list is a problem.
    std::optional<std::vector<std::pair<std::string, const json*>>> Entries(const json& level, std::string_view field) {
        // The result points into the parsed document and is valid only while that document lives
        // and stays unchanged.
        const auto found = level.find(field);
        if (found == level.end()) {
            _missing.Note(field);
            return std::nullopt;
        }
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
                // The bad entry is dropped but the numbering is not closed up: if limits[1] is no
                // object, the next entry is still called limits[2], matching its place in the
                // file.
                continue;
            }
            entries.emplace_back(std::move(where), &entry);
        }
        return entries;
    }

    // A float field read as a double first, so that a value past the float range is caught
    // instead of being narrowed.
    float ReadFloat(const json& entry, std::string_view field, float defaultValue, const std::string& where) {
        const double value = Engine::ReadField<double>(entry, field, defaultValue, Context(where), &_missing);
        // For example, 1e39 is an ordinary double but lies above FLT_MAX (about 3.4e38), so it is
        // refused here. The default returned then only lets the reading go on, as the level is
        // already marked broken.
        if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) {
            Problem(fmt::format("{0}: \"{1}\" is out of range", where, field));
            return defaultValue;
        }
        return static_cast<float>(value);
    }

    // A member name; a missing field gives `fallback` (a problem when there is none), a name the
    // table does not know is a problem: guessing a kind would change what the level plays.
    template <class E>
    std::optional<E> ReadName(const json& entry, std::string_view field, const Engine::EnumTable<E>& table, std::optional<E> fallback,
                              const std::string& where) {
        // An empty result means that a problem has been logged, so callers may skip the entry
        // without a message of their own. A missing field with a fallback is merely noted and does
        // not break the level.
        const auto found = entry.find(field);
        if (found == entry.end()) {
            if (fallback)
                _missing.Note(field);
            else
                Problem(fmt::format("{0}: \"{1}\" is missing", where, field));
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

    // An absent list leaves the curve empty, which is noted but accepted. The same holds for the
    // spawn rules.
    void ReadSpawnRatePoints(const json& level, LevelConfigData& data) {
        const auto entries = Entries(level, "spawnRatePoints");
        if (!entries) return;
        for (const auto& [where, entry] : *entries) {
            SpawnRateKeyframeDTO point;
            point.Round = Engine::ReadField<int>(*entry, "round", point.Round, Context(where), &_missing);
            point.Enemies = Engine::ReadField<int>(*entry, "enemies", point.Enemies, Context(where), &_missing);
            if (point.Round < 1) Problem(fmt::format("{0}: round {1} is below 1", where, point.Round));
            if (point.Enemies < 0) Problem(fmt::format("{0}: enemies {1} is below 0", where, point.Enemies));
            // Equal rounds pass, since only a step backwards is refused: rounds 1, 5, 5 are
            // accepted, while 1, 5, 3 is reported for round 3 after round 5.
            if (!data.SpawnRatePoints.empty() && point.Round < data.SpawnRatePoints.back().Round) {
                Problem(fmt::format("spawnRatePoints are not in ascending round order (round {0} after round {1})", point.Round,
                                    data.SpawnRatePoints.back().Round));
            }
            // A faulty point is stored as well, because the next one is compared with its direct
            // neighbour in the file. In 1, 5, 3, 4 only the 3 is reported, as 4 follows 3
            // correctly.
            data.SpawnRatePoints.push_back(point);
        }
    }

    void ReadSpawnRules(const json& level, LevelConfigData& data) {
        const auto entries = Entries(level, "spawnRules");
        if (!entries) return;
        for (const auto& [where, entry] : *entries) {
            EnemySpawnRule rule;
            // The rule's own default serves as the fallback, so leaving enemyType out keeps that
            // default, while an unknown name breaks the level. The other fields likewise start
            // from the values of a fresh EnemySpawnRule.
            const auto type = ReadName<EnemyType>(*entry, "enemyType", Mechanics::EnemyTypeNames, rule.EnemyType, where);
            if (type) rule.EnemyType = *type;
            rule.MinRound = Engine::ReadField<int>(*entry, "minRound", rule.MinRound, Context(where), &_missing);
            rule.MaxRound = Engine::ReadField<int>(*entry, "maxRound", rule.MaxRound, Context(where), &_missing);
            rule.DefaultPower = Engine::ReadField<int>(*entry, "defaultPower", rule.DefaultPower, Context(where), &_missing);
            rule.PowerGrowthMultiplier = ReadFloat(*entry, "powerGrowthMultiplier", rule.PowerGrowthMultiplier, where);
            rule.SpawnWeight = ReadFloat(*entry, "spawnWeight", rule.SpawnWeight, where);
            rule.MinSpawnDistance = Engine::ReadField<int>(*entry, "minSpawnDistance", rule.MinSpawnDistance, Context(where), &_missing);
            rule.MaxSpawnDistance = Engine::ReadField<int>(*entry, "maxSpawnDistance", rule.MaxSpawnDistance, Context(where), &_missing);
            CheckRule(rule, where);
            data.SpawnRules.push_back(rule);
        }
        // These checks wait until the whole list is read, because the Basic rule may stand after
        // the rule that needs it.
        CheckBasicRuleFor(data, EnemyType::SpawnThrower);
        CheckBasicRuleFor(data, EnemyType::SpawnerCrate);
    }

    void CheckRule(const EnemySpawnRule& rule, const std::string& where) {
        // Equal rounds are allowed and give a rule that holds for one round.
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
        // Wide, so that a distance near the integer limit is refused rather than wrapped.
        const long long firstColumn = static_cast<long long>(rule.MinSpawnDistance) + 1;
        // A maximum below the minimum is not an error: distances 5 and 3 give column 6 as both
        // first and last.
        const long long lastColumn = static_cast<long long>(std::max(rule.MinSpawnDistance, rule.MaxSpawnDistance)) + 1;
        // With 9 columns on the board and 2 for the player, the allowed columns are 2 to 8.
        // Distances 1 to 7 just fit; a minimum of 0 gives column 1 and is refused here, and a
        // maximum of 8 gives column 9 and is refused below.
        if (firstColumn < LevelDataLoader::PlayerColumns) {
            Problem(fmt::format("{0}: minSpawnDistance {1} puts enemies into the player's columns", where, rule.MinSpawnDistance));
        }
        if (lastColumn > LevelDataLoader::BoardColumns - 1) {
            Problem(fmt::format("{0}: spawn distances {1} to {2} reach past the board's last column {3}", where, rule.MinSpawnDistance,
                                rule.MaxSpawnDistance, LevelDataLoader::BoardColumns - 1));
        }
    }

    void CheckBasicRuleFor(const LevelConfigData& data, EnemyType type) {
        const auto uses = [&](EnemyType kind) {
            return std::any_of(data.SpawnRules.begin(), data.SpawnRules.end(),
                               [&](const EnemySpawnRule& rule) { return rule.EnemyType == kind; });
        };
        // Any Basic rule satisfies the check, whatever its rounds or weight. A level without rules
        // of the given type passes at once.
        if (uses(type) && !uses(EnemyType::Basic)) {
            Problem(fmt::format("{0} enemies need a Basic spawn rule for the enemies they bring", Mechanics::EnemyTypeNames.Name(type)));
        }
    }

    // The two kinds of "no conditions" stay apart: an absent field gives nullopt and a written
    // empty list gives an empty vector. A field that is not a list also gives nullopt, but the
    // level is then broken anyway.
    std::optional<std::vector<GameEndConditionData>> ReadConditions(const json& level, std::string_view field) {
        const auto entries = Entries(level, field);
        if (!entries) return std::nullopt;
        std::vector<GameEndConditionData> conditions;
        for (const auto& [where, entry] : *entries) {
            GameEndConditionData condition;
            const auto kind = ReadName<GameEndConditionKind>(*entry, "type", GameEndConditionKindNames(), std::nullopt, where);
            // ReadName was given no fallback, so a missing or unknown type has already broken the
            // level. Going on lets the remaining entries be checked in the same run.
            if (!kind) continue;
            condition.Kind = *kind;
            // Only a round condition has a target; a target below 1 would win the level before any move.
            if (condition.Kind == GameEndConditionKind::RoundPassed) {
                condition.TargetRound = Engine::ReadField<int>(*entry, "targetRound", condition.TargetRound, Context(where), &_missing);
                // The check also covers a default kept because targetRound was left out, so an
                // omitted target has to meet the same bound as a written one.
                if (condition.TargetRound < 1) Problem(fmt::format("{0}: targetRound {1} is below 1", where, condition.TargetRound));
            }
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
                limit.Limit = Engine::ReadField<int>(*entry, "limit", limit.Limit, Context(where), &_missing);
                // Zero is a valid limit; only negative values are refused.
                if (limit.Limit < 0) Problem(fmt::format("{0}: limit {1} is below 0", where, limit.Limit));
                // The search has to come before the push below, or the entry would find itself and
                // every limit would count as repeated. A type listed three times gives two
                // problems, one for each repeat.
                const bool repeated = std::any_of(data.Limits.begin(), data.Limits.end(),
                                                  [&](const LevelLimitEntry& other) { return other.Type == limit.Type; });
                if (repeated) {
                    Problem(fmt::format("{0}: {1} is limited twice", where, LevelLimitTypeNames().Name(limit.Type)));
                }
                data.Limits.push_back(limit);
            }
        }
        // This stands outside the list block on purpose of the rule: a level with no limits field,
        // or an empty list, fails it too. An entry skipped for an unknown type does not count.
        const bool hasRevives = std::any_of(data.Limits.begin(), data.Limits.end(),
                                            [](const LevelLimitEntry& entry) { return entry.Type == LevelLimitType::ReviveAttempts; });
        if (!hasRevives) Problem("the level sets no ReviveAttempts limit");
    }

    std::string_view _context;
    Engine::MissingFields _missing;
    bool _broken = false;
};

// A path next to `sibling` ("Levels/Catalogue.json" + "Level_01.json" -> "Levels/Level_01.json").
std::string Beside(std::string_view sibling, const std::string& name) {
    // A sibling without a folder has an empty parent path, so the name comes back alone. The
    // generic form uses forward slashes on every platform, which keeps the paths alike as set keys
    // and in the log.
    return (std::filesystem::path(sibling).parent_path() / name).generic_string();
}

// The names listed under `field`, with a problem logged for each entry that is not a string.
std::vector<std::pair<std::size_t, const json*>> ListedEntries(const json& document, std::string_view field, std::string_view path) {
    // Entries of every kind are returned with their position in the list; testing the kind is left
    // to the caller. The pointers lead into the document, which must outlive the result.
    std::vector<std::pair<std::size_t, const json*>> entries;
    const auto found = document.is_object() ? document.find(field) : document.end();
    if (!document.is_object() || found == document.end() || !found->is_array()) {
        Engine::Log::Error("[LevelDataLoader] {0}: \"{1}\" must be a list", path, field);
        // A missing or wrong list looks like an empty one to the caller, whose loop then does
        // nothing and whose final check reports that nothing was loaded.
        return entries;
    }
    for (std::size_t i = 0; i < found->size(); ++i) entries.emplace_back(i, &(*found)[i]);
    return entries;
}

// Entries of a list that repeat what an earlier one gave, gathered so that a long list logs one
// line per kind of repeat, not one per entry.
class Repeats {
public:
    // Both texts are held as views and read again in the destructor, so they must outlive the
    // object. String literals and the loader's own path argument do.
    Repeats(std::string_view path, std::string_view what) : _path(path), _what(what) {}
    // The line is written when the object goes out of scope, so the scope that holds it decides
    // where the summary appears in the log. Without repeats nothing is written.
    ~Repeats() {
        if (_count == 0) return;
        Engine::Log::Error("[LevelDataLoader] {0}: {1} left out ({2} in all, the first {3})", _path, _what, _count, _first);
    }
    // A copy would write the same summary a second time from its own destructor.
    Repeats(const Repeats&) = delete;
    Repeats& operator=(const Repeats&) = delete;

    void Add(const std::string& example) {
        // The old count is tested, so only the first example is stored. After adding levels[2],
        // levels[5] and levels[7], the summary shows a count of 3 and levels[2].
        if (_count++ == 0) _first = example;
    }

private:
    std::string_view _path;
    std::string_view _what;
    std::size_t _count = 0;
    std::string _first;
};

}  // namespace

// The reader is a temporary that lives until the end of this statement, so the flag and the
// missing fields start afresh for each level and the context view stays valid.
LevelConfigPtr LevelDataLoader::ParseLevel(const nlohmann::json& json, std::string_view context) { return LevelReader(context).Read(json); }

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
    // Each file is read once and each identifier claimed once, so the time is linear in the list.
    std::unordered_set<std::string> listedFiles;
    std::unordered_set<std::string> usedIds;
    {
        // The inner block ends before the check for an empty catalogue, so the summaries are
        // logged ahead of that final error.
        Repeats notNames(relativePath, "entries that are not file names");
        Repeats repeatedFiles(relativePath, "entries that repeat a level file");
        Repeats repeatedIds(relativePath, "levels whose levelId is already taken");
        if (const auto document = Engine::Assets::LoadJson(relativePath)) {
            for (const auto& [index, entry] : ListedEntries(*document, "levels", relativePath)) {
                if (!entry->is_string()) {
                    notNames.Add(fmt::format("levels[{0}]", index));
                    continue;
                }
                std::string path = Beside(relativePath, entry->get<std::string>());
                // The path is claimed before the file is read. A file that turns out broken
                // therefore stays claimed, and listing it again neither reads it nor logs its
                // problems a second time.
                if (!listedFiles.insert(path).second) {
                    repeatedFiles.Add(path);
                    continue;
                }
                LevelConfigPtr level = LoadLevel(path);
                if (!level) continue;
                // Only a level that passed its checks gets this far, so a broken level does not
                // use up its identifier. Among sound levels the first in the list keeps it.
                if (!usedIds.insert(level->LevelId).second) {
                    repeatedIds.Add(fmt::format("\"{0}\"", level->LevelId));
                    continue;
                }
                levels.push_back(std::move(level));
            }
        }
    }
    if (levels.empty()) Engine::Log::Error("[LevelDataLoader] The level catalogue {0} holds no playable level", relativePath);
    // The result may be empty but is still a usable catalogue. Left-out entries leave no gap: if
    // the second of three files fails, the third file's level gets index 1.
    return LevelsConfig(std::move(levels));
}

std::shared_ptr<const SingleLevelConfig> LevelDataLoader::LoadSingleLevel(std::string_view relativePath) {
    const auto document = Engine::Assets::LoadJson(relativePath);
    if (!document) {
        Engine::Log::Error("[LevelDataLoader] {0} could not be read; the level is left out", relativePath);
        return nullptr;
    }
    // The kind is tested before the lookup and again before the iterator is used, so a document
    // that is a list or a plain value ends in the same error as a missing field.
    const auto found = document->is_object() ? document->find("levelData") : document->end();
    if (!document->is_object() || found == document->end()) {
        Engine::Log::Error("[LevelDataLoader] {0}: \"levelData\" is missing; the level is left out", relativePath);
        return nullptr;
    }
    LevelConfigPtr level = ParseLevel(*found, relativePath);
    // ParseLevel has already logged the reason, so nothing is added here. The wrapper below is
    // therefore made only around a level that exists.
    if (!level) return nullptr;
    return std::make_shared<const SingleLevelConfig>(std::move(level));
}

EndlessDifficultiesConfig LevelDataLoader::LoadEndlessDifficulties(const LevelsConfig& catalogue, std::string_view relativePath) {
    EndlessDifficultiesConfig config;
    std::unordered_set<std::string> usedIds;
    // Starting with the catalogue's identifiers makes them unique across both lists, with the
    // catalogue's level winning any clash. Empty entries are passed over, since a LevelsConfig can
    // be built from any list of pointers.
    for (const auto& level : catalogue.AllLevels()) {
        if (level) usedIds.insert(level->LevelId);
    }
    const auto document = Engine::Assets::LoadJson(relativePath);
    if (!document) {
        Engine::Log::Error("[LevelDataLoader] {0} could not be read; no endless-mode difficulties", relativePath);
        return config;
    }
    {
        Engine::MissingFields missing{std::string(relativePath)};
        Repeats noFile(relativePath, "rows without a levelConfig file");
        Repeats repeatedFiles(relativePath, "rows that repeat a level file");
        Repeats repeatedIds(relativePath, "rows whose levelId is already taken");
        std::unordered_set<std::string> listedFiles;
        for (const auto& [index, entry] : ListedEntries(*document, "difficultyLevels", relativePath)) {
            const std::string where = fmt::format("{0} difficultyLevels[{1}]", relativePath, index);
            // An absent file name is not passed to the missing-field list, because the empty
            // default is counted by noFile instead.
            const auto file = Engine::ReadField<std::string>(*entry, "levelConfig", "", where);
            if (file.empty()) {
                noFile.Add(fmt::format("difficultyLevels[{0}]", index));
                continue;
            }
            DifficultyAndConfigPair pair;
            pair.DifficultyLevel =
                Engine::ReadEnumField(*entry, "difficultyLevel", DifficultyLevelNames(), pair.DifficultyLevel, where, &missing);
            std::string path = Beside(relativePath, file);
            // As in the catalogue, the path is claimed before loading. This set covers the
            // difficulty rows only; a clash with the catalogue shows up through the identifier
            // below.
            if (!listedFiles.insert(path).second) {
                repeatedFiles.Add(path);
                continue;
            }
            pair.LevelConfig = LoadSingleLevel(path);
            if (!pair.LevelConfig) continue;
            // LoadSingleLevel returned an object, so it holds a level and the identifier can be
            // read.
            if (!usedIds.insert(pair.LevelConfig->LevelData()->LevelId).second) {
                repeatedIds.Add(fmt::format("\"{0}\"", pair.LevelConfig->LevelData()->LevelId));
                continue;
            }
            // Rows are not compared by difficulty, so two rows with the same difficulty both stay,
            // in file order, as long as their files and identifiers differ.
            config.DifficultyLevels.push_back(std::move(pair));
        }
    }
    if (config.DifficultyLevels.empty()) {
        Engine::Log::Error("[LevelDataLoader] {0} holds no playable endless-mode difficulty", relativePath);
    }
    return config;
}

}  // namespace Infrastructure
