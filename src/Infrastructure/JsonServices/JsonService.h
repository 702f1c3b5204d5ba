#pragma once
#include "Infrastructure/JsonServices/IJsonService.h"

namespace Infrastructure {

// IJsonService over the save service's store. Keeps no state.
class JsonService final : public IJsonService {
public:
    bool HasKey(SaveKey key) const override;
    void SaveJson(const nlohmann::json& document, std::string_view key) override;
    void SaveJson(const nlohmann::ordered_json& document, std::string_view key) override;
    std::optional<nlohmann::json> LoadJson(std::string_view key) const override;

    // The document as one line of text; invalid UTF-8 becomes replacement characters.
    static std::string ToText(const nlohmann::json& document);
    static std::string ToText(const nlohmann::ordered_json& document);
};

}  // namespace Infrastructure
