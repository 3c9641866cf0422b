#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Component.h"

namespace engine {

class ComponentRegistry;

// An audio source placed on an object by a template (type "AudioSource").
// Fields: "clip" (a clip name), "loop", "volume", "mute", "outputGroup",
// "playOnAwake". It plays its clip when enabled if playOnAwake is set and
// stops when disabled. In a world without an AudioWorldSystem it plays
// silently on a private null device, so callers never need to check.
class AudioSourceComponent : public Component {
public:
    static void Register(ComponentRegistry& registry);

    // Created on first use, with the template's fields applied.
    AudioSource& Source();

    void Awake() override { Source(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { source_.reset(); }

private:
    std::shared_ptr<const AudioClip> ResolveClip() const;
    AudioSystem& FindAudio();

    std::string clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    std::string outputGroup_;
    bool playOnAwake_ = false;

    std::unique_ptr<AudioSystem> silent_;  // declared first: the source goes before it
    std::unique_ptr<AudioSource> source_;
};

}  // namespace engine
