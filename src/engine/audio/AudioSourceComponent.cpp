/*
 * Turns the audio fields of a template into a live AudioSource. Source builds it once, using
 * FindAudio for the system to play on and ResolveClip for the sound, and returns the same one
 * afterwards. Enabling and disabling then start and stop it. Apart from playOnAwake_, the fields
 * are read only while the source is built.
 */
#include "engine/audio/AudioSourceComponent.h"

#include "engine/audio/AudioWorldSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace engine {

void AudioSourceComponent::Register(ComponentRegistry& registry) {
    registry.Register<AudioSourceComponent>("AudioSource")
        .Field("clip", &AudioSourceComponent::clip_)
        .Field("loop", &AudioSourceComponent::loop_)
        .Field("volume", &AudioSourceComponent::volume_)
        .Field("mute", &AudioSourceComponent::mute_)
        .Field("outputGroup", &AudioSourceComponent::outputGroup_)
        .Field("playOnAwake", &AudioSourceComponent::playOnAwake_);
}

AudioSystem& AudioSourceComponent::FindAudio() {
    if (auto* system = GetWorld().GetSystem<AudioWorldSystem>())
        return system->Audio();
    Log::Warning("AudioSource on '" + Object().Name() + "': the world has no audio; it plays silently");
    // The component keeps this system itself, because the source holds only a plain pointer to it.
    silent_ = std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
    return *silent_;
}

std::shared_ptr<const AudioClip> AudioSourceComponent::ResolveClip() const {
    if (clip_.empty())
        return nullptr;
    // Without the world's audio there is no synthesizer either, so no clip.
    auto* system = GetWorld().GetSystem<AudioWorldSystem>();
    // Asking Knows first lets the error name the object as well as the clip.
    if (!system || !system->Clips().Knows(clip_)) {
        Log::Error("AudioSource on '" + Object().Name() + "': no clip named '" + clip_ + "'");
        return nullptr;
    }
    return system->Clips().Get(clip_);
}

AudioSource& AudioSourceComponent::Source() {
    if (source_)
        return *source_;
    source_ = std::make_unique<AudioSource>(FindAudio(), Object().Name());
    source_->SetClip(ResolveClip());
    source_->SetLoop(loop_);
    source_->SetVolume(volume_);
    source_->SetMute(mute_);
    if (!outputGroup_.empty())
        source_->SetOutputGroup(outputGroup_);
    return *source_;
}

void AudioSourceComponent::OnEnable() {
    // Testing for a clip first avoids the warning that Play gives without one.
    if (playOnAwake_ && Source().Clip())
        Source().Play();
}

void AudioSourceComponent::OnDisable() {
    // Tests the pointer instead of calling Source(), which would build a source only to stop it.
    if (source_)
        source_->Stop();
}

}  // namespace engine
