#include "engine/audio/SynthBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Smooths the jump of a square or saw edge so high notes do not alias.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double WaveValue(SynthBuffer::Wave wave, double phase, double dt) {
    switch (wave) {
        case SynthBuffer::Wave::Sine: return std::sin(kTwoPi * phase);
        case SynthBuffer::Wave::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
        case SynthBuffer::Wave::Square: {
            double v = phase < 0.5 ? 1.0 : -1.0;
            return v + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
        }
        case SynthBuffer::Wave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    }
    return 0.0;
}

double Envelope(double t, double length, double attack, double decay, double release) {
    double env = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    if (decay > 0.0) env *= std::exp(-decay * t);
    double left = length - t;
    if (release > 0.0 && left < release) env *= std::max(0.0, left / release);
    return env;
}

double OnePoleCoefficient(double cutoffHz) { return 1.0 - std::exp(-kTwoPi * cutoffHz / kRate); }

}  // namespace

SynthBuffer::SynthBuffer(double seconds, std::uint32_t noiseSeed)
    : samples_(static_cast<std::size_t>(std::max(0.0, seconds) * kRate + 0.5), 0.0f),
      noiseState_(noiseSeed == 0 ? 1u : noiseSeed) {}

double SynthBuffer::Seconds() const { return static_cast<double>(samples_.size()) / kRate; }

std::size_t SynthBuffer::FirstFrame(double start) const {
    return std::min(samples_.size(), static_cast<std::size_t>(std::max(0.0, start) * kRate));
}

std::size_t SynthBuffer::EndFrame(double start, double length) const {
    return std::min(samples_.size(), static_cast<std::size_t>(std::max(0.0, start + length) * kRate));
}

void SynthBuffer::AddTone(const Tone& tone) {
    const std::size_t first = FirstFrame(tone.start);
    const std::size_t end = EndFrame(tone.start, tone.length);
    const double endFrequency = tone.endFrequency > 0.0 ? tone.endFrequency : tone.frequency;
    // Glides are exponential so a pitch sweep sounds even to the ear.
    const double glide = std::pow(endFrequency / tone.frequency, 1.0 / (std::max(tone.length, 1e-6) * kRate));
    double phase = 0.0;
    double pitch = tone.frequency;
    for (std::size_t i = first; i < end; ++i, pitch *= glide) {
        const double t = static_cast<double>(i - first) / kRate;
        double f = pitch;
        if (tone.vibratoDepth > 0.0) f *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t);
        const double dt = f / kRate;
        const double env = Envelope(t, tone.length, tone.attack, tone.decay, tone.release);
        samples_[i] += static_cast<float>(tone.gain * env * WaveValue(tone.wave, phase, dt));
        phase += dt;
        phase -= std::floor(phase);
    }
}

float SynthBuffer::NextNoise() {
    // xorshift32: tiny, fast and the same on every platform.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

void SynthBuffer::AddNoise(const Noise& noise) {
    const std::size_t first = FirstFrame(noise.start);
    const std::size_t end = EndFrame(noise.start, noise.length);
    const double lowA = noise.lowPass > 0.0 ? OnePoleCoefficient(noise.lowPass) : 1.0;
    const double highA = noise.highPass > 0.0 ? OnePoleCoefficient(noise.highPass) : 0.0;
    double low = 0.0;
    double drift = 0.0;
    for (std::size_t i = first; i < end; ++i) {
        const double t = static_cast<double>(i - first) / kRate;
        low += lowA * (NextNoise() - low);
        drift += highA * (low - drift);
        const double env = Envelope(t, noise.length, noise.attack, noise.decay, noise.release);
        samples_[i] += static_cast<float>(noise.gain * env * (low - drift));
    }
}

void SynthBuffer::LowPass(double cutoffHz) {
    const double a = OnePoleCoefficient(cutoffHz);
    double y = 0.0;
    for (float& s : samples_) {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

std::vector<std::int16_t> SynthBuffer::ToPcm(float peak) const {
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    const float scale = loudest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) * 32767.0f / loudest : 0.0f;
    std::vector<std::int16_t> pcm(samples_.size());
    std::transform(samples_.begin(), samples_.end(), pcm.begin(),
                   [scale](float s) { return static_cast<std::int16_t>(std::lround(s * scale)); });
    return pcm;
}

}  // namespace engine
