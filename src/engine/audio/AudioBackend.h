#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceId.h"

namespace engine {

// The device under the audio system. Volumes here are final linear gains
// (0..1): sources, mute and mixer groups have been applied already. Calls
// with a stale or invalid voice do nothing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts `clip`; an invalid id when it cannot be played.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Until a non-looping sound has played to its end or was stopped; a
    // paused sound still counts.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Real seconds passed; a device that keeps its own time ignores it.
    virtual void Update(double realSeconds) = 0;
    // Nothing reaches a speaker (the null backend).
    virtual bool IsMuted() const = 0;
    virtual std::string_view Name() const = 0;
};

}  // namespace engine
