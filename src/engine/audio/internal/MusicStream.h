#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipReader.h"

namespace engine {

// A long clip (the background music) played through the mixer's music hook
// as the device asks for it: read from its own samples, or, for a streamed
// clip, made block by block, so neither a device-format copy nor the whole
// loop is ever held. One at a time; the mixer thread pulls the samples.
//
// The mixer thread never allocates or frees: the reader is made and let go
// here. It holds the lock only while it fills one device buffer, and the
// calls that happen every frame (volume, pause, playing) take no lock.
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
    // `frames` stereo frames onto the silence in `out`.
    void Fill(std::int16_t* out, std::size_t frames);

    std::mutex mutex_;  // the reader and the loop flag
    std::unique_ptr<ClipReader> reader_;
    bool loop_ = false;
    std::atomic<bool> paused_ = false;
    std::atomic<bool> playing_ = false;
    std::atomic<float> volume_ = 1.0f;
    bool hooked_ = false;
    std::array<std::int16_t, 512> block_{};  // a stereo clip's frames take two
};

}  // namespace engine
