/*
 * Plays one clip at a time through SDL_mixer's music hook. Start swaps a new reader in and
 * installs the hook if needed; the mixer thread then calls Pull, which clears the device buffer
 * and has Fill write scaled stereo frames over it. Volume, pause and playing state cross threads
 * as atomics, while the mutex guards the reader and the loop flag. A clip that runs out only
 * clears playing_: the hook stays and gives silence until Stop removes it.
 */
#include "engine/audio/internal/MusicStream.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace engine {

MusicStream::~MusicStream() {
    // The hook holds a raw pointer to this object, so it must be gone before the members are
    // destroyed.
    Stop();
}

bool MusicStream::DeviceFits() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Fill writes its samples without converting them, so rate, format and channel count must all
    // match exactly.
    return Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency == AudioClip::kSampleRate &&
           format == AUDIO_S16SYS && channels == 2;
}

void MusicStream::Start(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    const bool playable = clip != nullptr && clip->FrameCount() > 0;
    // Made before the lock is taken, so the mixer thread does not wait for the allocation. `clip`
    // is moved from here and must not be used below.
    std::unique_ptr<ClipReader> reader = playable ? std::make_unique<ClipReader>(std::move(clip)) : nullptr;
    {
        std::lock_guard lock(mutex_);
        reader_.swap(reader);
        loop_ = loop;
        volume_ = std::clamp(volume, 0.0f, 1.0f);
        paused_ = false;
        playing_ = playable;
    }
    // The reader that played before goes here, outside the lock.
    reader.reset();
    if (!hooked_) {
        Mix_HookMusic(&MusicStream::Pull, this);
        hooked_ = true;
    }
}

void MusicStream::Stop() {
    if (hooked_) {
        // Returns once the mixer thread has left the hook.
        Mix_HookMusic(nullptr, nullptr);
        hooked_ = false;
    }
    // Declared outside the locked block, so the old reader is destroyed after the mutex is
    // released.
    std::unique_ptr<ClipReader> reader;
    {
        std::lock_guard lock(mutex_);
        playing_ = false;
        reader_.swap(reader);
    }
}

void MusicStream::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void MusicStream::SetPaused(bool paused) {
    paused_ = paused;
}

bool MusicStream::IsPlaying() const {
    return playing_;
}

float MusicStream::Volume() const {
    return playing_ ? volume_.load() : 0.0f;
}

void MusicStream::Pull(void* self, std::uint8_t* stream, int bytes) {
    const auto size = static_cast<std::size_t>(std::max(bytes, 0));
    // Every early return in Fill, and a clip ending mid-buffer, relies on this silence.
    std::memset(stream, 0, size);
    static_cast<MusicStream*>(self)->Fill(reinterpret_cast<std::int16_t*>(stream),
                                          size / (2 * sizeof(std::int16_t)));
}

void MusicStream::Fill(std::int16_t* out, std::size_t frames) {
    if (!playing_ || paused_)
        return;
    std::lock_guard lock(mutex_);
    if (!reader_)
        return;
    const float volume = volume_;
    const std::size_t channels = static_cast<std::size_t>(reader_->Clip().Channels());
    // block_ holds 512 samples: 256 frames of a stereo clip or 512 of a mono one.
    const std::size_t most = block_.size() / channels;
    for (std::size_t done = 0; done < frames;) {
        const std::size_t n = reader_->Read(block_.data(), std::min(most, frames - done), loop_);
        for (std::size_t i = 0; i < n; ++i) {
            const std::int16_t* at = block_.data() + i * channels;
            out[2 * (done + i)] = static_cast<std::int16_t>(at[0] * volume);
            // With one channel, channels - 1 is 0, so a mono sample goes to both sides.
            out[2 * (done + i) + 1] = static_cast<std::int16_t>(at[channels - 1] * volume);
        }
        done += n;
        if (n == 0) {
            playing_ = false;  // a clip that does not loop has played out
            return;
        }
    }
}

}  // namespace engine
