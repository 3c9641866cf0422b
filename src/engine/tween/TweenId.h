#pragma once

#include <cstdint>

namespace engine {

// Names one tween or sequence of a TweenSystem: a slot and the generation of
// that slot. Slots are reused, generations never, so a handle kept after its
// tween ended is recognised as stale instead of reaching the slot's next tween.
struct TweenId {
    static constexpr std::uint32_t kNone = 0xffffffffu;

    std::uint32_t index = kNone;
    std::uint32_t generation = 0;

    constexpr bool IsNone() const { return index == kNone; }
    constexpr bool operator==(const TweenId&) const = default;
};

}  // namespace engine
