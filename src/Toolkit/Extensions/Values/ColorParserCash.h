#pragma once
#include "Engine/Render/RenderTypes.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace Toolkit {

// Hex colours parsed once per exact text ("#FF0000" and "FF0000" are two entries). The cache lives
// for the whole process and is never cleared; main thread only.
class ColorParserCash {
public:
    // Blank text logs "Hex is IsNullOrWhitespace" and gives opaque white without caching; a text
    // that does not parse throws (see HexToColor) and is not cached.
    static Engine::Rgba ParseHexInColor(std::string_view hex);
    static Engine::Rgba ParseHexInColor(const char* hex) { return ParseHexInColor(hex ? std::string_view(hex) : std::string_view()); }

    static const std::unordered_map<std::string, Engine::Rgba>& Cache() { return ColorCache(); }

private:
    static std::unordered_map<std::string, Engine::Rgba>& ColorCache();
};

}  // namespace Toolkit
