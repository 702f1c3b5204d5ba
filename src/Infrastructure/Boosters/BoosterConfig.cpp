/*
 * Turns booster JSON into a RootBoosterConfig and looks kinds up in it. Load fetches the document
 * and passes it to FromJson, which keeps the first usable entry of each kind and then adds a
 * default for every named kind still absent. A bad entry therefore costs a log line and not the
 * whole load, and a parsed root has one config for each kind but None.
 */
#include "Infrastructure/Boosters/BoosterConfig.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/DataFields.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Infrastructure {

std::optional<RootBoosterConfig> RootBoosterConfig::Load(std::string_view relativePath) {
    const std::optional<nlohmann::json> json = Engine::Assets::LoadJson(relativePath);
    if (!json) return std::nullopt;
    return FromJson(*json, relativePath);
}

RootBoosterConfig RootBoosterConfig::FromJson(const nlohmann::json& json, std::string_view context) {
    RootBoosterConfig root;
    // The key is checked first because operator[] on a const json must not be asked for a key that
    // is absent. A root that is no object ends up as a null list too, and the defaults below still
    // get filled in.
    const nlohmann::json* list = json.is_object() && json.contains("configs") ? &json["configs"] : nullptr;
    if (!list || !list->is_array()) {
        Engine::Log::Error("{0}: \"configs\" should be a list of boosters", context);
    } else {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& item = (*list)[i];
            const std::string where = fmt::format("{0} configs[{1}]", context, i);
            if (!item.is_object()) {
                Engine::Log::Error("{0}: not an object; skipped", where);
                continue;
            }
            BoosterConfig config;
            config.type = Engine::ReadEnumField(item, "type", BoosterTypeNames, BoosterType::None, where);
            if (config.type == BoosterType::None) {
                Engine::Log::Error("{0}: no booster type; skipped", where);
                continue;
            }
            // Tested before the other fields are read, so a duplicate changes nothing: with Freeze
            // at price 50 and later Freeze at price 80, the price stays 50.
            if (root.Find(config.type)) {
                Engine::Log::Error("{0}: a second config for {1}; the first one is kept", where, BoosterTypeNames.Name(config.type));
                continue;
            }
            config.icon = Engine::ReadField<std::string>(item, "icon", std::string(BoosterTypeNames.Name(config.type)), where);
            config.name = Engine::ReadField<std::string>(item, "name", std::string(BoosterTypeNames.Name(config.type)), where);
            config.description = Engine::ReadField<std::string>(item, "description", "", where);
            // The numeric fields pass the struct's own initial value as the fallback, so the
            // defaults are kept in one place, BoosterConfig. An entry without defaultCount gets 9.
            config.price = Engine::ReadField<int>(item, "price", config.price, where);
            config.defaultCount = Engine::ReadField<int>(item, "defaultCount", config.defaultCount, where);
            config.roundOpen = Engine::ReadField<int>(item, "roundOpen", config.roundOpen, where);
            config.duration = Engine::ReadField<float>(item, "duration", config.duration, where);
            if (config.price < 0) {
                Engine::Log::Warning("{0}: price {1} is negative; using 0", where, config.price);
                config.price = 0;
            }
            if (config.defaultCount < 0) {
                Engine::Log::Warning("{0}: defaultCount {1} is negative; using 0", where, config.defaultCount);
                config.defaultCount = 0;
            }
            root.configs.push_back(std::move(config));
        }
    }
    // Runs even when the list was unusable: an empty "configs" gives four default configs here.
    // These are appended after the file's entries, so the order of the list is not the order of
    // the enum.
    for (const auto& entry : BoosterTypeNames.Entries()) {
        if (entry.Value == BoosterType::None || root.Find(entry.Value)) continue;
        Engine::Log::Error("{0}: no config for {1}; it takes the defaults", context, entry.Name);
        BoosterConfig config;
        config.type = entry.Value;
        config.icon = entry.Name;
        config.name = entry.Name;
        root.configs.push_back(std::move(config));
    }
    return root;
}

// The pointer leads into the configs vector, so adding to that vector may leave it dangling. Null
// means the kind is absent.
const BoosterConfig* RootBoosterConfig::Find(BoosterType type) const {
    for (const BoosterConfig& config : configs)
        if (config.type == type) return &config;
    return nullptr;
}

// For callers that cannot go on without a config. A root built straight from a vector skips the
// filling in FromJson, so it can lack a kind and throw here.
const BoosterConfig& RootBoosterConfig::GetByType(BoosterType type) const {
    if (const BoosterConfig* config = Find(type)) return *config;
    throw BoosterConfigMissingError(fmt::format("No booster config for {0}", BoosterTypeNames.Name(type)));
}

}  // namespace Infrastructure
