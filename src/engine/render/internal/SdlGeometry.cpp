/*
 * Walks the list's draw commands in order, so later ones land on top, and passes each one's slice
 * of the shared vertex and index buffers to SDL without copying it. Commands that carry a callback
 * are skipped, not called.
 */
#include "engine/render/internal/SdlGeometry.h"

#include <SDL.h>

#include <imgui.h>

namespace engine {

// ImDrawVert colours are bytes r, g, b, a like SDL_Color.
void SdlGeometry::Submit(SDL_Renderer* renderer, const ImDrawList& list, const TextureLookup& lookup,
                         const SDL_Rect* within) {
    const ImDrawVert* vertices = list.VtxBuffer.Data;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        if (cmd.ElemCount == 0 || cmd.UserCallback != nullptr) {
            continue;
        }
        // ClipRect holds left, top, right and bottom, while SDL wants a width and height, hence
        // the subtraction.
        SDL_Rect clip{static_cast<int>(cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.y),
                      static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x),
                      static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
        if (within != nullptr && SDL_IntersectRect(&clip, within, &clip) == SDL_FALSE) {
            continue;
        }
        if (clip.w <= 0 || clip.h <= 0) {
            continue;
        }
        SDL_RenderSetClipRect(renderer, &clip);
        // A command's indices count from its own vertex offset, so both the pointer and the vertex
        // count passed below start there.
        const ImDrawVert* first = vertices + cmd.VtxOffset;
        // Without a texture the triangles are drawn in their vertex colours alone, and no texture
        // coordinates are passed.
        SDL_Texture* texture = cmd.TextureId ? lookup(cmd.TextureId) : nullptr;
        constexpr int stride = static_cast<int>(sizeof(ImDrawVert));
        SDL_RenderGeometryRaw(
            renderer, texture, &first->pos.x, stride, reinterpret_cast<const SDL_Color*>(&first->col), stride,
            texture ? &first->uv.x : nullptr, stride, list.VtxBuffer.Size - static_cast<int>(cmd.VtxOffset),
            list.IdxBuffer.Data + cmd.IdxOffset, static_cast<int>(cmd.ElemCount),
            static_cast<int>(sizeof(ImDrawIdx)));
    }
    // Clipping is switched off at the end; a clip rectangle set before the call is not restored.
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace engine
