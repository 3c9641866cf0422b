/*
 * Owns the backend and the mixer, and passes level changes, pauses and elapsed time on to the
 * registered sources. It falls back to a null backend when given none, and OpenDevice can swap in
 * a real device later. sources_ holds plain pointers: sources enter and leave it in their own
 * constructor and destructor.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/internal/SdlMixerBackend.h"
#include "engine/log/Log.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_)
        backend_ = std::make_unique<NullAudioBackend>();
    mixer_.SetOnChanged([this] { RemixAll(); });
}

std::unique_ptr<AudioSystem> AudioSystem::Open(bool simulateDeviceFailure) {
    auto system = std::make_unique<AudioSystem>(nullptr);
    system->OpenDevice(simulateDeviceFailure);
    return system;
}

void AudioSystem::OpenDevice(bool simulateDeviceFailure) {
    // Only a muted backend is replaced, so a failed attempt can be repeated.
    if (!backend_->IsMuted()) {
        return;
    }
    std::string whyNot;
    std::unique_ptr<AudioBackend> device = SdlMixerBackend::Open(whyNot, simulateDeviceFailure);
    if (!device) {
        Log::Warning("Audio: no sound device (" + whyNot + "); running muted");
        return;
    }
    // The old backend must outlive the loop, since MoveFrom asks it which loops still play.
    // backend_ is already the new device, so they restart there.
    const std::unique_ptr<AudioBackend> silent = std::exchange(backend_, std::move(device));
    for (AudioSource* source : sources_) source->MoveFrom(*silent);
}

AudioSystem::~AudioSystem() {
    for (AudioSource* source : sources_) {
        // Stop comes before Detach, since it does nothing once the source has lost its system.
        source->Stop();
        source->Detach();
    }
}

void AudioSystem::Unregister(AudioSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

bool AudioSystem::IsRegistered(const AudioSource* source) const {
    return std::find(sources_.begin(), sources_.end(), source) != sources_.end();
}

void AudioSystem::SetPausedAll(bool paused) {
    // Set before the loop, because ApplyPause reads it back.
    pausedAll_ = paused;
    for (AudioSource* source : sources_) source->ApplyPause();
}

void AudioSystem::RemixAll() {
    for (AudioSource* source : sources_) source->Remix();
}

void AudioSystem::Update(double realSeconds) {
    // While everything is paused, fades wait too.
    if (!(realSeconds > 0.0) || pausedAll_)
        return;
    // The backend advances first, so voices that end in this step are forgotten by the source
    // updates below.
    backend_->Update(realSeconds);
    // A fade's completion may create or destroy sources: walk a copy.
    const std::vector<AudioSource*> sources = sources_;
    for (AudioSource* source : sources) {
        // A source destroyed by an earlier callback is skipped untouched; one created meanwhile
        // waits for the next Update.
        if (IsRegistered(source))
            source->Update(realSeconds);
    }
}

}  // namespace engine
