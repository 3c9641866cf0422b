#pragma once

#include <memory>

#include "engine/tween/TimedSlot.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenId.h"

namespace engine {

// One tween's state inside the TweenSystem (its handle is a Tween).
struct TweenSlot : TimedSlot {
    std::unique_ptr<TweenDriver> driver;  // null: a tween that only keeps time
    float durationOrSpeed = 0.0f;         // as given: seconds, or units per second when speed-based
    double duration = 0.0;                // one loop in seconds; speed-based: known once started
    bool completeFired = false;           // inside a sequence: OnComplete ran for this pass
    TweenId sequence;                     // the sequence that plays it, or none
};

}  // namespace engine
