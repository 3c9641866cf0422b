#pragma once

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/WorldSystem.h"

namespace engine {

class RenderBackend;
class SpriteAtlas;
class World;

// Step 8 of the frame: gathers the commands of every active renderer of the
// world, sorts them and hands them to the backend (the caller presents).
// Backend, atlas and camera must outlive the system.
class RenderSystem : public WorldSystem {
public:
    RenderSystem(World& world, RenderBackend& backend, const SpriteAtlas& atlas, Camera& camera)
        : world_(world), backend_(backend), atlas_(atlas), camera_(camera) {}

    void Render() override;

    // The sorted commands of the last frame.
    const DrawList& LastFrame() const { return list_; }
    // Drawn after the renderers each frame (UI, debug); cleared every frame.
    DrawList& Overlay() { return overlay_; }

private:
    World& world_;
    RenderBackend& backend_;
    const SpriteAtlas& atlas_;
    Camera& camera_;
    DrawList list_;
    DrawList overlay_;
};

}  // namespace engine
