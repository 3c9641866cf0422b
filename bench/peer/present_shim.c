// Preloaded into a game under measurement: counts the frames it presents
// and notes when the first one went out, in a small file the measuring
// script maps (PEER_SHIM_OUT). Covers SDL2 (renderer, GL and the window
// surface) and SDL 1.2.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <stdlib.h>
#include <string.h>

struct PeerCounters {
    volatile uint64_t presents;
    volatile uint64_t firstPresentNs;  // CLOCK_REALTIME
};

static struct PeerCounters* counters;

__attribute__((constructor)) static void OpenCounters(void) {
    const char* path = getenv("PEER_SHIM_OUT");
    if (!path) return;
    int fd = open(path, O_RDWR | O_CREAT, 0644);
    if (fd < 0) return;
    if (ftruncate(fd, sizeof(struct PeerCounters)) == 0) {
        void* map = mmap(NULL, sizeof(struct PeerCounters), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) counters = map;
    }
    close(fd);
}

static void Count(void) {
    if (!counters) return;
    if (counters->presents == 0) {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        counters->firstPresentNs = (uint64_t)now.tv_sec * 1000000000u + (uint64_t)now.tv_nsec;
    }
    counters->presents += 1;
}

#define FORWARD(ret, name, params, args)                          \
    ret name params {                                             \
        static ret(*real) params;                                 \
        if (!real) real = (ret(*) params)dlsym(RTLD_NEXT, #name); \
        Count();                                                  \
        return real args;                                         \
    }

#define FORWARD_VOID(name, params, args)                           \
    void name params {                                             \
        static void(*real) params;                                 \
        if (!real) real = (void(*) params)dlsym(RTLD_NEXT, #name); \
        Count();                                                   \
        real args;                                                 \
    }

// SDL2
FORWARD_VOID(SDL_RenderPresent, (void* renderer), (renderer))
FORWARD_VOID(SDL_GL_SwapWindow, (void* window), (window))
FORWARD(int, SDL_UpdateWindowSurface, (void* window), (window))
FORWARD(int, SDL_UpdateWindowSurfaceRects, (void* window, const void* rects, int n), (window, rects, n))
// SDL 1.2
FORWARD(int, SDL_Flip, (void* screen), (screen))
FORWARD_VOID(SDL_UpdateRect, (void* screen, int32_t x, int32_t y, uint32_t w, uint32_t h), (screen, x, y, w, h))
FORWARD_VOID(SDL_UpdateRects, (void* screen, int n, void* rects), (screen, n, rects))
FORWARD_VOID(SDL_GL_SwapBuffers, (void), ())

// A part of the back buffer shown (GLX_MESA_copy_sub_buffer), looked up
// through SDL at run time: the shim hands out its own counting copy.
typedef void (*CopySubBuffer)(void*, unsigned long, int, int, int, int);
static CopySubBuffer realCopySubBuffer;

// A frame may show several parts, one call each, in a burst: calls less
// than 4 ms apart are one present (frames come 16 ms apart at 60 Hz).
static void CountedCopySubBuffer(void* display, unsigned long drawable, int x, int y, int w, int h) {
    static uint64_t lastNs;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t ns = (uint64_t)now.tv_sec * 1000000000u + (uint64_t)now.tv_nsec;
    if (lastNs == 0 || ns - lastNs > 4000000u) Count();
    lastNs = ns;
    realCopySubBuffer(display, drawable, x, y, w, h);
}

void* SDL_GL_GetProcAddress(const char* name) {
    static void* (*real)(const char*);
    if (!real) real = (void* (*)(const char*))dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress");
    void* found = real(name);
    if (found && strcmp(name, "glXCopySubBufferMESA") == 0) {
        realCopySubBuffer = (CopySubBuffer)found;
        return (void*)&CountedCopySubBuffer;
    }
    return found;
}
