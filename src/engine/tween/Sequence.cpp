/*
 * Builds a timeline by placing tweens, gaps and callbacks at offsets in seconds. The handle
 * reaches its slot through system_ and id_ on each call, and the building calls return a copy of
 * the handle for chaining. Tweens are handed to Adopt with a start time, while intervals and
 * callbacks edit the slot that BuildSequence returns. With no system, building calls change
 * nothing.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

bool ValidTime(float seconds, const char* where, const char* what) {
    // The finite test is needed for positive infinity, which would pass the comparison; zero is
    // accepted.
    if (std::isfinite(seconds) && seconds >= 0.0f) {
        return true;
    }
    Log::Error(std::string(where) + ": " + what + " " + std::to_string(seconds) +
               " s is not a finite time of 0 or more; nothing added");
    return false;
}

}  // namespace

// ---------------------------------------------------------------- building

Sequence Sequence::Append(Tween tween) const {
    if (system_) {
        const SequenceSlot* slot = Live();
        system_->Adopt(id_, slot ? slot->duration : 0.0, tween, "Sequence.Append");
    }
    return *this;
}

Sequence Sequence::Join(Tween tween) const {
    if (system_) {
        const SequenceSlot* slot = Live();
        // Starts at lastStart rather than at the end. AppendInterval and InsertCallback leave
        // lastStart alone, so a Join after either still uses the start recorded before it.
        system_->Adopt(id_, slot ? slot->lastStart : 0.0, tween, "Sequence.Join");
    }
    return *this;
}

Sequence Sequence::Insert(float at, Tween tween) const {
    if (system_ && ValidTime(at, "Sequence.Insert", "time")) {
        system_->Adopt(id_, at, tween, "Sequence.Insert");
    }
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    SequenceSlot* slot = system_ ? system_->BuildSequence(id_, "Sequence.AppendInterval") : nullptr;
    if (slot && ValidTime(seconds, "Sequence.AppendInterval", "interval")) {
        // An interval adds no item, only length: with a duration of 1.0, adding 0.5 makes the next
        // appended tween start at 1.5.
        slot->duration += seconds;
    }
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    const SequenceSlot* slot = Live();
    // A missing slot gives time 0, and InsertCallback then does its own BuildSequence check before
    // adding anything.
    return InsertCallback(slot ? static_cast<float>(slot->duration) : 0.0f, std::move(callback));
}

Sequence Sequence::InsertCallback(float at, std::function<void()> callback) const {
    SequenceSlot* slot = system_ ? system_->BuildSequence(id_, "Sequence.InsertCallback") : nullptr;
    if (slot && ValidTime(at, "Sequence.InsertCallback", "time")) {
        SequenceSlot::Item item;
        item.start = at;
        item.callback = std::move(callback);
        slot->items.push_back(std::move(item));
        // The timeline only grows: with a duration of 2.0, a callback at 0.5 leaves it at 2.0,
        // while one at 3.0 extends it to 3.0. This also keeps an appended callback from shortening
        // it when the float conversion rounds down.
        slot->duration = std::max(slot->duration, static_cast<double>(at));
    }
    return *this;
}

// ---------------------------------------------------------------- settings

Sequence Sequence::SetDelay(float seconds) const {
    if (SequenceSlot* slot = system_ ? system_->BuildSequence(id_, "Sequence.SetDelay") : nullptr) {
        // The delay goes to the settings, not into slot->duration, so Duration() does not include
        // it.
        slot->settings.SetDelay(seconds, "Sequence.SetDelay");
    }
    return *this;
}

float Sequence::Duration() const {
    const SequenceSlot* slot = Live();
    return slot ? static_cast<float>(slot->duration) : 0.0f;
}

}  // namespace engine
