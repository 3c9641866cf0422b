#pragma once

#include <memory>

struct SDL_Renderer;

namespace engine {

// Shows a rectangle of the back buffer in the window and leaves the back
// buffer as it is (GLX_MESA_copy_sub_buffer). Without a GPU a swap copies
// every pixel of the window; copying only the part of a frame that changed
// costs that part, and the next frame starts from this one.
class SubBufferCopy {
public:
    // Null unless `renderer` is SDL's GL renderer on X11 drawing with Mesa's
    // software rasteriser: with a GPU a whole frame costs next to nothing,
    // and a driver's copy is not worth trusting for it.
    static std::unique_ptr<SubBufferCopy> Find(SDL_Renderer* renderer);

    // In output pixels, y down. Flushes what the renderer queued first.
    void Show(SDL_Renderer* renderer, int x, int y, int w, int h, int outputHeight) const;

    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
    SubBufferCopy(CurrentDisplay display, CurrentDrawable drawable, CopySubBuffer copy)
        : display_(display), drawable_(drawable), copy_(copy) {}

private:
    CurrentDisplay display_;
    CurrentDrawable drawable_;
    CopySubBuffer copy_;
};

}  // namespace engine
