/*
 * Turns a score's voices into samples one block at a time. Mix copies the voices that begin within
 * the block into sounding_, lets each add its samples, then drops those that are done; Read
 * repeats this, converts the floats to PCM and rewinds for a loop. next_ and position_ only move
 * forward within a pass, and Rewind resets both together with sounding_.
 */
#include "engine/audio/internal/ScorePlayer.h"

#include <algorithm>

namespace engine {

ScorePlayer::ScorePlayer(const MusicScore& score) : score_(score) {
    // A voice enters at most once a pass, so this room is enough and later inserts never
    // reallocate.
    sounding_.reserve(score.voices_.size());
}

void ScorePlayer::Rewind() {
    sounding_.clear();  // keeps its room
    next_ = 0;
    position_ = 0;
}

// Inserting keeps the voices in the score's order: a sample adds them up in
// that order, as the buffer the score stands for would have.
void ScorePlayer::StartVoicesBefore(std::size_t frame) {
    const std::vector<std::uint32_t>& byStart = score_.byStart_;
    for (; next_ < byStart.size(); ++next_) {
        const std::uint32_t index = byStart[next_];
        const SynthVoice& voice = score_.voices_[index];
        if (voice.FirstFrame() >= frame)
            return;
        auto at = std::upper_bound(sounding_.begin(), sounding_.end(), index,
                                   [](std::uint32_t i, const Sounding& s) { return i < s.index; });
        // The voice is copied, so rendering leaves the score's own untouched and the next pass can
        // start from it again.
        sounding_.insert(at, Sounding{index, voice});
    }
}

std::size_t ScorePlayer::Mix(float* out, std::size_t frames) {
    const std::size_t n = std::min(frames, score_.frames_ - position_);
    std::fill_n(out, n, 0.0f);
    StartVoicesBefore(position_ + n);
    for (Sounding& s : sounding_) {
        // A voice starting inside the block is offset into it: at position 256, one with first
        // frame 300 begins at out + 44. One already sounding goes on from 0.
        const std::size_t from = s.voice.FirstFrame() > position_ ? s.voice.FirstFrame() - position_ : 0;
        s.voice.Render(out + from, n - from);
    }
    std::erase_if(sounding_, [](const Sounding& s) { return s.voice.Done(); });
    position_ += n;
    return n;
}

std::size_t ScorePlayer::Read(std::int16_t* out, std::size_t frames, bool loop) {
    std::size_t written = 0;
    // An empty score returns 0 at once; looping over it would never end.
    while (written < frames && score_.frames_ > 0) {
        if (position_ == score_.frames_) {
            if (!loop)
                break;
            Rewind();
        }
        const std::size_t n = Mix(block_.data(), std::min(block_.size(), frames - written));
        for (std::size_t i = 0; i < n; ++i) out[written + i] = SynthVoice::ToPcm(block_[i], score_.scale_);
        written += n;
    }
    return written;
}

}  // namespace engine
