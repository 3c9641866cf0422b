/*
 * Mixes tones and noise bursts into an array of float samples whose length is fixed at
 * construction, then converts it to 16-bit. Calls take effect in order: LowPass filters only what
 * has been added before it.
 */
#include "engine/audio/SynthBuffer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/internal/SynthVoice.h"

namespace engine {

SynthBuffer::SynthBuffer(double seconds, std::uint32_t noiseSeed)
    : samples_(static_cast<std::size_t>(std::max(0.0, seconds) * AudioClip::kSampleRate + 0.5), 0.0f),
      noiseState_(noiseSeed == 0 ? 1u : noiseSeed) {}

double SynthBuffer::Seconds() const {
    return static_cast<double>(samples_.size()) / AudioClip::kSampleRate;
}

void SynthBuffer::AddTone(const Tone& tone) {
    SynthVoice voice = SynthVoice::ForTone(tone, samples_.size());
    voice.Render(samples_.data() + voice.FirstFrame(), samples_.size() - voice.FirstFrame());
}

void SynthBuffer::AddNoise(const Noise& noise) {
    SynthVoice voice = SynthVoice::ForNoise(noise, samples_.size(), noiseState_);
    voice.Render(samples_.data() + voice.FirstFrame(), samples_.size() - voice.FirstFrame());
    // Read after rendering, so that the next burst goes on in the noise instead of repeating it.
    noiseState_ = voice.NoiseState();
}

void SynthBuffer::LowPass(double cutoffHz) {
    const double a = SynthVoice::OnePole(cutoffHz);
    double y = 0.0;
    for (float& s : samples_) {
        // Moves y part of the way to each sample: with a at 0.5, the samples 1, 1 become 0.5,
        // 0.75.
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

std::vector<std::int16_t> SynthBuffer::ToPcm(float peak) const {
    float loudest = 0.0f;
    // The loudest sample must be known before any is scaled.
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    const float scale = SynthVoice::ScaleFor(loudest, peak);
    std::vector<std::int16_t> pcm(samples_.size());
    std::transform(samples_.begin(), samples_.end(), pcm.begin(),
                   [scale](float s) { return SynthVoice::ToPcm(s, scale); });
    return pcm;
}

}  // namespace engine
