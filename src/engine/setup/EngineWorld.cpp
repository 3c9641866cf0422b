#include "engine/setup/EngineWorld.h"

#include "engine/assets/AssetsSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioWorldSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

EngineWorld::EngineWorld(const Devices& devices) : backend_(devices.backend) {
    camera_.SetOrthographicSize(kOrthographicSize);
    AudioSystem* audio = devices.audio;
    if (!audio) {
        ownAudio_ = std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
        audio = ownAudio_.get();
    }
    ClipSynth* clips = devices.clips;
    if (!clips) {
        ownClips_ = std::make_unique<ClipSynth>();
        clips = ownClips_.get();
    }
    // AddSystem returns a reference to the system it added; the pointers kept here only serve the
    // accessors, and the world owns the systems.
    physics_ = &world_.AddSystem<PhysicsSystem>(world_);
    input_ = &world_.AddSystem<InputSystem>(world_);
    world_.AddSystem<AssetsSystem>(devices.resources);
    tweens_ = &world_.AddSystem<TweenSystem>();
    world_.AddSystem<AudioWorldSystem>(*audio, *clips);
    render_ = &world_.AddSystem<RenderSystem>(world_, backend_, devices.atlas, camera_);
}

EngineWorld::~EngineWorld() = default;

void EngineWorld::MapPointerThroughCamera() {
    // The viewport is read at each conversion, so a resized window needs no new mapping. The
    // lambdas hold `this`, which stays valid because the class cannot be copied.
    input_->SetScreenMapping(
        [this](Vec2 screen) { return camera_.ScreenToWorld(screen, backend_.Viewport()); },
        [this](Vec2 world) { return camera_.WorldToScreen(world, backend_.Viewport()); });
}

void EngineWorld::Frame(float realDelta) {
    world_.Tick(realDelta);
    // A frame held back shows the one already on screen.
    if (!render_->Skipped()) {
        backend_.Present();
    }
}

}  // namespace engine
