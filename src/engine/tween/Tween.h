#pragma once

#include <functional>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Component;
class GameObject;
class TweenSystem;
struct TweenSlot;

// A handle to one tween of a TweenSystem: a small value, free to copy and
// keep. Once the tween has ended the handle is stale: IsActive() is false,
// Kill, Pause and Play do nothing, and a setter logs a warning and does
// nothing. A default-constructed handle names no tween and stays silent.
// A handle must not outlive the world of its system.
//
// Setters return the handle, so a tween is built in one expression:
//   tweens.PathTo(t, points, 2.0f).SetEase(EaseType::Linear).OnComplete([&] { Arrive(); });
// Settings take effect from the tween's first frame; the delay and the speed
// cannot change once the tween has started.
class Tween {
public:
    Tween() = default;

    Tween SetEase(EaseType ease) const;
    // `count` loops (-1: endless), each restarting or going back (yoyo).
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Seconds before the first loop starts; the start value is read after it.
    Tween SetDelay(float seconds) const;
    // The duration given at creation becomes a speed in units per second
    // (world units for positions and paths, degrees for rotations).
    Tween SetSpeedBased(bool speedBased = true) const;
    // Counts real seconds, so a time scale of 0 does not stop it.
    Tween SetUpdateRealtime(bool realtime = true) const;
    // The tween dies (without completing) once `target` is freed.
    Tween SetLink(const GameObject& target) const;
    Tween SetLink(const Component& target) const;
    // A name shared by tweens that TweenSystem::KillById ends together.
    Tween SetId(std::string id) const;
    // What the tween animates, for TweenSystem::KillTarget (an audio source,
    // an image). Transform tweens are given their transform.
    Tween SetTarget(const void* target) const;

    // Every frame the tween moved, after the new value was set.
    Tween OnUpdate(std::function<void()> callback) const;
    // In the frame it ends, after the end value was set.
    Tween OnComplete(std::function<void()> callback) const;
    // Whenever it ends: completed, killed, or its link freed. Runs last.
    Tween OnKill(std::function<void()> callback) const;

    // Ends the tween now. With `complete`, the end value is set and
    // OnComplete runs first. A tween inside a sequence ends with its sequence.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;

    bool IsActive() const;
    // Active and not paused (also while waiting out its delay).
    bool IsPlaying() const;
    // Seconds played since the delay ran out, all loops counted.
    float Elapsed() const;
    // Seconds of one loop; for a speed-based tween 0 until it has started.
    float Duration() const;

    TweenId Id() const { return id_; }
    bool operator==(const Tween& other) const { return system_ == other.system_ && id_ == other.id_; }

private:
    friend class TweenSystem;
    friend class Sequence;

    Tween(TweenSystem* system, TweenId id) : system_(system), id_(id) {}
    // The tween's slot, or nullptr; Edit warns under `where` when it cannot be changed.
    TweenSlot* Live() const;
    TweenSlot* Edit(const char* where) const;

    TweenSystem* system_ = nullptr;
    TweenId id_;
};

}  // namespace engine
