/*
 * Builds a software renderer over an in-memory surface and reads single pixels back from it.
 * Failures are logged and answered with nullptr or a transparent colour, so callers have to check
 * the pointer, and cannot tell a failed read from a transparent pixel by the value alone.
 */
#include "Engine/Render/HeadlessRenderer.h"

#include "Engine/Core/Log.h"

#include <SDL.h>

namespace Engine {

Rgba HeadlessRenderer::ReadPixel(int x, int y) {
    const glm::ivec2 size = OutputSize();
    // Valid coordinates end one short of the size: in a 100 pixel wide image x = 99 is the last.
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) {
        Log::Warning("[Render] Pixel ({0}, {1}) is outside the {2}x{3} image", x, y, size.x, size.y);
        return Rgba::Transparent;
    }
    FlushDraws();
    const SDL_Rect rect{x, y, 1, 1};
    // This format lays the bytes out as R, G, B, A on any byte order, matching the order of the
    // result below.
    Uint8 bytes[4] = {};
    if (SDL_RenderReadPixels(NativeRenderer(), &rect, SDL_PIXELFORMAT_RGBA32, bytes, 4) != 0) {
        Log::Warning("[Render] Pixel ({0}, {1}) could not be read: {2}", x, y, SDL_GetError());
        return Rgba::Transparent;
    }
    return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
}

std::unique_ptr<HeadlessRenderer> MakeHeadlessRenderer(int width, int height, const RendererSettings& settings) {
    constexpr int maxSide = 16384;
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        Log::Error("[Render] A headless renderer of {0}x{1} pixels cannot be made", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("[Render] The headless image could not be made: {0}", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error("[Render] The headless renderer could not be made: {0}", SDL_GetError());
        // No renderer object exists yet to take the surface over, so it is freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<HeadlessRenderer>(renderer, surface, settings);
}

}  // namespace Engine
