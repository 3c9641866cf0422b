#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A mono mixing buffer for synthesized sounds: tones and noise bursts are
// added into it at given times, then it is turned into 16-bit PCM. Everything
// is computed from the arguments alone (noise from a seeded generator), so the
// same calls always give the same samples.
class SynthBuffer {
public:
    enum class Wave { Sine, Triangle, Square, Saw };

    // One note. Times are seconds; the envelope is a linear attack, an
    // exponential decay and a short release so no tone ever clicks.
    struct Tone {
        double start = 0.0;
        double length = 0.1;        // release included
        double frequency = 440.0;   // Hz at the start
        double endFrequency = 0.0;  // Hz at the end; 0 keeps the pitch steady
        Wave wave = Wave::Sine;
        float gain = 0.5f;
        double attack = 0.005;
        double decay = 0.0;  // per second; 0 sustains
        double release = 0.02;
        double vibratoRate = 0.0;   // Hz
        double vibratoDepth = 0.0;  // fraction of the frequency
    };

    // A burst of white noise, optionally coloured by one-pole filters.
    struct Noise {
        double start = 0.0;
        double length = 0.05;
        float gain = 0.3f;
        double attack = 0.001;
        double decay = 0.0;
        double release = 0.01;
        double lowPass = 0.0;   // Hz; 0 leaves it open
        double highPass = 0.0;  // Hz; 0 leaves it open
    };

    explicit SynthBuffer(double seconds, std::uint32_t noiseSeed = 0x1234567u);

    void AddTone(const Tone& tone);
    void AddNoise(const Noise& noise);
    // Softens the whole buffer (one-pole low-pass).
    void LowPass(double cutoffHz);

    double Seconds() const;
    // Scaled so that the loudest sample reaches `peak` (0..1) of full scale.
    std::vector<std::int16_t> ToPcm(float peak) const;

private:
    std::vector<float> samples_;
    std::uint32_t noiseState_;
};

}  // namespace engine
