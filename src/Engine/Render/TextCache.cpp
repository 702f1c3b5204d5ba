/*
 * Turns lines of text into white SDL textures and keeps the most recently used ones, up to a fixed
 * capacity. Line looks a run up by a key made of size, weight and text; a hit moves to the front
 * of the list, while a miss opens the font if needed, renders, evicts from the back and inserts at
 * the front. Measuring shares the opened fonts but leaves the runs alone. The renderer must
 * outlive the cache, whose destructor frees textures and fonts.
 */
#include "Engine/Render/TextCache.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/SdlLibraries.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

namespace Engine {

std::filesystem::path TextCache::ResolveFontDirectory(const std::filesystem::path& setting) {
    if (!setting.empty()) return setting;
    const char* fromEnvironment = std::getenv("TM_FONT_DIR");
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return DefaultFontDirectory;
}

// Capacity is at least 1, because with 0 the eviction loop in Line would call back() on an empty
// list.
TextCache::TextCache(SDL_Renderer& renderer, std::filesystem::path fontDirectory, std::size_t capacity)
    : _renderer(&renderer), _directory(std::move(fontDirectory)), _capacity(std::max<std::size_t>(1, capacity)) {
    _libraryReady = SdlLibraries::EnsureTtf();
}

TextCache::~TextCache() {
    for (auto& entry : _runs) {
        if (entry.Value.Texture) SDL_DestroyTexture(entry.Value.Texture);
    }
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int sizePx, bool bold) {
    if (!_libraryReady || _missing[bold ? 1 : 0]) return nullptr;
    const auto found = _fonts.find({sizePx, bold});
    if (found != _fonts.end()) return found->second;
    const std::filesystem::path path = _directory / (bold ? BoldFont : RegularFont);
    TTF_Font* font = TTF_OpenFont(path.string().c_str(), sizePx);
    if (!font) {
        // Reported once; text in this weight is skipped from now on.
        _missing[bold ? 1 : 0] = true;
        Log::Error("[Render] Font {0} could not be opened ({1}); its text is not drawn", path.string(), TTF_GetError());
        return nullptr;
    }
    _fonts.emplace(std::pair{sizePx, bold}, font);
    return font;
}

// Size 16, bold, "Hi" gives "16b|Hi". The result refers to the shared _key, so the next call
// overwrites it.
const std::string& TextCache::MakeKey(std::string_view line, int sizePx, bool bold) {
    _key.clear();
    _key += std::to_string(sizePx);
    _key += bold ? 'b' : 'r';
    _key += '|';
    _key += line;
    return _key;
}

// A lookup here does not count as a use, so the eviction order stays as it was.
bool TextCache::Contains(std::string_view line, int sizePx, bool bold) { return _index.contains(MakeKey(line, sizePx, bold)); }

// Null means an empty line or no font; a failed rendering gives a run whose Texture is null. The
// pointer holds until that run is evicted.
const TextCache::Run* TextCache::Line(std::string_view line, int sizePx, bool bold) {
    if (line.empty()) return nullptr;
    const auto found = _index.find(MakeKey(line, sizePx, bold));
    if (found != _index.end()) {
        // Splicing relinks the node without copying, so the iterator held in the index stays
        // valid.
        _runs.splice(_runs.begin(), _runs, found->second);
        return &found->second->Value;
    }
    TTF_Font* font = Font(sizePx, bold);
    if (!font) return nullptr;

    Run run;
    const std::string text(line);
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
        run.Texture = SDL_CreateTextureFromSurface(_renderer, surface);
        run.Width = surface->w;
        run.Height = surface->h;
        SDL_FreeSurface(surface);
        if (run.Texture) SDL_SetTextureBlendMode(run.Texture, SDL_BLENDMODE_BLEND);
    }
    // A failed line is cached too, so it is reported once rather than every frame.
    if (!run.Texture) Log::Error("[Render] Text \"{0}\" could not be rendered: {1}", text, SDL_GetError());

    while (_runs.size() >= _capacity) {
        Entry& oldest = _runs.back();
        if (oldest.Value.Texture) SDL_DestroyTexture(oldest.Value.Texture);
        // The index entry goes first, since oldest.Key dies with the list node.
        _index.erase(oldest.Key);
        _runs.pop_back();
    }
    // _key still holds this line's key from the lookup above; nothing in between may call MakeKey.
    _runs.push_front({_key, run});
    _index.emplace(_runs.front().Key, _runs.begin());
    return &_runs.front().Value;
}

glm::ivec2 TextCache::MeasureLine(std::string_view line, int sizePx, bool bold) {
    TTF_Font* font = Font(sizePx, bold);
    if (!font || line.empty()) return {0, 0};
    int w = 0, h = 0;
    // The view may lack a terminating null, which SDL_ttf needs.
    _measured.assign(line);
    if (TTF_SizeUTF8(font, _measured.c_str(), &w, &h) != 0) return {0, 0};
    return {w, h};
}

}  // namespace Engine
