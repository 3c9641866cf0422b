#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Component;
class GameObject;
class TweenSystem;

// What the handles of a tween (Tween) and of a sequence (Sequence) share: a
// small value naming one slot of a TweenSystem, free to copy and keep. Once
// what it names has ended the handle is stale: IsActive() is false, Kill,
// Pause and Play do nothing, and a setter logs a warning and does nothing. A
// default-constructed handle names nothing and stays silent. A handle must
// not outlive the world of its system.
//
// Setters return the handle itself, so a tween or a sequence is built in one
// expression.
template <typename Handle, typename Slot>
class TweenHandle {
public:
    // `count` loops (-1: endless), each restarting or going back (yoyo).
    Handle SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Counts real seconds, so a time scale of 0 does not stop it.
    Handle SetUpdateRealtime(bool realtime = true) const;
    // It dies (without completing) once `target` is freed.
    Handle SetLink(const GameObject& target) const;
    Handle SetLink(const Component& target) const;
    // A name shared by tweens and sequences that TweenSystem::KillById ends together.
    Handle SetId(std::string id) const;

    // Every frame it moved, after the new values were set.
    Handle OnUpdate(std::function<void()> callback) const;
    // In the frame it ends, after the end values were set.
    Handle OnComplete(std::function<void()> callback) const;
    // Whenever it ends: completed, killed, or its link freed. Runs last.
    Handle OnKill(std::function<void()> callback) const;

    // Ends it now. With `complete` it is played to its end first: the end
    // values are set, the callbacks still due run, then OnComplete. A tween
    // inside a sequence ends with its sequence.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;

    bool IsActive() const;
    // Active and not paused (also while waiting out its delay).
    bool IsPlaying() const;
    // Seconds played since the delay ran out, all loops counted.
    float Elapsed() const;

    TweenId Id() const { return id_; }
    bool operator==(const TweenHandle& other) const { return system_ == other.system_ && id_ == other.id_; }

protected:
    TweenHandle() = default;
    TweenHandle(TweenSystem* system, TweenId id) : system_(system), id_(id) {}

    // Its slot while it lives, or nullptr; Edit warns under `method` when it
    // cannot be changed.
    Slot* Live() const;
    Slot* Edit(std::string_view method) const;
    // Where a log line comes from: "Tween.SetLoops".
    static std::string Where(std::string_view method);
    Handle Self() const { return static_cast<const Handle&>(*this); }

    TweenSystem* system_ = nullptr;
    TweenId id_;
};

}  // namespace engine
