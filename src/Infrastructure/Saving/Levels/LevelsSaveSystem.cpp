/*
 * Keeps level progress in memory and stores it as one JSON text. The constructor reads that text
 * into heap-allocated records indexed by identifier; a lookup adds a Closed record for an unknown
 * level, and a completion updates its record and writes all of them back. The vector owns the
 * records and fixes their order, while the map only points at them, so both must gain an entry
 * together.
 */
#include "Infrastructure/Saving/Levels/LevelsSaveSystem.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/BoundedJson.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/JsonServices/BaseJsonStorage.h"
#include "Infrastructure/JsonServices/JsonService.h"
#include "Infrastructure/Saving/SaveService.h"

#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace Infrastructure {
namespace {

// Accepts only text that is a 32-bit integer from end to end: "12" gives 12, while "12a", " 12",
// "+12" and an out-of-range number give none.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

bool IsValid(const LevelConfigData* config) { return config && !config->LevelId.empty(); }

}  // namespace

LevelsSaveSystem::LevelsSaveSystem() { Load(); }

void LevelsSaveSystem::Load() {
    if (!SaveService::HasKey(_saveKey)) return;
    const std::string text = SaveService::LoadString(_saveKey, "");
    std::string reason;
    const std::optional<nlohmann::json> parsed = Engine::BoundedJson::Parse(text, reason);
    if (!parsed && !text.empty()) Engine::Log::Warning("[LevelsSaveSystem] The saved progress {0}", reason);
    LevelsSaveDataSerializable document;
    if (parsed) document = parsed->get<LevelsSaveDataSerializable>();

    // Anything the records do not carry back (unreadable text, a wrong shape, a mistyped field, a
    // record without an identifier) would be gone at the next save: keep the text as it was.
    const bool intact = parsed && parsed->is_object() && parsed->contains("levels") && nlohmann::json(document) == *parsed;
    // Empty text holds nothing to keep, so it makes no backup. The copy is made during loading,
    // before a completion can overwrite the original.
    if (!intact && !text.empty()) {
        Engine::Log::Error("[LevelsSaveSystem] The saved progress could not be read whole; its text is kept under {0}",
                           SaveKeys::Backup(_saveKey));
        SaveService::SaveString(SaveKeys::Backup(_saveKey), text);
    }

    for (LevelSaveData& record : document.Levels) {
        if (record.LevelId.empty()) continue;
        if (auto found = _byId.find(record.LevelId); found != _byId.end()) {
            // A later record with the same identifier wins, in the earlier one's place.
            *found->second = std::move(record);
            continue;
        }
        auto owned = std::make_unique<LevelSaveData>(std::move(record));
        // The pointer is taken before the move; moving the unique_ptr, or growing the vector
        // later, leaves the record at the same address.
        _byId.emplace(owned->LevelId, owned.get());
        _cached.push_back(std::move(owned));
    }
}

void LevelsSaveSystem::Save() {
    LevelsSaveDataSerializable document;
    document.Levels.reserve(_cached.size());
    for (const auto& record : _cached) document.Levels.push_back(*record);
    SaveService::SaveString(_saveKey, JsonService::ToText(nlohmann::json(document)));
    // A completion is worth keeping at once, not at the store's next flush.
    Engine::Prefs::Store().Flush();
}

LevelSaveData* LevelsSaveSystem::GetDataForLevel(const LevelConfigData* config) {
    if (!IsValid(config)) {
        Engine::Log::Error("[LevelsSaveSystem] Invalid LevelConfigDTO passed.");
        return nullptr;
    }
    if (auto found = _byId.find(config->LevelId); found != _byId.end()) return found->second;
    auto owned = std::make_unique<LevelSaveData>();
    owned->LevelId = config->LevelId;
    LevelSaveData* record = owned.get();
    // Held in memory only: the new record reaches the store with the next completion of any level.
    _byId.emplace(record->LevelId, record);
    _cached.push_back(std::move(owned));
    return record;
}

LevelSaveData* LevelsSaveSystem::SaveLevelProgress(const LevelConfigData* config, const std::vector<LevelCompletionMetric>& metrics) {
    LevelSaveData* record = GetDataForLevel(config);
    if (!record) return nullptr;
    // Set whatever the metrics say, so a run with worse results still completes the level.
    record->LevelState = LevelPointState::Complete;
    for (const LevelCompletionMetric& metric : metrics) {
        const std::optional<std::string> current = record->GetMetric(metric.Key);
        if (current) {
            const auto currentValue = ParseInt(*current);
            // Compared as numbers, not as text: a stored "9" gives way to "10", and a stored "10"
            // stays against "9". If either side is not an integer, the new value replaces the old.
            const auto newValue = ParseInt(metric.Value);
            // Integer results keep their best value.
            if (currentValue && newValue && *currentValue >= *newValue) continue;
        }
        record->SetMetric(metric.Key, metric.Value);
    }
    Save();
    return record;
}

}  // namespace Infrastructure
