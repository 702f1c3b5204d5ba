/*
 * Starts SDL video, fonts and PNG support on demand: each method first asks its library whether
 * that part already runs, and a failed start is logged and returned as false.
 */
#include "Engine/Render/SdlLibraries.h"

#include "Engine/Core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace Engine {

// SDL keeps its own init state, so asking it first keeps its reference counts at one.
bool SdlLibraries::EnsureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("[Render] SDL video could not start: {0}", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlLibraries::EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        Log::Error("[Render] The font library could not start: {0}", TTF_GetError());
        return false;
    }
    return true;
}

bool SdlLibraries::EnsureImage() {
    // IMG_Init(0) loads nothing and returns the formats already up. The call below also returns
    // what is ready, so the PNG bit decides.
    if ((IMG_Init(0) & IMG_INIT_PNG) != 0) return true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::Error("[Render] PNG support could not start: {0}", IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace Engine
