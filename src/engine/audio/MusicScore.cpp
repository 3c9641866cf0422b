#include "engine/audio/MusicScore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "engine/audio/AudioClip.h"
#include "engine/audio/internal/ScorePlayer.h"
#include "engine/audio/internal/SynthVoice.h"

namespace engine {
namespace {

// A function of its own keeps the running maximum in a register: inlined
// into the loop around the mixing, it went through memory at every sample.
float Loudest(const float* samples, std::size_t count) {
    float loudest = 0.0f;
    for (std::size_t i = 0; i < count; ++i) loudest = std::max(loudest, std::abs(samples[i]));
    return loudest;
}

}  // namespace

MusicScore::MusicScore(std::size_t frames, std::uint32_t noiseSeed)
    : frames_(frames), noiseState_(noiseSeed == 0 ? 1u : noiseSeed) {}

MusicScore::~MusicScore() = default;

double MusicScore::LengthSeconds() const {
    return static_cast<double>(frames_) / AudioClip::kSampleRate;
}

std::size_t MusicScore::VoiceCount() const {
    return voices_.size();
}

void MusicScore::AddTone(const SynthBuffer::Tone& tone) {
    SynthVoice voice = SynthVoice::ForTone(tone, frames_);
    if (!voice.Done())
        voices_.push_back(voice);
}

// Bursts take their noise one after another in the order they were added,
// as in a buffer; each starts where the one before it would leave the
// generator, so bursts that overlap in time still sound as they would there.
void MusicScore::AddNoise(const SynthBuffer::Noise& noise) {
    SynthVoice voice = SynthVoice::ForNoise(noise, frames_, noiseState_);
    noiseState_ = voice.NoiseStateAfter();
    if (!voice.Done())
        voices_.push_back(voice);
}

void MusicScore::Finish(float peak) {
    byStart_.resize(voices_.size());
    std::iota(byStart_.begin(), byStart_.end(), 0u);
    std::stable_sort(byStart_.begin(), byStart_.end(), [this](std::uint32_t a, std::uint32_t b) {
        return voices_[a].FirstFrame() < voices_[b].FirstFrame();
    });
    ScorePlayer player(*this);
    std::array<float, ScorePlayer::kBlock> block{};
    float loudest = 0.0f;
    while (std::size_t n = player.Mix(block.data(), block.size()))
        loudest = std::max(loudest, Loudest(block.data(), n));
    scale_ = SynthVoice::ScaleFor(loudest, peak);
}

}  // namespace engine
