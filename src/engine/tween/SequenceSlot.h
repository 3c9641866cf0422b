#pragma once

#include <functional>
#include <vector>

#include "engine/tween/TimedSlot.h"
#include "engine/tween/TweenId.h"

namespace engine {

// One sequence's state inside the TweenSystem (its handle is a Sequence);
// its settings' ease and speed are not used.
struct SequenceSlot : TimedSlot {
    // One entry: a tween it plays, or a callback it calls, at a time on the
    // sequence's own timeline (seconds from its start).
    struct Item {
        double start = 0.0;
        double span = 0.0;  // a tween's delay plus all its loops; 0 for a callback
        TweenId tween;      // none for a callback
        std::function<void()> callback;
        double last = -1.0;  // the tween's local time when last rendered; -1: never
    };

    std::vector<Item> items;  // in the order they were added
    double duration = 0.0;    // one loop: the end of the last item
    double lastStart = 0.0;   // where the last added tween began, for Join
    double position = -1.0;   // time on the timeline last rendered; -1: before the start
    int loop = 0;             // the loop being played
};

}  // namespace engine
