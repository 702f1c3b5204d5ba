/* Compares two screenshots of the same size: pixels whose colour differs by more than a threshold,
 * and how many of those lie away from any edge of the first picture (a pixel is at an edge when a
 * neighbour within two pixels differs from it by more than the threshold). Writes the differing
 * pixels in red over a dimmed copy of the first picture when a third path is given.
 *   compare BEFORE.png AFTER.png [DIFF.png]    exit 1 when a pixel away from an edge differs */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

static int Diff(const Uint8* a, const Uint8* b) {
    int d = 0;
    for (int c = 0; c < 3; ++c) {
        const int v = abs((int)a[c] - (int)b[c]);
        if (v > d) d = v;
    }
    return d;
}

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const int threshold = 24;
    SDL_Surface* a0 = IMG_Load(argv[1]);
    SDL_Surface* b0 = IMG_Load(argv[2]);
    if (!a0 || !b0) { fprintf(stderr, "cannot read the pictures\n"); return 2; }
    SDL_Surface* a = SDL_ConvertSurfaceFormat(a0, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(b0, SDL_PIXELFORMAT_RGBA32, 0);
    if (a->w != b->w || a->h != b->h) { fprintf(stderr, "sizes differ\n"); return 2; }
    const int w = a->w, h = a->h;
    long differing = 0, inland = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Uint8* pa = (const Uint8*)a->pixels + y * a->pitch + x * 4;
            const Uint8* pb = (const Uint8*)b->pixels + y * b->pitch + x * 4;
            if (Diff(pa, pb) <= threshold) continue;
            ++differing;
            int edge = 0;
            for (int dy = -2; dy <= 2 && !edge; ++dy)
                for (int dx = -2; dx <= 2 && !edge; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const Uint8* na = (const Uint8*)a->pixels + ny * a->pitch + nx * 4;
                    const Uint8* nb = (const Uint8*)b->pixels + ny * b->pitch + nx * 4;
                    if (Diff(pa, na) > threshold || Diff(pb, nb) > threshold) edge = 1;
                }
            if (!edge) ++inland;
        }
    }
    if (argc > 3) {
        SDL_Surface* d = SDL_ConvertSurfaceFormat(a0, SDL_PIXELFORMAT_RGBA32, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Uint8* pd = (Uint8*)d->pixels + y * d->pitch + x * 4;
                const Uint8* pb = (const Uint8*)b->pixels + y * b->pitch + x * 4;
                const int differs = Diff(pd, pb) > threshold;
                for (int c = 0; c < 3; ++c) pd[c] = (Uint8)(pd[c] / 3);
                if (differs) pd[0] = 255, pd[1] = 0, pd[2] = 0;
            }
        IMG_SavePNG(d, argv[3]);
    }
    printf("%ld of %d pixels differ (%.3f %%), %ld of them away from an edge\n", differing, w * h, 100.0 * differing / (w * h), inland);
    return inland > 0 ? 1 : 0;
}
