#include "engine/tween/Tween.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

TweenSlot* Tween::Live() const {
    return system_ ? system_->FindTween(id_) : nullptr;
}

TweenSlot* Tween::Edit(const char* where) const {
    return system_ ? system_->EditTween(id_, where) : nullptr;
}

Tween Tween::SetEase(EaseType ease) const {
    if (TweenSlot* slot = Edit("Tween.SetEase")) {
        slot->settings.ease = ease;
    }
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (TweenSlot* slot = Edit("Tween.SetLoops")) {
        slot->settings.SetLoops(count, type, "Tween.SetLoops");
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    TweenSlot* slot = Edit("Tween.SetDelay");
    if (slot && slot->started) {
        Log::Warning("Tween.SetDelay: the tween has already started; delay unchanged");
    } else if (slot) {
        slot->settings.SetDelay(seconds, "Tween.SetDelay");
    }
    return *this;
}

Tween Tween::SetSpeedBased(bool speedBased) const {
    TweenSlot* slot = Edit("Tween.SetSpeedBased");
    if (!slot) {
        return *this;
    }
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

Tween Tween::SetUpdateRealtime(bool realtime) const {
    if (TweenSlot* slot = Edit("Tween.SetUpdateRealtime")) {
        slot->settings.realtime = realtime;
    }
    return *this;
}

Tween Tween::SetLink(const GameObject& target) const {
    if (TweenSlot* slot = Edit("Tween.SetLink")) {
        slot->settings.SetLink(target.LifeTokenOf());
    }
    return *this;
}

Tween Tween::SetLink(const Component& target) const {
    if (TweenSlot* slot = Edit("Tween.SetLink")) {
        slot->settings.SetLink(target.LifeTokenOf());
    }
    return *this;
}

Tween Tween::SetId(std::string id) const {
    if (TweenSlot* slot = Edit("Tween.SetId")) {
        slot->settings.id = std::move(id);
    }
    return *this;
}

Tween Tween::SetTarget(const void* target) const {
    if (TweenSlot* slot = Edit("Tween.SetTarget")) {
        slot->settings.target = target;
    }
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (TweenSlot* slot = Edit("Tween.OnUpdate")) {
        slot->callbacks.onUpdate = std::move(callback);
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (TweenSlot* slot = Edit("Tween.OnComplete")) {
        slot->callbacks.onComplete = std::move(callback);
    }
    return *this;
}

Tween Tween::OnKill(std::function<void()> callback) const {
    if (TweenSlot* slot = Edit("Tween.OnKill")) {
        slot->callbacks.onKill = std::move(callback);
    }
    return *this;
}

// Killing, pausing or playing an ended tween is routine and stays silent.
void Tween::Kill(bool complete) const {
    if (Live() && Edit("Tween.Kill")) {
        system_->KillTween(id_, complete);
    }
}

void Tween::Pause() const {
    if (TweenSlot* slot = Live() ? Edit("Tween.Pause") : nullptr) {
        slot->playing = false;
    }
}

void Tween::Play() const {
    if (TweenSlot* slot = Live() ? Edit("Tween.Play") : nullptr) {
        slot->playing = true;
    }
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenSlot* slot = Live();
    return slot && slot->playing;
}

float Tween::Elapsed() const {
    const TweenSlot* slot = Live();
    return slot ? static_cast<float>(std::max(0.0, slot->elapsed - slot->settings.delay)) : 0.0f;
}

float Tween::Duration() const {
    const TweenSlot* slot = Live();
    if (!slot || (slot->settings.speedBased && !slot->started)) {
        return 0.0f;
    }
    return static_cast<float>(slot->duration);
}

}  // namespace engine
