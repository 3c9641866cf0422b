/*
 * Generates tones and noise bursts sample by sample and adds them onto a caller's float buffer.
 * ForTone and ForNoise turn times in seconds into a first frame, a number of frames left and
 * per-sample factors; Render then picks the loop for the voice's kind. Each loop copies the
 * running state into locals and writes it back at the end, which lets the next call continue
 * exactly there. A voice ends when its frames run out or its decay level drops below kFaded.
 */
#include "engine/audio/internal/SynthVoice.h"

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
    // Just after the edge the correction climbs from -1 to 0 within one step: with dt 0.1, t = 0
    // gives -1 and t = 0.05 gives -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Just before the edge it climbs from 0 towards 1: with dt 0.1, t = 0.95 gives 0.25.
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
        // The loop includes kSize, so one extra entry closes the period and At can read i + 1
        // without wrapping when i is 1023.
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
        // Starts at -1, reaches 1 at phase 0.5 and falls back to -1.
        return 1.0 - 4.0 * std::abs(phase - 0.5);
    } else if constexpr (W == Wave::Square) {
        const double v = phase < 0.5 ? 1.0 : -1.0;
        // Moves the phase by half a period, so the falling edge at 0.5 sits at 0, where PolyBlep
        // expects an edge. It falls, so its correction is subtracted.
        const double half = phase < 0.5 ? phase + 0.5 : phase - 0.5;
        return v + PolyBlep(phase, dt) - PolyBlep(half, dt);
    } else {
        // The ramp drops from 1 to -1 at the wrap. At phase 0 the correction lifts -1 to 0, the
        // middle of the jump.
        return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    }
}

// Phases stay in [0, 1); a step is always below one period.
double Wrap(double phase) {
    return phase >= 1.0 ? phase - 1.0 : phase;
}

std::size_t FrameAt(double seconds, std::size_t frames) {
    // Times before the start become frame 0 and times past the end become `frames`; fractions of a
    // frame are cut off.
    return std::min(frames, static_cast<std::size_t>(std::max(0.0, seconds) * kRate));
}

// xorshift32: tiny, fast and the same on every platform.
std::uint32_t Advance(std::uint32_t state) {
    // A state of 0 would stay 0 for good, while a nonzero state never becomes 0.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float NoiseValue(std::uint32_t state) {
    // Dividing by 2^31 maps the 32-bit state onto about -1..1, with 0x80000000 giving 0.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

}  // namespace

SynthVoice::Envelope SynthVoice::MakeEnvelope(double length, double attack, double decay, double release) {
    Envelope e;
    e.length = length;
    e.attack = attack;
    e.release = release;
    // The zero only avoids a division: without an attack, t < attack never holds, as t starts at
    // 0.
    e.perAttack = attack > 0.0 ? 1.0 / attack : 0.0;
    e.perRelease = release > 0.0 ? 1.0 / release : 0.0;
    // The decay as a factor per sample: over one second the product comes to exp(-decay), and a
    // decay of 0 gives 1, a steady level.
    e.fall = std::exp(-decay * kStep);
    return e;
}

SynthVoice SynthVoice::ForTone(const SynthBuffer::Tone& tone, std::size_t frames) {
    SynthVoice v;
    static constexpr Kind kinds[] = {Kind::Sine, Kind::Triangle, Kind::Square, Kind::Saw};
    // Indexed by the value of SynthBuffer::Wave, so the table must keep that enum's order.
    v.kind_ = kinds[static_cast<int>(tone.wave)];
    v.first_ = FrameAt(tone.start, frames);
    const std::size_t end = FrameAt(tone.start + tone.length, frames);
    // A tone that starts past the sound's end has both frames clamped to `frames` and gets nothing
    // to render.
    v.left_ = end > v.first_ ? end - v.first_ : 0;
    v.gain_ = tone.gain;
    v.envelope_ = MakeEnvelope(tone.length, tone.attack, tone.decay, tone.release);
    v.pitch_ = tone.frequency;
    // An end frequency of 0 makes the ratio 1 and the pitch steady. From 440 to 880 Hz in one
    // second, each sample multiplies the pitch by 2^(1/kRate).
    const double endFrequency = tone.endFrequency > 0.0 ? tone.endFrequency : tone.frequency;
    // Glides are exponential so a pitch sweep sounds even to the ear.
    v.glide_ = std::pow(endFrequency / tone.frequency, 1.0 / (std::max(tone.length, 1e-6) * kRate));
    v.vibratoStep_ = tone.vibratoRate * kStep;
    v.vibratoDepth_ = tone.vibratoDepth;
    return v;
}

SynthVoice SynthVoice::ForNoise(const SynthBuffer::Noise& noise, std::size_t frames,
                                std::uint32_t noiseState) {
    SynthVoice v;
    v.kind_ = Kind::Noise;
    v.first_ = FrameAt(noise.start, frames);
    const std::size_t end = FrameAt(noise.start + noise.length, frames);
    v.left_ = end > v.first_ ? end - v.first_ : 0;
    v.gain_ = noise.gain;
    v.envelope_ = MakeEnvelope(noise.length, noise.attack, noise.decay, noise.release);
    v.noiseState_ = noiseState;
    // With lowPass 0 the coefficient 1 makes low_ follow the noise exactly; with highPass 0 drift_
    // stays 0 and nothing is subtracted.
    v.lowA_ = noise.lowPass > 0.0 ? OnePole(noise.lowPass) : 1.0;
    v.highA_ = noise.highPass > 0.0 ? OnePole(noise.highPass) : 0.0;
    return v;
}

