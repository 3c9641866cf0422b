#pragma once

#include <string_view>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenId.h"

namespace engine {

class TweenSystem;
struct TweenSlot;

// A handle to one tween of a TweenSystem (TweenHandle says what every handle
// does once stale). A tween is built in one expression:
//   tweens.PathTo(t, points, 2.0f).SetEase(EaseType::Linear).OnComplete([&] { Arrive(); });
// Settings take effect from the tween's first frame; the delay and the speed
// cannot change once the tween has started.
class Tween : public TweenHandle<Tween, TweenSlot> {
public:
    Tween() = default;

    Tween SetEase(EaseType ease) const;
    // Seconds before the first loop starts; the start value is read after it.
    Tween SetDelay(float seconds) const;
    // The duration given at creation becomes a speed in units per second
    // (world units for positions and paths, degrees for rotations).
    Tween SetSpeedBased(bool speedBased = true) const;
    // What the tween animates, for TweenSystem::KillTarget (an audio source,
    // an image). Transform tweens are given their transform.
    Tween SetTarget(const void* target) const;

    // Seconds of one loop; for a speed-based tween 0 until it has started.
    float Duration() const;

private:
    friend class TweenSystem;
    friend class TweenHandle<Tween, TweenSlot>;

    static constexpr std::string_view kKind = "Tween";

    Tween(TweenSystem* system, TweenId id) : TweenHandle(system, id) {}
};

extern template class TweenHandle<Tween, TweenSlot>;

}  // namespace engine
