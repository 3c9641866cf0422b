#pragma once

#include <cstdint>

#include "engine/tween/SlotPool.h"
#include "engine/tween/TweenCallbacks.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

// What a tween's slot and a sequence's slot both keep: how it plays, what it
// calls, its clock and where it is in its life. The TweenSystem's frame, kill
// and handle code works on this part alike for both.
struct TimedSlot {
    std::uint32_t generation = 1;
    SlotState state = SlotState::Free;
    TweenSettings settings;
    TweenCallbacks callbacks;
    double elapsed = 0.0;     // seconds since it was created, delay included
    bool started = false;     // begun: a tween has read its start value, a sequence takes no more items
    bool playing = true;      // false while paused
    bool completing = false;  // OnComplete is due or running
};

}  // namespace engine
