#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/internal/MusicStream.h"

struct Mix_Chunk;

namespace engine {

// The real device: SDL's audio subsystem opened on its own, mixed by
// SDL2_mixer. Only one can be open at a time. Clips are converted to the
// device format on their first play and kept until the backend closes,
// except the music (long loops and streamed clips), which plays from its
// own samples or is made as it plays. A streamed clip played while another
// music plays, or on a device of another format, is made whole for a channel.
class SdlMixerBackend : public AudioBackend {
public:
    // Opens the default device; null with the reason in `whyNot` when there
    // is none (or when `simulateFailure` asks for that, for tests).
    static std::unique_ptr<SdlMixerBackend> Open(std::string& whyNot, bool simulateFailure = false);
    // Only Open can make the key: a backend exists only on an open device.
    class Key {
        friend class SdlMixerBackend;
        Key() = default;
    };
    explicit SdlMixerBackend(Key);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(double) override {}
    bool IsMuted() const override { return false; }
    std::string_view Name() const override { return "sdl-mixer"; }

    // The channel's gain as the mixer holds it (0..1), for tests.
    float VolumeOf(VoiceId voice) const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct LoadedClip {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address unique
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    };

    VoiceId PlayStream(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume);
    bool IsStream(VoiceId voice) const {
        return voice.channel == kStreamChannel && voice.generation == streamGeneration_;
    }
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int FreeChannel();
    bool Owns(VoiceId voice) const;

    std::map<const AudioClip*, LoadedClip> chunks_;
    std::vector<std::uint32_t> generations_;
    // Loops this long or longer are streamed; its voice has a channel of its own.
    static constexpr double kStreamFromSeconds = 1.0;
    static constexpr int kStreamChannel = 1 << 20;
    MusicStream stream_;
    bool streams_ = false;
    std::uint32_t streamGeneration_ = 0;
};

}  // namespace engine
