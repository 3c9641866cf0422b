/*
 * Shows part of a frame only where a software rasteriser does the drawing and the needed GLX
 * functions resolve. Find asks SDL about the driver and renderer first, then GL about its
 * rasteriser, and hands the resolved functions to the object. Show calls them again each time, so
 * it needs the renderer's GL context to be current.
 */
#include "engine/render/internal/SubBufferCopy.h"

#include <SDL.h>

#include <string_view>

namespace engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

template <typename F>
F Function(const char* name) {
    return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

bool DrawsOnTheCpu(std::string_view rasteriser) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast"}) {
        if (rasteriser.find(name) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<SubBufferCopy> SubBufferCopy::Find(SDL_Renderer* renderer) {
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_RendererInfo info{};
    if (renderer == nullptr || driver == nullptr || std::string_view(driver) != "x11" ||
        SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string_view(info.name) != "opengl") {
        return nullptr;
    }
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = Function<GetString>("glGetString");
    const unsigned char* rasteriser = getString != nullptr ? getString(kGlRenderer) : nullptr;
    if (rasteriser == nullptr || !DrawsOnTheCpu(reinterpret_cast<const char*>(rasteriser))) {
        return nullptr;
    }
    const auto display = Function<CurrentDisplay>("glXGetCurrentDisplay");
    const auto drawable = Function<CurrentDrawable>("glXGetCurrentDrawable");
    const auto copy = Function<CopySubBuffer>("glXCopySubBufferMESA");
    // A null display or a drawable of 0 means no GLX context is current, which would leave the
    // copy without a target.
    if (display == nullptr || drawable == nullptr || copy == nullptr || display() == nullptr ||
        drawable() == 0) {
        return nullptr;
    }
    return std::make_unique<SubBufferCopy>(display, drawable, copy);
}

void SubBufferCopy::Show(SDL_Renderer* renderer, int x, int y, int w, int h, int outputHeight) const {
    // Draws still queued would be missing from the copied pixels. With `outputHeight` 100, `y` 10
    // and `h` 20, the copy starts at GL row 70.
    SDL_RenderFlush(renderer);
    // GL counts rows from the bottom.
    copy_(display_(), drawable_(), x, outputHeight - (y + h), w, h);
}

}  // namespace engine
