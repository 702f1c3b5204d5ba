#pragma once
// Shared by the fuzz targets: a quiet log, a scratch asset root and JSON from the fuzzer's bytes.
#include "Engine/Core/Log.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/BoundedJson.h"

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace Fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Loaders log every fault they find; printing millions of lines would be most of the run.
inline void QuietLog() { Engine::Log::SetConsoleEnabled(false); }

// nullopt for bytes the game would not parse (not JSON, or nested too deep); the loaders under
// test start from a document parsed as the game parses its files.
inline std::optional<nlohmann::json> ParseJson(std::string_view text) {
    std::string reason;
    return Engine::BoundedJson::Parse(text, reason);
}

// A copy of the shipped assets in a folder of this process, made the asset root, so that a target
// can overwrite one file with the fuzzer's bytes and load it as the game does.
inline const std::filesystem::path& ScratchAssets() {
    static const std::filesystem::path root = [] {
        const auto shipped = Engine::Assets::Root();
        const auto dir = std::filesystem::temp_directory_path() / ("tm-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::copy(shipped, dir, std::filesystem::copy_options::recursive);
        Engine::Assets::SetRoot(dir);
        return dir;
    }();
    return root;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace Fuzz
