#pragma once

#include "engine/runtime/WorldSystem.h"

namespace engine {
class Camera;
class SpriteAtlas;
}  // namespace engine

// What the level is drawn with: the sprite atlas and the main camera. The
// game adds one to its world next to the render system, so level components
// can look sprites up by name and size themselves to the screen. Both must
// outlive the world.
class WorldView : public engine::WorldSystem {
public:
    WorldView(const engine::SpriteAtlas& atlas, const engine::Camera& camera)
        : atlas_(atlas), camera_(camera) {}

    const engine::SpriteAtlas& Atlas() const { return atlas_; }
    const engine::Camera& MainCamera() const { return camera_; }

private:
    const engine::SpriteAtlas& atlas_;
    const engine::Camera& camera_;
};
