#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/audio/SynthBuffer.h"

namespace engine {

// One tone or noise burst, rendered in as many pieces as the caller likes:
// every piece continues where the last one stopped, so a note rendered in
// blocks gives the very samples it gives in one go. Music is played this
// way as it is heard, and effects are made this way whole.
class SynthVoice {
public:
    // The voice of `tone` in a sound `frames` long: it starts at the tone's
    // frame and is cut at the sound's end.
    static SynthVoice ForTone(const SynthBuffer::Tone& tone, std::size_t frames);
    // The same for a noise burst drawing from the generator state `noiseState`.
    static SynthVoice ForNoise(const SynthBuffer::Noise& noise, std::size_t frames, std::uint32_t noiseState);

    std::size_t FirstFrame() const { return first_; }
    // Nothing left to add: its end is reached or it has faded out.
    bool Done() const { return left_ == 0 || envelope_.level < kFaded; }

    // Adds its next samples, at most `count`, onto `out`; how many it added.
    std::size_t Render(float* out, std::size_t count);

    // The noise generator's state once this voice has been rendered to its
    // end, without rendering it: the next burst starts from there.
    std::uint32_t NoiseStateAfter() const;
    std::uint32_t NoiseState() const { return noiseState_; }

    // The coefficient of a one-pole filter turning over at `cutoffHz`.
    static double OnePole(double cutoffHz);
    // A float mix sample as 16-bit PCM under `scale`, rounded half away
    // from zero; inline, as it runs once a sample.
    static std::int16_t ToPcm(float sample, float scale) {
        const float v = sample * scale;
        return static_cast<std::int16_t>(v < 0.0f ? v - 0.5f : v + 0.5f);
    }
    // The scale that brings `loudest` to `peak` (0..1) of full scale.
    static float ScaleFor(float loudest, float peak);

private:
    // Below −100 dB nothing of a voice survives the 16-bit output.
    static constexpr double kFaded = 1e-5;

    // Linear attack, exponential decay (kept as a running product) and a
    // linear release into the end of the note.
    struct Envelope {
        double length = 0.0, attack = 0.0, release = 0.0, perAttack = 0.0, perRelease = 0.0, fall = 1.0;
        double level = 1.0;
        // Inlined into the sample loops, where it runs once a sample.
        double Next(double t) {
            double env = level;
            level *= fall;
            if (t < attack)
                env *= t * perAttack;
            const double left = length - t;
            if (left < release)
                env *= std::max(0.0, left * perRelease);
            return env;
        }
    };

    enum class Kind { Sine, Triangle, Square, Saw, Noise };

    template <SynthBuffer::Wave W>
    std::size_t RenderWave(float* out, std::size_t count);
    template <SynthBuffer::Wave W, bool Vibrato>
    std::size_t RenderTone(float* out, std::size_t count);
    std::size_t RenderNoise(float* out, std::size_t count);
    static Envelope MakeEnvelope(double length, double attack, double decay, double release);

    Kind kind_ = Kind::Sine;
    std::size_t first_ = 0;
    std::size_t left_ = 0;
    float gain_ = 0.0f;
    Envelope envelope_;
    double t_ = 0.0;
    // Tones.
    double phase_ = 0.0;
    double pitch_ = 0.0;
    double glide_ = 1.0;
    double vibratoPhase_ = 0.0;
    double vibratoStep_ = 0.0;
    double vibratoDepth_ = 0.0;
    // Noise.
    std::uint32_t noiseState_ = 1;
    double lowA_ = 1.0;
    double highA_ = 0.0;
    double low_ = 0.0;
    double drift_ = 0.0;
};

}  // namespace engine
