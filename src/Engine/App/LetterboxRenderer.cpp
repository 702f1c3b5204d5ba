/*
 * Draws each frame into a texture of the logical size, then copies it to the window at the largest
 * scale that fits, centred over black. Begin makes the canvas the target before the base class
 * starts the frame, and End presents it. Without a canvas, both work on the current target
 * directly.
 */
#include "Engine/App/LetterboxRenderer.h"

#include "Engine/Core/Log.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

LetterboxRenderer::LetterboxRenderer(SDL_Window* window, SDL_Renderer* renderer, glm::ivec2 logicalSize, const RendererSettings& settings)
    : SdlRenderer(renderer, nullptr, settings), _window(window), _logical(logicalSize) {
    // SDL reads this hint when a texture is created, so it has to be set before the canvas is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    _canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, logicalSize.x, logicalSize.y);
    if (!_canvas) Log::Error("[Render] Off-screen canvas could not be made: {0}", SDL_GetError());
}

LetterboxRenderer::~LetterboxRenderer() {
    if (_canvas) SDL_DestroyTexture(_canvas);
}

void LetterboxRenderer::Begin(const Rgba& clear) {
    if (_canvas) SDL_SetRenderTarget(NativeRenderer(), _canvas);
    SdlRenderer::Begin(clear);
}

void LetterboxRenderer::End() {
    // Has to come before the target changes, so that draws still pending land on the canvas and
    // not on the window.
    FlushDraws();
    SDL_Renderer* r = NativeRenderer();
    if (_canvas) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        // The smaller ratio fits both sides: 1080x1920 in a 1920x1080 output gives min(1.78,
        // 0.5625), an image 607 wide starting at x = 656.
        const float scale = std::min(static_cast<float>(w) / _logical.x, static_cast<float>(h) / _logical.y);
        SDL_Rect dest{static_cast<int>((w - _logical.x * scale) * 0.5f), static_cast<int>((h - _logical.y * scale) * 0.5f),
                      static_cast<int>(_logical.x * scale), static_cast<int>(_logical.y * scale)};
        SDL_RenderCopy(r, _canvas, nullptr, &dest);
    }
    SDL_RenderPresent(r);
}

glm::vec2 LetterboxRenderer::Scale() const {
    int w = 0, h = 0;
    // Pointer positions come in window units, so this measures the window and not the output
    // pixels End uses; the two differ on high-density displays.
    SDL_GetWindowSize(_window, &w, &h);
    const float s = std::min(static_cast<float>(w) / _logical.x, static_cast<float>(h) / _logical.y);
    return {s, s};
}

glm::vec2 LetterboxRenderer::Offset() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    const float s = Scale().x;
    return {(w - _logical.x * s) * 0.5f, (h - _logical.y * s) * 0.5f};
}

std::unique_ptr<LetterboxRenderer> MakeLetterboxRenderer(SDL_Window* window, glm::ivec2 logicalSize, const RendererSettings& settings) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        Log::Warning("[Render] No accelerated renderer ({0}); using the software one", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        Log::Error("[Render] No renderer for the window: {0}", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<LetterboxRenderer>(window, renderer, logicalSize, settings);
}

}  // namespace Engine
