#pragma once

#include <memory>

#include "engine/render/Camera.h"
#include "engine/runtime/World.h"

namespace engine {

class AudioSystem;
class ClipSynth;
class InputSystem;
class PhysicsSystem;
class RenderBackend;
class RenderSystem;
class ResourceStore;
class SpriteAtlas;
class TweenSystem;

// A World with every engine system, added in this order (each frame hook
// calls the systems in the order they were added):
//   1. PhysicsSystem   — fixed steps and trigger contacts;
//   2. InputSystem     — after physics, whose colliders it picks;
//   3. AssetsSystem    — hands finished loads back at the start of a frame;
//   4. TweenSystem     — its default capacity; the game sets its own;
//   5. AudioWorldSystem — advances the audio at the tween step (real time);
//   6. RenderSystem    — draws on the given backend at the end of the frame.
// The same for headless runs (a NullRenderBackend) and windowed ones. The
// devices passed in must outlive this object; the camera is its own
// (portrait, orthographic size 8: the 9 × 16 background fills it).
class EngineWorld {
public:
    static constexpr float kOrthographicSize = 8.0f;

    struct Devices {
        RenderBackend& backend;
        const SpriteAtlas& atlas;
        ResourceStore& resources;
        AudioSystem* audio = nullptr;  // null: a silent device of its own
        ClipSynth* clips = nullptr;    // null: a synthesizer of its own, knowing no sound
    };

    explicit EngineWorld(const Devices& devices);
    ~EngineWorld();
    EngineWorld(const EngineWorld&) = delete;
    EngineWorld& operator=(const EngineWorld&) = delete;

    World& GetWorld() { return world_; }
    Camera& GetCamera() { return camera_; }
    RenderBackend& Backend() { return backend_; }
    PhysicsSystem& Physics() { return *physics_; }
    InputSystem& Input() { return *input_; }
    TweenSystem& Tweens() { return *tweens_; }
    RenderSystem& Render() { return *render_; }

    // Windowed runs: pointer samples arrive in output pixels and map to the
    // world through the camera and the backend's viewport. Headless runs
    // keep the identity, so scripted pointers work in world units.
    void MapPointerThroughCamera();

    // One frame of `realDelta` seconds, then the picture is presented
    // (unless the render system held it back).
    void Frame(float realDelta);

private:
    RenderBackend& backend_;
    Camera camera_;
    std::unique_ptr<AudioSystem> ownAudio_;
    std::unique_ptr<ClipSynth> ownClips_;
    PhysicsSystem* physics_ = nullptr;
    InputSystem* input_ = nullptr;
    TweenSystem* tweens_ = nullptr;
    RenderSystem* render_ = nullptr;
    World world_;  // last: its systems go before the devices they use
};

}  // namespace engine