std::size_t SynthVoice::Render(float* out, std::size_t count) {
    count = std::min(count, left_);
    std::size_t added = 0;
    switch (kind_) {
        case Kind::Sine:
            added = RenderWave<SynthBuffer::Wave::Sine>(out, count);
            break;
        case Kind::Triangle:
            added = RenderWave<SynthBuffer::Wave::Triangle>(out, count);
            break;
        case Kind::Square:
            added = RenderWave<SynthBuffer::Wave::Square>(out, count);
            break;
        case Kind::Saw:
            added = RenderWave<SynthBuffer::Wave::Saw>(out, count);
            break;
        case Kind::Noise:
            added = RenderNoise(out, count);
            break;
    }
    // A voice that fades early adds fewer than `count` and keeps left_ above 0; Done then goes by
    // the level.
    left_ -= added;
    return added;
}

// The hot loop of every sound: one template per wave, and one with and one
// without vibrato, keep those choices out of the per-sample work; the state
// lives in locals while it runs.
template <SynthBuffer::Wave W, bool Vibrato>
std::size_t SynthVoice::RenderTone(float* out, std::size_t count) {
    const SineTable& sine = Sine();
    Envelope envelope = envelope_;
    const double gain = gain_, glide = glide_, vibratoStep = vibratoStep_, vibratoDepth = vibratoDepth_;
    double phase = phase_, pitch = pitch_, vibratoPhase = vibratoPhase_, t = t_;
    std::size_t i = 0;
    // Tests the decay level alone, not the full envelope, so the zero at the start of an attack
    // does not end the voice.
    for (; i < count && !(envelope.level < kFaded); ++i, pitch *= glide, t += kStep) {
        double f = pitch;
        if constexpr (Vibrato) {
            // Bends only this sample's frequency; `pitch` keeps the plain glide. A depth of 0.01
            // at 440 Hz swings between 435.6 and 444.4 Hz.
            f *= 1.0 + vibratoDepth * sine.At(vibratoPhase);
            vibratoPhase = Wrap(vibratoPhase + vibratoStep);
        }
        const double dt = f * kStep;
        // Next also moves the decay on, so it must run exactly once a sample.
        out[i] += static_cast<float>(gain * envelope.Next(t) * WaveValue<W>(phase, dt));
        phase = Wrap(phase + dt);
    }
    envelope_ = envelope;
    phase_ = phase;
    pitch_ = pitch;
    vibratoPhase_ = vibratoPhase;
    t_ = t;
    return i;
}

template <SynthBuffer::Wave W>
std::size_t SynthVoice::RenderWave(float* out, std::size_t count) {
    return vibratoDepth_ > 0.0 ? RenderTone<W, true>(out, count) : RenderTone<W, false>(out, count);
}

std::size_t SynthVoice::RenderNoise(float* out, std::size_t count) {
    Envelope envelope = envelope_;
    const double gain = gain_, lowA = lowA_, highA = highA_;
    double low = low_, drift = drift_, t = t_;
    std::uint32_t state = noiseState_;
    std::size_t i = 0;
    for (; i < count && !(envelope.level < kFaded); ++i, t += kStep) {
        state = Advance(state);
        low += lowA * (NoiseValue(state) - low);
        // drift follows the slow part of the signal, and subtracting it below leaves the part
        // above the high-pass cutoff.
        drift += highA * (low - drift);
        out[i] += static_cast<float>(gain * envelope.Next(t) * (low - drift));
    }
    envelope_ = envelope;
    low_ = low;
    drift_ = drift;
    t_ = t;
    noiseState_ = state;
    return i;
}

// Repeats RenderNoise's stopping rule without making samples: one Advance for each sample, with
// the level falling by the same products. If the two loops differ, the next burst starts from
// another state and its samples change.
std::uint32_t SynthVoice::NoiseStateAfter() const {
    std::uint32_t state = noiseState_;
    double level = envelope_.level;
    for (std::size_t i = 0; i < left_ && !(level < kFaded); ++i) {
        level *= envelope_.fall;
        state = Advance(state);
    }
    return state;
}

double SynthVoice::OnePole(double cutoffHz) {
    // The share of the remaining gap closed each sample: about 0.133 for 1000 Hz at 44.1 kHz, and
    // nearer 1 for higher cutoffs.
    return 1.0 - std::exp(-kTwoPi * cutoffHz / kRate);
}

float SynthVoice::ScaleFor(float loudest, float peak) {
    // A silent mix gets scale 0, which avoids dividing by zero. A loudest sample of 2.0 with peak
    // 0.5 gives 8191.75.
    return loudest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) * 32767.0f / loudest : 0.0f;
}

}  // namespace engine
