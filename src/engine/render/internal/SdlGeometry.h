#pragma once

#include <functional>

struct ImDrawList;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Hands an ImDrawList's triangles to SDL_RenderGeometry, one call per
// command, clipped to the command's rectangle (and to `within`, if given).
class SdlGeometry {
public:
    using TextureLookup = std::function<SDL_Texture*(void* textureId)>;

    static void Submit(SDL_Renderer* renderer, const ImDrawList& list, const TextureLookup& lookup,
                       const SDL_Rect* within = nullptr);
};

}  // namespace engine
