/*
 * Looks each hex text up in a shared map and parses it through HexToColor only when it is not
 * there yet.
 */
#include "Toolkit/Extensions/Values/ColorParserCash.h"

#include "Engine/Core/Log.h"
#include "Toolkit/Extensions/Values/ColorExtensions.h"
#include "Toolkit/Extensions/Values/StringExtensions.h"

namespace Toolkit {

std::unordered_map<std::string, Engine::Rgba>& ColorParserCash::ColorCache() {
    static std::unordered_map<std::string, Engine::Rgba> colorCache;
    return colorCache;
}

Engine::Rgba ColorParserCash::ParseHexInColor(std::string_view hex) {
    if (IsNullOrWhitespace(hex)) {
        Engine::Log::Info("Hex is IsNullOrWhitespace");
        return Engine::Rgba::White;
    }
    auto& cache = ColorCache();
    const std::string key(hex);
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    // Parsing comes before the insert, so when it throws the map is left unchanged.
    const Engine::Rgba color = HexToColor(hex);
    cache.emplace(key, color);
    return color;
}

}  // namespace Toolkit
