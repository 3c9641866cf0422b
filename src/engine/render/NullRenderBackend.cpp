/*
 * Overwrites the stored frame's commands, camera and shake on each render, and hands out texture
 * ids from 1, with 0 for an empty image.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::Render(const DrawList& list, const Camera& camera) {
    last_.commands = list.Commands();
    last_.camera = camera;
    last_.shake = TakeShake();
    ++rendered_;
}

bool NullRenderBackend::ReadPixels(Image& out) {
    out = {};
    return false;
}

TextureId NullRenderBackend::CreateTexture(const Image& image) {
    return image.Empty() ? 0 : nextTexture_++;
}

}  // namespace engine
