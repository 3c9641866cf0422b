#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceId.h"

namespace engine {

class AudioBackend;
class AudioSystem;

// A place sounds come from: one clip played by Play (looping or not) plus
// any number of one-shots layered on top. What reaches the device is
// volume × one-shot scale × the mixer level of the output group, or nothing
// while muted (muted sounds keep playing silently).
// The source must not outlive its system's use: when the system goes first,
// every call on the source does nothing.
class AudioSource {
public:
    explicit AudioSource(AudioSystem& system, std::string name = "AudioSource");
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::string& Name() const { return name_; }

    // Clip and loop take effect at the next Play.
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }

    // 0..1, clamped; cancels a running FadeTo, so the last explicit level wins.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetMute(bool mute);
    bool Mute() const { return mute_; }
    // A mixer group ("BGM", "FX") or "" for none; false (and an error) for a
    // group the mixer does not have, keeping the previous one.
    bool SetOutputGroup(std::string_view group);
    const std::string& OutputGroup() const { return group_; }

    // Starts the clip from its beginning (again, when already playing) and
    // ends a pause.
    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    // A sound of this source is still going (a paused one counts).
    bool IsPlaying() const;
    void Pause();
    void Resume();
    bool IsPaused() const { return paused_; }

    // Moves the volume to `volume` over `seconds` of Update time, then calls
    // `onDone` (once, unless cancelled by another fade or SetVolume).
    void FadeTo(float volume, double seconds, std::function<void()> onDone = {});
    void CancelFade() { fade_.reset(); }
    bool IsFading() const { return fade_.has_value(); }

private:
    friend class AudioSystem;

    struct Voice {
        VoiceId id;
        float scale = 1.0f;
    };
    struct Fade {
        float from = 0.0f;
        float to = 0.0f;
        double duration = 0.0;
        double elapsed = 0.0;
        std::function<void()> onDone;
    };

    void Update(double realSeconds);
    void StepFade(double realSeconds);
    void Remix();
    void ApplyPause();
    void MoveFrom(const AudioBackend& previous);
    void Detach() { system_ = nullptr; }
    bool StartVoice(const std::shared_ptr<const AudioClip>& clip, bool loop, float scale, VoiceId& out);
    float MixedVolume(float scale) const;
    void ForgetEnded();

    AudioSystem* system_;
    std::string name_;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool paused_ = false;
    std::string group_;
    VoiceId main_;
    std::vector<Voice> oneShots_;
    std::optional<Fade> fade_;
};

}  // namespace engine
