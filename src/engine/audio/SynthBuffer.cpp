#include "engine/audio/SynthBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kStep = 1.0 / kRate;  // multiplying beats dividing in the sample loops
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

// One period of a sine, looked up with linear interpolation: far cheaper than
// std::sin per sample and cleaner than 16-bit output can show.
class SineTable {
public:
    static constexpr int kSize = 1024;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) values_[i] = std::sin(kTwoPi * i / kSize);
    }
    double At(double phase) const {  // phase in [0, 1)
        const double x = phase * kSize;
        const int i = static_cast<int>(x);
        return values_[i] + (x - i) * (values_[i + 1] - values_[i]);
    }

private:
    double values_[kSize + 1];
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

template <SynthBuffer::Wave W>
double WaveValue(double phase, double dt) {
    using Wave = SynthBuffer::Wave;
    if constexpr (W == Wave::Sine) {
        return Sine().At(phase);
    } else if constexpr (W == Wave::Triangle) {
        return 1.0 - 4.0 * std::abs(phase - 0.5);
    } else if constexpr (W == Wave::Square) {
        const double v = phase < 0.5 ? 1.0 : -1.0;
        const double half = phase < 0.5 ? phase + 0.5 : phase - 0.5;
        return v + PolyBlep(phase, dt) - PolyBlep(half, dt);
    } else {
        return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    }
}

// Phases stay in [0, 1); a step is always below one period.
double Wrap(double phase) {
    return phase >= 1.0 ? phase - 1.0 : phase;
}

// Linear attack, exponential decay (kept as a running product) and a linear
// release into the end of the note.
class Envelope {
public:
    Envelope(double length, double attack, double decay, double release)
        : length_(length),
          attack_(attack),
          release_(release),
          perAttack_(attack > 0.0 ? 1.0 / attack : 0.0),
          perRelease_(release > 0.0 ? 1.0 / release : 0.0),
          fall_(std::exp(-decay * kStep)) {}

    double Next(double t) {
        double env = level_;
        level_ *= fall_;
        if (t < attack_)
            env *= t * perAttack_;
        const double left = length_ - t;
        if (left < release_)
            env *= std::max(0.0, left * perRelease_);
        return env;
    }
    // Below −100 dB nothing of the note survives the 16-bit output.
    bool Faded() const { return level_ < 1e-5; }

private:
    double length_, attack_, release_, perAttack_, perRelease_, fall_;
    double level_ = 1.0;
};

// The hot loop of every clip: one template per wave keeps the wave choice
// out of the per-sample work.
template <SynthBuffer::Wave W>
void RenderTone(float* out, std::size_t count, const SynthBuffer::Tone& tone, double glide) {
    Envelope envelope(tone.length, tone.attack, tone.decay, tone.release);
    const SineTable& sine = Sine();
    const double vibratoStep = tone.vibratoRate * kStep;
    double phase = 0.0;
    double pitch = tone.frequency;
    double vibratoPhase = 0.0;
    double t = 0.0;
    for (std::size_t i = 0; i < count && !envelope.Faded(); ++i, pitch *= glide, t += kStep) {
        double f = pitch;
        if (tone.vibratoDepth > 0.0) {
            f *= 1.0 + tone.vibratoDepth * sine.At(vibratoPhase);
            vibratoPhase = Wrap(vibratoPhase + vibratoStep);
        }
        const double dt = f * kStep;
        out[i] += static_cast<float>(tone.gain * envelope.Next(t) * WaveValue<W>(phase, dt));
        phase = Wrap(phase + dt);
    }
}

double OnePoleCoefficient(double cutoffHz) {
    return 1.0 - std::exp(-kTwoPi * cutoffHz / kRate);
}

}  // namespace

SynthBuffer::SynthBuffer(double seconds, std::uint32_t noiseSeed)
    : samples_(static_cast<std::size_t>(std::max(0.0, seconds) * kRate + 0.5), 0.0f),
      noiseState_(noiseSeed == 0 ? 1u : noiseSeed) {}

double SynthBuffer::Seconds() const {
    return static_cast<double>(samples_.size()) / kRate;
}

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
    if (end <= first)
        return;
    float* out = samples_.data() + first;
    const std::size_t count = end - first;
    switch (tone.wave) {
        case Wave::Sine:
            RenderTone<Wave::Sine>(out, count, tone, glide);
            break;
        case Wave::Triangle:
            RenderTone<Wave::Triangle>(out, count, tone, glide);
            break;
        case Wave::Square:
            RenderTone<Wave::Square>(out, count, tone, glide);
            break;
        case Wave::Saw:
            RenderTone<Wave::Saw>(out, count, tone, glide);
            break;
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
    Envelope envelope(noise.length, noise.attack, noise.decay, noise.release);
    double t = 0.0;
    for (std::size_t i = first; i < end && !envelope.Faded(); ++i, t += kStep) {
        low += lowA * (NextNoise() - low);
        drift += highA * (low - drift);
        samples_[i] += static_cast<float>(noise.gain * envelope.Next(t) * (low - drift));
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
    std::transform(samples_.begin(), samples_.end(), pcm.begin(), [scale](float s) {
        const float v = s * scale;
        return static_cast<std::int16_t>(v < 0.0f ? v - 0.5f : v + 0.5f);
    });
    return pcm;
}

}  // namespace engine
