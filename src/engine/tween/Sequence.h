#pragma once

#include <functional>
#include <string>

#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Component;
class GameObject;
class TweenSystem;
struct SequenceSlot;

// A handle to a sequence: tweens and callbacks placed on one timeline that
// plays, loops and dies as a whole. Build it in the frame it was created;
// from its first frame on it can no longer be changed. Set a tween up before
// adding it: the sequence plays it from then on (its own link and realtime
// setting no longer count), its handle only answers queries, and it ends when
// the sequence ends. Endless, speed-based and already playing tweens are
// refused (logged) and keep playing on their own. Stale handles behave as
// Tween's do.
class Sequence {
public:
    Sequence() = default;

    // After everything added so far.
    Sequence Append(Tween tween) const;
    // At the same time as the tween added last.
    Sequence Join(Tween tween) const;
    // At `at` seconds from the sequence's start.
    Sequence Insert(float at, Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float at, std::function<void()> callback) const;

    Sequence SetLoops(int count, LoopType type = LoopType::Restart) const;
    Sequence SetDelay(float seconds) const;
    Sequence SetUpdateRealtime(bool realtime = true) const;
    Sequence SetLink(const GameObject& target) const;
    Sequence SetLink(const Component& target) const;
    Sequence SetId(std::string id) const;
    Sequence OnUpdate(std::function<void()> callback) const;
    Sequence OnComplete(std::function<void()> callback) const;
    Sequence OnKill(std::function<void()> callback) const;

    // With `complete`, every remaining tween and callback is played to the end first.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;

    bool IsActive() const;
    bool IsPlaying() const;
    float Elapsed() const;
    // Seconds of one loop.
    float Duration() const;

    TweenId Id() const { return id_; }

private:
    friend class TweenSystem;

    Sequence(TweenSystem* system, TweenId id) : system_(system), id_(id) {}
    SequenceSlot* Live() const;
    SequenceSlot* Edit(const char* where) const;

    TweenSystem* system_ = nullptr;
    TweenId id_;
};

}  // namespace engine
