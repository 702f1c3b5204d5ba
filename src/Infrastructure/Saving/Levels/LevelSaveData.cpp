/*
 * Converts level progress to and from JSON and looks up metrics within a record. Reading runs from
 * the root through ReadList to the level records and from there to their metrics, with from_json
 * chosen by element type. Damage stays local: a malformed list reads as empty, a malformed element
 * is skipped and an unknown state falls back to Closed. The field names are the stored format, so
 * writer and reader must change together.
 */
#include "Infrastructure/Saving/Levels/LevelSaveData.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/DataFields.h"

#include <algorithm>

namespace Infrastructure {
namespace {

constexpr std::string_view Context = "LevelsSaveData";

LevelPointState ReadLevelState(const nlohmann::json& json) {
    const int value = Engine::ReadField<int>(json, "levelState", 0, Context);
    // Matched case by case instead of cast, so a number without an enumerator never enters the
    // enum: a stored 2 is logged and reads as Closed.
    switch (value) {
        case static_cast<int>(LevelPointState::Closed): return LevelPointState::Closed;
        case static_cast<int>(LevelPointState::Complete): return LevelPointState::Complete;
        case static_cast<int>(LevelPointState::Selected): return LevelPointState::Selected;
        default:
            Engine::Log::Warning("{0}: level state {1} is unknown; the level reads as Closed", Context, value);
            return LevelPointState::Closed;
    }
}

// A list field read element by element, so one bad element does not cost the others.
template <class T>
std::vector<T> ReadList(const nlohmann::json& json, std::string_view field) {
    std::vector<T> items;
    if (!json.is_object()) return items;
    const auto found = json.find(field);
    // An absent field is normal and gives an empty list without a warning; only a wrong shape is
    // logged.
    if (found == json.end()) return items;
    if (!found->is_array()) {
        Engine::Log::Warning("{0}: field \"{1}\" is not a list; it reads as empty", Context, field);
        return items;
    }
    for (const nlohmann::json& element : *found) {
        if (!element.is_object()) {
            Engine::Log::Warning("{0}: an element of \"{1}\" is not an object; it is skipped", Context, field);
            continue;
        }
        // Calls the from_json overload of T. The order is kept: an object, a 7 and another object
        // give two items.
        items.push_back(element.get<T>());
    }
    return items;
}

}  // namespace

// None means the key is absent; a metric stored with empty text comes back as an empty string.
std::optional<std::string> LevelSaveData::GetMetric(std::string_view key) const {
    const auto found = std::find_if(Metrics.begin(), Metrics.end(), [&](const LevelCompletionMetric& m) { return m.Key == key; });
    if (found == Metrics.end()) return std::nullopt;
    return found->Value;
}

// Searches the same way as GetMetric, so the value set here is the one read back even if loaded
// data holds the key twice; the later duplicate is left unchanged.
void LevelSaveData::SetMetric(std::string_view key, std::string value) {
    const auto found = std::find_if(Metrics.begin(), Metrics.end(), [&](const LevelCompletionMetric& m) { return m.Key == key; });
    if (found != Metrics.end()) {
        found->Value = std::move(value);
    } else {
        Metrics.emplace_back(std::string(key), std::move(value));
    }
}

void to_json(nlohmann::json& json, const LevelCompletionMetric& metric) {
    json = nlohmann::json{{"key", metric.Key}, {"value", metric.Value}};
}

void from_json(const nlohmann::json& json, LevelCompletionMetric& metric) {
    metric.Key = Engine::ReadField<std::string>(json, "key", "", Context);
    metric.Value = Engine::ReadField<std::string>(json, "value", "", Context);
}

void to_json(nlohmann::json& json, const LevelSaveData& data) {
    // The state is written as its number, so Selected goes out as 3, which ReadLevelState must
    // keep accepting.
    json = nlohmann::json{{"levelId", data.LevelId}, {"levelState", static_cast<int>(data.LevelState)}, {"metrics", data.Metrics}};
}

void from_json(const nlohmann::json& json, LevelSaveData& data) {
    data.LevelId = Engine::ReadField<std::string>(json, "levelId", "", Context);
    data.LevelState = ReadLevelState(json);
    data.Metrics = ReadList<LevelCompletionMetric>(json, "metrics");
}

void to_json(nlohmann::json& json, const LevelsSaveDataSerializable& document) { json = nlohmann::json{{"levels", document.Levels}}; }

void from_json(const nlohmann::json& json, LevelsSaveDataSerializable& document) {
    // Replaces what the document held; a root without "levels" leaves it empty.
    document.Levels = ReadList<LevelSaveData>(json, "levels");
}

}  // namespace Infrastructure
