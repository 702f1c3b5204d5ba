// Loaded with LD_PRELOAD into the game or the floor program: per presented frame it records the
// main thread's CPU time, the wall time less the time the frame loop slept, the main thread's heap
// allocations and the program's own SDL draw calls (SDL's calls to itself are not seen). At exit it
// writes one line per frame to $FRAME_PROBE_OUT:
//   frame  seconds-since-first-present  cpu-ms  wall-ms  allocations  draw-calls
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

// Interposes the allocator, the sleep functions and SDL's drawing calls, and adds up what they do
// in file-level counters. SDL_RenderPresent is the frame boundary: on the main thread it turns the
// counters and clock differences into one Frame, then clears them for the next. The wrappers
// forward to the real functions, the allocators through glibc's __libc_ entry points and the rest
// through dlsym. Stored frames stay in memory until the destructor writes them out.
extern void* __libc_malloc(size_t);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);
extern void* __libc_memalign(size_t, size_t);

enum { MaxFrames = 200000 };
typedef struct {
    double At, CpuMs, WallMs;
    long Allocations, DrawCalls;
} Frame;

// Fixed storage, so recording a frame makes no allocation that would show up in the counts. At 60
// frames a second it lasts about 55 minutes.
static Frame frames[MaxFrames];
static long frameCount;
// Running totals for the frame in progress; a present on the main thread sets them back to zero.
static long allocations, drawCalls;
static double sleptMs;
static double lastCpu, lastWall, firstWall;
static int started;

// On Linux the main thread's id equals the process id, so no thread has to be registered
// beforehand.
static int OnMainThread(void) { return syscall(SYS_gettid) == getpid(); }
// Milliseconds as a double: 2 s and 500000000 ns give 2500.
static double Now(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec * 1e-6;
}

// Forwarding to __libc_malloc needs no dlsym lookup, which could itself allocate and come back
// here. Blocks still come from glibc's heap, so free needs no wrapper.
void* malloc(size_t n) {
    if (OnMainThread()) ++allocations;
    return __libc_malloc(n);
}
void* calloc(size_t a, size_t b) {
    if (OnMainThread()) ++allocations;
    return __libc_calloc(a, b);
}
// Counts one per call, whether the block moves, grows in place or is new.
void* realloc(void* p, size_t n) {
    if (OnMainThread()) ++allocations;
    return __libc_realloc(p, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
    if (OnMainThread()) ++allocations;
    *out = __libc_memalign(alignment, n);
    return *out ? 0 : 12;
}
void* aligned_alloc(size_t alignment, size_t n) {
    if (OnMainThread()) ++allocations;
    return __libc_memalign(alignment, n);
}

// RTLD_NEXT searches the libraries after this one, so the lookup does not find the wrapper itself.
// The static pointer keeps the result for later calls.
#define REAL(name, type) static type real_##name; if (!real_##name) real_##name = (type)dlsym(RTLD_NEXT, #name)

int nanosleep(const struct timespec* request, struct timespec* remaining) {
    typedef int (*Fn)(const struct timespec*, struct timespec*);
    REAL(nanosleep, Fn);
    const double start = Now(CLOCK_MONOTONIC);
    const int result = real_nanosleep(request, remaining);
    // Adds the time that really passed, not the time requested, so a sleep that overruns is still
    // left out of the frame's work.
    if (OnMainThread()) sleptMs += Now(CLOCK_MONOTONIC) - start;
    return result;
}
int clock_nanosleep(clockid_t clock, int flags, const struct timespec* request, struct timespec* remaining) {
    typedef int (*Fn)(clockid_t, int, const struct timespec*, struct timespec*);
    REAL(clock_nanosleep, Fn);
    const double start = Now(CLOCK_MONOTONIC);
    const int result = real_clock_nanosleep(clock, flags, request, remaining);
    if (OnMainThread()) sleptMs += Now(CLOCK_MONOTONIC) - start;
    return result;
}

// Draw calls: every entry point that puts pixels on the target, clearing aside.
#define COUNTED(name, params, args)                                 \
    int name params {                                               \
        typedef int (*Fn) params;                                   \
        REAL(name, Fn);                                             \
        ++drawCalls;                                                \
        return real_##name args;                                    \
    }
// One call adds one, however much it draws: a batch of 600 indices counts the same as a single
// triangle.
COUNTED(SDL_RenderGeometry, (SDL_Renderer * r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* i, int ni), (r, t, v, nv, i, ni))
COUNTED(SDL_RenderFillRect, (SDL_Renderer * r, const SDL_Rect* rect), (r, rect))
COUNTED(SDL_RenderFillRects, (SDL_Renderer * r, const SDL_Rect* rects, int n), (r, rects, n))
COUNTED(SDL_RenderFillRectF, (SDL_Renderer * r, const SDL_FRect* rect), (r, rect))
COUNTED(SDL_RenderFillRectsF, (SDL_Renderer * r, const SDL_FRect* rects, int n), (r, rects, n))
COUNTED(SDL_RenderCopy, (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d), (r, t, s, d))
COUNTED(SDL_RenderCopyF, (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d), (r, t, s, d))

void SDL_RenderPresent(SDL_Renderer* renderer) {
    typedef void (*Fn)(SDL_Renderer*);
    REAL(SDL_RenderPresent, Fn);
    // Presenting comes before the clocks are read, so its cost belongs to the frame that is
    // ending.
    real_SDL_RenderPresent(renderer);
    if (!OnMainThread()) return;
    const double cpu = Now(CLOCK_THREAD_CPUTIME_ID), wall = Now(CLOCK_MONOTONIC);
    if (!started) {
        // The first frame carries start-up: measured from the process's start.
        started = 1;
        firstWall = wall;
        lastWall = wall;
        // The thread's CPU clock starts at zero, so the first CpuMs covers all the main thread has
        // used so far.
        lastCpu = 0;
    }
    // Once the array is full, later frames are dropped, but the counters below are still cleared.
    if (frameCount < MaxFrames) {
        Frame* f = &frames[frameCount++];
        f->At = (wall - firstWall) * 1e-3;
        f->CpuMs = cpu - lastCpu;
        // With 16.7 ms since the last present and 12 ms of it slept, 4.7 ms is recorded.
        f->WallMs = wall - lastWall - sleptMs;
        f->Allocations = allocations;
        f->DrawCalls = drawCalls;
    }
    allocations = drawCalls = 0;
    sleptMs = 0;
    // The clocks are read again so that the bookkeeping above is charged to neither frame.
    lastCpu = Now(CLOCK_THREAD_CPUTIME_ID);
    lastWall = Now(CLOCK_MONOTONIC);
}

// Runs on a normal exit; a process ended by a signal or _exit writes nothing.
__attribute__((destructor)) static void WriteFrames(void) {
    const char* path = getenv("FRAME_PROBE_OUT");
    if (!path || !frameCount) return;
    FILE* out = fopen(path, "w");
    if (!out) return;
    for (long i = 0; i < frameCount; ++i) {
        const Frame* f = &frames[i];
        fprintf(out, "%ld %.4f %.4f %.4f %ld %ld\n", i, f->At, f->CpuMs, f->WallMs, f->Allocations, f->DrawCalls);
    }
    fclose(out);
}
