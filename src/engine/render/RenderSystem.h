#pragma once

#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/WorldSystem.h"

namespace engine {

class RenderBackend;
class SpriteAtlas;
class World;

// Step 8 of the frame: gathers the commands of every active renderer of the
// world, sorts them and hands them to the backend (the caller presents when
// Drew() says a picture was drawn). Backend, atlas and camera must outlive
// the system.
class RenderSystem : public WorldSystem {
public:
    RenderSystem(World& world, RenderBackend& backend, const SpriteAtlas& atlas, Camera& camera)
        : world_(world), backend_(backend), atlas_(atlas), camera_(camera) {}

    void Render() override;

    // The sorted commands of the last frame.
    const DrawList& LastFrame() const { return list_; }
    // Drawn after the renderers each frame (UI, debug); cleared every frame.
    DrawList& Overlay() { return overlay_; }
    RenderBackend& Backend() { return backend_; }

    // A window showing a still screen need not draw it again: a frame whose
    // commands, camera, viewport and shake equal the last drawn one is
    // skipped. Off by default (tests and tools see every frame).
    void SetSkipUnchanged(bool skip) { skipUnchanged_ = skip; }
    // The next frame is drawn whatever it holds (the window was resized,
    // uncovered, or its picture was lost).
    void Invalidate() { invalid_ = true; }
    // Asked once a frame; false draws nothing (a hidden window, a screenshot
    // run between the moments it captures). Unset: every frame is drawn.
    void SetDrawGate(std::function<bool()> gate) { gate_ = std::move(gate); }
    // Whether this frame was drawn on the backend (false when skipped or
    // when the backend takes no frames).
    bool Drew() const { return drew_; }
    // Whether this frame was held back by the gate or as unchanged.
    bool Skipped() const { return skipped_; }

private:
    void Collect();
    bool SameAsLastDrawn() const;

    World& world_;
    RenderBackend& backend_;
    const SpriteAtlas& atlas_;
    Camera& camera_;
    DrawList list_;
    DrawList overlay_;
    std::function<bool()> gate_;
    bool skipUnchanged_ = false;
    bool invalid_ = true;
    bool drew_ = false;
    bool skipped_ = false;
    // What the last drawn frame showed, for skipping unchanged ones.
    DrawList drawn_;
    Camera drawnCamera_;
    Rect drawnViewport_;
    Vec2 drawnShake_{};
};

}  // namespace engine
