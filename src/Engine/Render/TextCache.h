#pragma once
#include <glm/glm.hpp>

#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): the font library's own tag, so no SDL include here

namespace Engine {

// Fonts by pixel size and weight, and single lines of text rendered white into textures (tinted
// when drawn), keyed by (text, size, bold) and dropped least recently used first.
class TextCache {
public:
    struct Run {
        SDL_Texture* Texture = nullptr;  // nullptr: the line could not be rendered
        int Width = 0;
        int Height = 0;
    };

    static constexpr const char* RegularFont = "DejaVuSans.ttf";
    static constexpr const char* BoldFont = "DejaVuSans-Bold.ttf";
    static constexpr const char* DefaultFontDirectory = "/usr/share/fonts/truetype/dejavu";

    // The setting when given, else $TM_FONT_DIR when set, else the system folder.
    static std::filesystem::path ResolveFontDirectory(const std::filesystem::path& setting);

    TextCache(SDL_Renderer& renderer, std::filesystem::path fontDirectory, std::size_t capacity);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // nullptr when the font file cannot be opened; that is logged once per file.
    TTF_Font* Font(int sizePx, bool bold);
    // One line (no line breaks). nullptr for an empty line or a missing font. The pointer stays
    // valid until the next call.
    const Run* Line(std::string_view line, int sizePx, bool bold);
    // Size of one line in pixels, without rendering it; zero when the font is missing.
    glm::ivec2 MeasureLine(std::string_view line, int sizePx, bool bold);

    bool Contains(std::string_view line, int sizePx, bool bold);
    std::size_t Size() const { return _runs.size(); }
    std::size_t Capacity() const { return _capacity; }
    const std::filesystem::path& FontDirectory() const { return _directory; }

private:
    struct Entry {
        std::string Key;
        Run Value;
    };
    const std::string& MakeKey(std::string_view line, int sizePx, bool bold);

    SDL_Renderer* _renderer;
    std::filesystem::path _directory;
    std::size_t _capacity;
    bool _libraryReady = false;
    bool _missing[2] = {false, false};  // regular, bold: already reported
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    std::list<Entry> _runs;                                                   // most recently used first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> _index;  // views into _runs' keys
    std::string _key;
    std::string _measured;  // the line being measured, as SDL_ttf wants it (kept: no allocation a call)
};

}  // namespace Engine
