#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/runtime/WorldSystem.h"

namespace engine {

// Gives a world's audio-source components their audio system and clips.
// The app owns both and they outlive every world; the world advances the
// audio with real time at the tween step (sound ignores the time scale).
class AudioWorldSystem : public WorldSystem {
public:
    AudioWorldSystem(AudioSystem& audio, ClipSynth& clips) : audio_(audio), clips_(clips) {}

    AudioSystem& Audio() { return audio_; }
    ClipSynth& Clips() { return clips_; }

    void AdvanceTweens(float /*gameDelta*/, float realDelta) override { audio_.Update(realDelta); }

private:
    AudioSystem& audio_;
    ClipSynth& clips_;
};

}  // namespace engine
