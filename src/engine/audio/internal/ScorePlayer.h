#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/MusicScore.h"
#include "engine/audio/internal/SynthVoice.h"

namespace engine {

// Plays a score block by block: only the voices sounding in the block are
// rendered, into one block of floats. All it will ever need is allocated
// when it is made, so playing allocates nothing (the audio thread plays).
class ScorePlayer {
public:
    static constexpr std::size_t kBlock = 256;

    // `score` must outlive the player.
    explicit ScorePlayer(const MusicScore& score);

    // The next frames of the loop as 16-bit PCM, going on from its start
    // after its end when `loop`; how many were written (fewer only at the
    // end of a pass that does not loop).
    std::size_t Read(std::int16_t* out, std::size_t frames, bool loop);
    // The next frames of this pass as the unscaled float mix, at most to the
    // loop's end; how many were written.
    std::size_t Mix(float* out, std::size_t frames);
    void Rewind();
    std::size_t Position() const { return position_; }

private:
    struct Sounding {
        std::uint32_t index;  // in the score: voices mix in this order
        SynthVoice voice;
    };

    void StartVoicesBefore(std::size_t frame);

    const MusicScore& score_;
    std::vector<Sounding> sounding_;
    std::size_t next_ = 0;  // in the score's start order
    std::size_t position_ = 0;
    std::array<float, kBlock> block_{};
};

}  // namespace engine
