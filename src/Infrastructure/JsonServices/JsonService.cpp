#include "Infrastructure/JsonServices/JsonService.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/BoundedJson.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/JsonServices/BaseJsonStorage.h"
#include "Infrastructure/Saving/SaveService.h"

namespace Infrastructure {

std::string JsonService::ToText(const nlohmann::json& document) {
    // The default handler throws on bytes that are not UTF-8; a player's text must not stop a save.
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonService::ToText(const nlohmann::ordered_json& document) {
    return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool JsonService::HasKey(SaveKey key) const { return SaveService::HasKey(key); }

namespace {

void StoreText(std::string_view key, const std::string& text) {
    // An empty key drops the write without a message.
    if (key.empty()) return;
    SaveService::SaveString(key, text);
    Engine::Prefs::Store().Flush();
}

}  // namespace

void JsonService::SaveJson(const nlohmann::json& document, std::string_view key) { StoreText(key, ToText(document)); }

void JsonService::SaveJson(const nlohmann::ordered_json& document, std::string_view key) { StoreText(key, ToText(document)); }

std::optional<nlohmann::json> JsonService::LoadJson(std::string_view key) const {
    if (key.empty() || !SaveService::HasKey(key)) return std::nullopt;
    const std::string text = SaveService::LoadString(key, "");
    if (text.empty()) return std::nullopt;
    // Text that is not JSON reads as absent without a word; text too deep to touch safely is logged.
    std::string reason;
    auto document = Engine::BoundedJson::Parse(text, reason);
    if (!document && Engine::BoundedJson::Depth(text) > Engine::BoundedJson::MaxDepth)
        Engine::Log::Warning("[JsonService] {0} {1} ({2}); it reads as absent", key, reason, Engine::BoundedJson::TextExcerpt(text));
    return document;
}

}  // namespace Infrastructure
