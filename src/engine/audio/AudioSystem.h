#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioSource;

// Owns the device (backend) and the mixer, and knows every live source so a
// mixer change or a global pause reaches them all. Times are real seconds:
// audio does not follow the game's time scale.
class AudioSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    // The sound device when there is one; otherwise a silent null backend,
    // with one warning saying why, and every call still works.
    static std::unique_ptr<AudioSystem> Open(bool simulateDeviceFailure = false);
    // The same device for a system made silent, so that a window's first
    // frame need not wait for it: loading the mixer library takes longer
    // than drawing that frame. A looping clip already going starts again on
    // the device; one-shots already started are not heard. Nothing changes
    // when a device is open already or none can be had (one warning).
    void OpenDevice(bool simulateDeviceFailure = false);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& Backend() { return *backend_; }
    AudioMixer& Mixer() { return mixer_; }
    const AudioMixer& Mixer() const { return mixer_; }
    bool IsMuted() const { return backend_->IsMuted(); }

    // Everything pauses while the window has lost focus; a source paused on
    // its own stays paused when this is lifted.
    void SetPausedAll(bool paused);
    bool IsPausedAll() const { return pausedAll_; }

    // Once a frame: advances fades and the null backend's clock.
    void Update(double realSeconds);

private:
    friend class AudioSource;

    void Register(AudioSource* source) { sources_.push_back(source); }
    void Unregister(AudioSource* source);
    bool IsRegistered(const AudioSource* source) const;
    void RemixAll();

    std::unique_ptr<AudioBackend> backend_;
    AudioMixer mixer_;
    std::vector<AudioSource*> sources_;
    bool pausedAll_ = false;
};

}  // namespace engine
