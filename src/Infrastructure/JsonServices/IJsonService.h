#pragma once
#include "Infrastructure/Saving/SaveKey.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Infrastructure {

// Objects stored as JSON text under one key of the preference store. A type is stored through
// its nlohmann to_json/from_json pair; from_json should read each field leniently
// (Engine::ReadField), so a field of the wrong type keeps its default and the rest still loads.
// A type that declares `static constexpr bool KeepsKeyOrder = true` is written through
// to_json(nlohmann::ordered_json&, ...), its keys in the order it gives them.
class IJsonService {
public:
    virtual ~IJsonService() = default;

    virtual bool HasKey(SaveKey key) const = 0;
    // Stores the document's text under the key, then flushes the store. Text that is not valid
    // UTF-8 is written with replacement characters.
    virtual void SaveJson(const nlohmann::json& document, std::string_view key) = 0;
    virtual void SaveJson(const nlohmann::ordered_json& document, std::string_view key) = 0;
    // The parsed document under the key; none when the key is absent, empty or not JSON.
    virtual std::optional<nlohmann::json> LoadJson(std::string_view key) const = 0;

    template <class TData>
    void Save(const TData& data, SaveKey key) {
        Save(data, SaveKeyNames().Name(key));
    }
    template <class TData>
    void Save(const TData& data, std::string_view key) {
        if (key.empty()) return;
        if constexpr (requires { requires TData::KeepsKeyOrder; })
            SaveJson(nlohmann::ordered_json(data), key);
        else
            SaveJson(nlohmann::json(data), key);
    }

    // False, with `data` at its default, when nothing usable is stored under the key.
    template <class TData>
    bool TryLoad(SaveKey key, TData& data) const {
        return TryLoad(SaveKeyNames().Name(key), data);
    }
    template <class TData>
    bool TryLoad(std::string_view key, TData& data) const {
        data = TData{};
        if (key.empty()) return false;
        std::optional<nlohmann::json> document = LoadJson(key);
        if (!document) return false;
        try {
            data = document->template get<TData>();
            return true;
        } catch (const nlohmann::json::exception&) {
            data = TData{};
            return false;
        }
    }
};

}  // namespace Infrastructure
