#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/SynthBuffer.h"

namespace engine {

class SynthVoice;

// A looping tune kept as its notes, not its samples: the tones and noise
// bursts of one pass, each cut at the loop's end, and the scale that brings
// the loudest sample to the wanted peak. A ClipReader plays it block by
// block, so however long the loop, it costs a few blocks of memory; the
// samples are the ones a SynthBuffer given the same calls would hold.
class MusicScore {
public:
    // A loop `frames` long; noise bursts draw from one generator seeded so.
    MusicScore(std::size_t frames, std::uint32_t noiseSeed);
    ~MusicScore();
    MusicScore(const MusicScore&) = delete;
    MusicScore& operator=(const MusicScore&) = delete;

    // As SynthBuffer's; mixed in the order they were added.
    void AddTone(const SynthBuffer::Tone& tone);
    void AddNoise(const SynthBuffer::Noise& noise);
    // Plays the loop once, keeping no samples, to find its loudest one and
    // scale it to `peak` (0..1) of full scale. Last: nothing is added after.
    void Finish(float peak);

    std::size_t FrameCount() const { return frames_; }
    double LengthSeconds() const;
    std::size_t VoiceCount() const;
    // Nothing is ever heard of it.
    bool IsSilent() const { return scale_ == 0.0f; }

private:
    friend class ScorePlayer;

    std::size_t frames_;
    std::uint32_t noiseState_;
    std::vector<SynthVoice> voices_;      // in the order they mix
    std::vector<std::uint32_t> byStart_;  // indices into voices_, earliest first
    float scale_ = 0.0f;
};

}  // namespace engine
