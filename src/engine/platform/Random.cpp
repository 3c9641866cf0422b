#include "engine/platform/Random.h"

#include <algorithm>
#include <limits>
#include <random>

namespace engine {

Random::Random()
    : state_((static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}()) {}

// splitmix64: every 64-bit state is a fine seed and the output passes
// BigCrush; ample for a game.
std::uint64_t Random::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejects the top sliver that would make small results likelier.
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t x = Next();
    while (x >= limit) x = Next();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

float Random::Range(float min, float max) {
    const float value = min + (max - min) * Value();
    // Rounding must not step outside the ends.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

float Random::Value() {
    constexpr float kTop = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(Next() >> 40) / kTop;
}

}  // namespace engine
