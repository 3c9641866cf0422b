#pragma once

#include <cstdint>
#include <memory>

#include "engine/tween/SlotPool.h"
#include "engine/tween/TweenCallbacks.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

// One tween's state inside the TweenSystem (its handle is a Tween).
struct TweenSlot {
    std::uint32_t generation = 1;
    SlotState state = SlotState::Free;
    TweenSettings settings;
    TweenCallbacks callbacks;
    std::unique_ptr<TweenDriver> driver;  // null: a tween that only keeps time
    float durationOrSpeed = 0.0f;         // as given: seconds, or units per second when speed-based
    double duration = 0.0;                // one loop in seconds; speed-based: known once started
    double elapsed = 0.0;                 // seconds since it was created, delay included
    bool started = false;                 // the start value has been read
    bool playing = true;                  // false while paused
    bool completing = false;              // OnComplete is due or running
    bool completeFired = false;           // inside a sequence: OnComplete ran for this pass
    TweenId sequence;                     // the sequence that plays it, or none
};

}  // namespace engine
