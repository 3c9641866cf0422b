/*
 * Holds the setters that only a tween has. Each goes through Edit, which returns null for a stale
 * handle or a tween inside a sequence, and returns the handle for chaining.
 */
#include "engine/tween/Tween.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Tween Tween::SetEase(EaseType ease) const {
    if (TweenSlot* slot = Edit("SetEase")) {
        slot->settings.ease = ease;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    TweenSlot* slot = Edit("SetDelay");
    // RenderTween subtracts the delay from elapsed every frame, so a change after the start would
    // make the tween jump.
    if (slot && slot->started) {
        Log::Warning("Tween.SetDelay: the tween has already started; delay unchanged");
    } else if (slot) {
        slot->settings.SetDelay(seconds, "Tween.SetDelay");
    }
    return *this;
}

Tween Tween::SetSpeedBased(bool speedBased) const {
    TweenSlot* slot = Edit("SetSpeedBased");
    if (!slot) {
        return *this;
    }
    // Once started, duration holds real seconds; the assignment below would overwrite them with
    // the raw number.
    if (slot->started) {
        Log::Warning("Tween.SetSpeedBased: the tween has already started; unchanged");
    } else if (speedBased && slot->durationOrSpeed <= 0.0f) {
        Log::Error("Tween.SetSpeedBased: a speed of " + std::to_string(slot->durationOrSpeed) +
                   " units per second is not above 0; the tween stays time-based");
    } else {
        slot->settings.speedBased = speedBased;
        slot->duration = slot->durationOrSpeed;
    }
    return *this;
}

Tween Tween::SetTarget(const void* target) const {
    if (TweenSlot* slot = Edit("SetTarget")) {
        slot->settings.target = target;
    }
    return *this;
}

float Tween::Duration() const {
    const TweenSlot* slot = Live();
    // Before the start, duration still holds the speed, not seconds.
    if (!slot || (slot->settings.speedBased && !slot->started)) {
        return 0.0f;
    }
    return static_cast<float>(slot->duration);
}

}  // namespace engine
