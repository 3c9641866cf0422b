#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/audio/AudioClip.h"

namespace engine {

// A long looping clip (the background music) played straight from its own
// samples through the mixer's music hook, so no second, device-format copy
// of it is ever made. One at a time; the mixer thread pulls the samples.
class MusicStream {
public:
    MusicStream() = default;
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Whether the open device takes what the hook writes (44.1 kHz stereo,
    // 16-bit); else long clips go through ordinary channels.
    static bool DeviceFits();

    // Starts `clip` from its beginning, replacing what played before.
    void Start(std::shared_ptr<const AudioClip> clip, bool loop, float volume);
    void Stop();
    void SetVolume(float volume);
    void SetPaused(bool paused);
    // Until a clip that does not loop has played out, or Stop; paused counts.
    bool IsPlaying() const;
    float Volume() const;

private:
    static void Pull(void* self, std::uint8_t* stream, int bytes);
    void Fill(std::int16_t* out, std::size_t frames);

    mutable std::mutex mutex_;
    std::shared_ptr<const AudioClip> clip_;
    std::size_t frame_ = 0;
    bool loop_ = false;
    bool paused_ = false;
    bool playing_ = false;
    bool hooked_ = false;
    float volume_ = 1.0f;
};

}  // namespace engine
