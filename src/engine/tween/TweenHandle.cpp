/*
 * Implements what tween and sequence handles share, as thin wrappers that turn an id into a slot
 * on every call. Queries go through Live, which is silent when the slot has ended, and setters go
 * through Edit, which logs why a change is refused. Nothing is cached in the handle, so copies of
 * it all see the same state.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// Find returns the common TimedSlot base. The cast down is right only while EntryOf marks the id
// as the kind that matches Slot.
template <typename Handle, typename Slot>
Slot* TweenHandle<Handle, Slot>::Live() const {
    return system_ ? static_cast<Slot*>(system_->Find(TweenSystem::EntryOf<Slot>(id_))) : nullptr;
}

template <typename Handle, typename Slot>
Slot* TweenHandle<Handle, Slot>::Edit(std::string_view method) const {
    return system_ ? static_cast<Slot*>(system_->Edit(TweenSystem::EntryOf<Slot>(id_), Where(method)))
                   : nullptr;
}

template <typename Handle, typename Slot>
std::string TweenHandle<Handle, Slot>::Where(std::string_view method) {
    std::string where(Handle::kKind);
    where += '.';
    where += method;
    return where;
}

template <typename Handle, typename Slot>
Handle TweenHandle<Handle, Slot>::SetLoops(int count, LoopType type) const {
    if (Slot* slot = Edit("SetLoops")) {
        slot->settings.SetLoops(count, type, Where("SetLoops"));
    }
    return Self();
}

template <typename Handle, typename Slot>
Handle TweenHandle<Handle, Slot>::SetUpdateRealtime(bool realtime) const {
    if (Slot* slot = Edit("SetUpdateRealtime")) {
        slot->settings.realtime = realtime;
    }
    return Self();
}

template <typename Handle, typename Slot>
Handle TweenHandle<Handle, Slot>::SetLink(const GameObject& target) const {
    if (Slot* slot = Edit("SetLink")) {
        // Only a life token is kept, not the object; Step checks it each frame before advancing
        // time.
        slot->settings.SetLink(target.LifeTokenOf());
    }
    return Self();
}

template <typename Handle, typename Slot>
Handle TweenHandle<Handle, Slot>::SetLink(const Component& target) const {
    if (Slot* slot = Edit("SetLink")) {
        slot->settings.SetLink(target.LifeTokenOf());
    }
    return Self();
}

template <typename Handle, typename Slot>
Handle TweenHandle<Handle, Slot>::SetId(std::string id) const {
    if (Slot* slot = Edit("SetId")) {
        slot->settings.id = std::move(id);
    }
    return Self();
}

template <typename Handle, typename Slot>
Handle TweenHandle<Handle, Slot>::OnUpdate(std::function<void()> callback) const {
    if (Slot* slot = Edit("OnUpdate")) {
        slot->callbacks.onUpdate = std::move(callback);
    }
    return Self();
}

// There is one callback of each kind, so a second call replaces the first. On a tween from
// DelayedCall this replaces the delayed callback itself.
template <typename Handle, typename Slot>
Handle TweenHandle<Handle, Slot>::OnComplete(std::function<void()> callback) const {
    if (Slot* slot = Edit("OnComplete")) {
        slot->callbacks.onComplete = std::move(callback);
    }
    return Self();
}

template <typename Handle, typename Slot>
Handle TweenHandle<Handle, Slot>::OnKill(std::function<void()> callback) const {
    if (Slot* slot = Edit("OnKill")) {
        slot->callbacks.onKill = std::move(callback);
    }
    return Self();
}

// Killing, pausing or playing what has ended is routine and stays silent.
template <typename Handle, typename Slot>
void TweenHandle<Handle, Slot>::Kill(bool complete) const {
    // Live comes first because Edit would warn about a stale handle. Edit is still needed to
    // refuse a tween that plays inside a sequence.
    if (Live() && Edit("Kill")) {
        system_->Kill(TweenSystem::EntryOf<Slot>(id_), complete);
    }
}

template <typename Handle, typename Slot>
void TweenHandle<Handle, Slot>::Pause() const {
    if (Slot* slot = Live() ? Edit("Pause") : nullptr) {
        slot->playing = false;
    }
}

template <typename Handle, typename Slot>
void TweenHandle<Handle, Slot>::Play() const {
    if (Slot* slot = Live() ? Edit("Play") : nullptr) {
        slot->playing = true;
    }
}

template <typename Handle, typename Slot>
bool TweenHandle<Handle, Slot>::IsActive() const {
    return Live() != nullptr;
}

template <typename Handle, typename Slot>
bool TweenHandle<Handle, Slot>::IsPlaying() const {
    const Slot* slot = Live();
    return slot && slot->playing;
}

template <typename Handle, typename Slot>
float TweenHandle<Handle, Slot>::Elapsed() const {
    // Elapsed includes the delay: 0.25 s into a 1 s delay gives -0.75, reported as 0. A tween
    // inside a sequence is not stepped by itself, so it reports 0 too.
    const Slot* slot = Live();
    return slot ? static_cast<float>(std::max(0.0, slot->elapsed - slot->settings.delay)) : 0.0f;
}

// The template bodies are in this source file, so each handle kind must be instantiated here for
// other sources to link.
template class TweenHandle<Tween, TweenSlot>;
template class TweenHandle<Sequence, SequenceSlot>;

}  // namespace engine
