/*
 * Finds and reads files under the assets root, as parsed JSON or as plain text. Both loaders take
 * the same path: check the relative name, join it to the root, read the whole file, then parse it
 * or strip its byte order mark. Each step that fails logs its own error and returns nullopt, so
 * the callers above it just pass that on.
 */
#include "Engine/Data/Assets.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/BoundedJson.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#ifndef TM_ASSETS_DIR
#define TM_ASSETS_DIR "assets"
#endif

namespace Engine {
namespace {

namespace fs = std::filesystem;

fs::path& ExplicitRoot() {
    static fs::path root;
    return root;
}

// Names an asset inside the root; nullopt (logged) for a path that would leave it.
std::optional<fs::path> Resolve(const fs::path& relative) {
    bool climbs = false;
    // Refuses every ".." part, even in "a/../b", which would end up inside the root.
    for (const auto& part : relative) climbs = climbs || part == "..";
    // Joining a path that has its own root can discard the assets root, so such a path is refused
    // before the join.
    if (relative.empty() || relative.has_root_path() || climbs) {
        Log::Error("Asset path \"{0}\" is not a path inside the assets folder", relative.string());
        return std::nullopt;
    }
    return Assets::Root() / relative;
}

std::optional<std::string> ReadWhole(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        Log::Error("Asset {0} not found", file.string());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    // These iterators read the buffer directly and do not set the stream's end flag, so an empty
    // file gives an empty string and not an error.
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in || in.bad()) {
        Log::Error("Asset {0} could not be read", file.string());
        return std::nullopt;
    }
    return text;
}

}  // namespace

void Assets::SetRoot(std::filesystem::path root) { ExplicitRoot() = std::move(root); }

std::filesystem::path Assets::Root() {
    if (!ExplicitRoot().empty()) return ExplicitRoot();
    const char* env = std::getenv("TM_ASSETS_DIR");
    // A variable that is set but empty counts as unset.
    if (env && *env) return env;
    return TM_ASSETS_DIR;
}

std::optional<nlohmann::json> Assets::LoadJson(std::string_view relativePath) {
    auto file = Resolve(fs::path(relativePath));
    if (!file) return std::nullopt;
    auto text = ReadWhole(*file);
    if (!text) return std::nullopt;
    std::string reason;
    auto document = BoundedJson::Parse(*text, reason);
    if (!document) Log::Error("Asset {0} {1}", file->string(), reason);
    return document;
}

std::optional<std::string> Assets::LoadText(std::string_view name) {
    auto file = Resolve(fs::path(std::string(name) + ".txt"));
    if (!file) return std::nullopt;
    auto text = ReadWhole(*file);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    if (text && text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);
    return text;
}

}  // namespace Engine
