/*
 * Hands out a clip's frames in blocks from one of two sources, settled at construction: a clip
 * with a score goes through its own ScorePlayer, any other is copied from its samples with frame_
 * as the position.
 */
#include "engine/audio/ClipReader.h"

#include <algorithm>

#include "engine/audio/internal/ScorePlayer.h"

namespace engine {

ClipReader::ClipReader(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {
    if (clip_->Score())
        player_ = std::make_unique<ScorePlayer>(*clip_->Score());
}

ClipReader::~ClipReader() = default;

void ClipReader::Rewind() {
    frame_ = 0;
    if (player_)
        player_->Rewind();
}

std::size_t ClipReader::Read(std::int16_t* out, std::size_t frames, bool loop) {
    return player_ ? player_->Read(out, frames, loop) : ReadHeld(out, frames, loop);
}

std::size_t ClipReader::ReadHeld(std::int16_t* out, std::size_t frames, bool loop) {
    const std::size_t channels = static_cast<std::size_t>(clip_->Channels());
    const std::size_t length = clip_->FrameCount();
    const std::int16_t* samples = clip_->Samples().data();
    std::size_t written = 0;
    // Without the length test an empty looping clip would spin here forever.
    while (written < frames && length > 0) {
        // With 100 frames, frame_ at 90 and 30 wanted, a loop copies 10, wraps, copies 20.
        if (frame_ == length) {
            if (!loop)
                break;
            frame_ = 0;
        }
        const std::size_t n = std::min(frames - written, length - frame_);
        std::copy_n(samples + frame_ * channels, n * channels, out + written * channels);
        frame_ += n;
        written += n;
    }
    return written;
}

}  // namespace engine
