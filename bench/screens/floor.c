/* The floor for the screens' frames: the game's renderer doing nothing but clearing a 1080x1920
 * frame and presenting it, paced as the game paces itself.
 *   floor --headless FRAMES   software renderer onto a 1080x1920 image, frames back to back
 *   floor FRAMES              a 540x960 window with a 1080x1920 canvas scaled into it, 60 a second */
#include <SDL.h>
#include <string.h>
#include <time.h>

int main(int argc, char** argv) {
    const int headless = argc > 1 && strcmp(argv[1], "--headless") == 0;
    const int frames = argc > 1 + headless ? SDL_atoi(argv[1 + headless]) : 600;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Surface* surface = NULL;
    SDL_Window* window = NULL;
    SDL_Renderer* renderer = NULL;
    SDL_Texture* canvas = NULL;
    if (headless) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : NULL;
    } else {
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : NULL;
        if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (renderer) canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1080, 1920);
    }
    if (!renderer) return 1;
    for (int i = 0; i < frames; ++i) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        if (canvas) SDL_SetRenderTarget(renderer, canvas);
        SDL_SetRenderDrawColor(renderer, 0x1B, 0x22, 0x33, 0xFF);
        SDL_RenderClear(renderer);
        if (canvas) {
            SDL_SetRenderTarget(renderer, NULL);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, canvas, NULL, NULL);
        }
        SDL_RenderPresent(renderer);
        if (!headless) {
            const double spent = (double)(SDL_GetPerformanceCounter() - start) / (double)SDL_GetPerformanceFrequency();
            if (spent < 1.0 / 60) {
                const double rest = 1.0 / 60 - spent;
                struct timespec t = {0, (long)(rest * 1e9)};
                nanosleep(&t, NULL);
            }
        }
    }
    if (canvas) SDL_DestroyTexture(canvas);
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
