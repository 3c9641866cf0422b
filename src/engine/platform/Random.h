#pragma once

#include <cstdint>

namespace engine {

// A seedable uniform source. The same seed gives the same sequence on every
// machine and compiler (the generator and the range mapping are our own, not
// the standard library's implementation-defined distributions).
class Random {
public:
    Random();  // seeded from the system's entropy
    explicit Random(std::uint64_t seed) : state_(seed) {}
    void Seed(std::uint64_t seed) { state_ = seed; }

    // Uniform in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform in [min, max], both ends included (either order).
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float Value();

private:
    std::uint64_t Next();

    std::uint64_t state_;
};

}  // namespace engine
