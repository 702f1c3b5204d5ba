#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Authored data and text resources under the assets folder. The root is, first to last:
// the one given to SetRoot, the TM_ASSETS_DIR environment variable, the TM_ASSETS_DIR
// the build compiled in (the repository's assets/ folder).
class Assets {
public:
    // An empty path goes back to the environment or built-in root.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();

    // Root()/relativePath parsed as JSON ("Levels/Catalogue.json"). A missing, unreadable or
    // malformed file, or a path that is absolute or climbs out of the root, logs one error line
    // naming the file and gives nullopt.
    static std::optional<nlohmann::json> LoadJson(std::string_view relativePath);

    // A text resource by name: Root()/<name>.txt ("LeaderboardNames" -> LeaderboardNames.txt,
    // "Texts/Credits" -> Texts/Credits.txt). The bytes as they are, less a leading UTF-8 byte order
    // mark. Failures as for LoadJson.
    static std::optional<std::string> LoadText(std::string_view name);
};

}  // namespace Engine
