#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A silent device that keeps time by Update: a non-looping sound ends when
// its clip's length of unpaused time has passed. It records every sound
// started, for tests, and is what a game without an audio device runs on.
class NullAudioBackend : public AudioBackend {
public:
    struct Played {
        std::string clip;
        bool loop = false;
        float volume = 0.0f;
    };

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(double realSeconds) override;
    bool IsMuted() const override { return true; }
    std::string_view Name() const override { return "null"; }

    // Every sound started, oldest first.
    const std::vector<Played>& History() const { return history_; }
    std::vector<std::string> PlayedNames() const;
    void ClearHistory() { history_.clear(); }

    // The gain of the newest playing sound of that clip (0 when none plays).
    float VolumeOf(std::string_view clip) const;
    bool IsPaused(std::string_view clip) const;
    int PlayingCount() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::uint32_t generation = 0;
        bool active = false;
        bool loop = false;
        bool paused = false;
        float volume = 0.0f;
        double elapsed = 0.0;
        std::size_t order = 0;  // newer sounds have larger numbers
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    const Voice* Newest(std::string_view clip) const;
    int FreeChannel();

    std::vector<Voice> voices_;
    std::vector<Played> history_;
    std::size_t started_ = 0;
};

}  // namespace engine
