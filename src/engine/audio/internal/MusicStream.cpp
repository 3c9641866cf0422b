#include "engine/audio/internal/MusicStream.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace engine {

MusicStream::~MusicStream() {
    Stop();
}

bool MusicStream::DeviceFits() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency == AudioClip::kSampleRate &&
           format == AUDIO_S16SYS && channels == 2;
}

void MusicStream::Start(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    {
        std::lock_guard lock(mutex_);
        clip_ = std::move(clip);
        frame_ = 0;
        loop_ = loop;
        paused_ = false;
        playing_ = clip_ != nullptr && clip_->FrameCount() > 0;
        volume_ = std::clamp(volume, 0.0f, 1.0f);
    }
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
    std::lock_guard lock(mutex_);
    playing_ = false;
    clip_.reset();
}

void MusicStream::SetVolume(float volume) {
    std::lock_guard lock(mutex_);
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void MusicStream::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool MusicStream::IsPlaying() const {
    std::lock_guard lock(mutex_);
    return playing_;
}

float MusicStream::Volume() const {
    std::lock_guard lock(mutex_);
    return playing_ ? volume_ : 0.0f;
}

void MusicStream::Pull(void* self, std::uint8_t* stream, int bytes) {
    auto* music = static_cast<MusicStream*>(self);
    std::memset(stream, 0, static_cast<std::size_t>(std::max(bytes, 0)));
    std::lock_guard lock(music->mutex_);
    music->Fill(reinterpret_cast<std::int16_t*>(stream),
                static_cast<std::size_t>(bytes) / (2 * sizeof(std::int16_t)));
}

void MusicStream::Fill(std::int16_t* out, std::size_t frames) {
    if (!playing_ || paused_ || !clip_) {
        return;
    }
    const std::vector<std::int16_t>& samples = clip_->Samples();
    const int channels = clip_->Channels();
    const std::size_t length = clip_->FrameCount();
    for (std::size_t i = 0; i < frames; ++i) {
        if (frame_ >= length) {
            if (!loop_) {
                playing_ = false;
                return;
            }
            frame_ = 0;
        }
        const std::int16_t* at = samples.data() + frame_ * static_cast<std::size_t>(channels);
        out[2 * i] = static_cast<std::int16_t>(at[0] * volume_);
        out[2 * i + 1] = static_cast<std::int16_t>(at[channels > 1 ? 1 : 0] * volume_);
        ++frame_;
    }
}

}  // namespace engine
