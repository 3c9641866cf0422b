#pragma once

#include <functional>
#include <string_view>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenId.h"

namespace engine {

class TweenSystem;
struct SequenceSlot;

// A handle to a sequence: tweens and callbacks placed on one timeline that
// plays, loops and dies as a whole. Build it in the frame it was created;
// from its first frame on it can no longer be changed. Set a tween up before
// adding it: the sequence plays it from then on (its own link and realtime
// setting no longer count), its handle only answers queries, and it ends when
// the sequence ends. Endless, speed-based and already playing tweens are
// refused (logged) and keep playing on their own. Stale handles behave as
// every TweenHandle does.
class Sequence : public TweenHandle<Sequence, SequenceSlot> {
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

    Sequence SetDelay(float seconds) const;

    // Seconds of one loop.
    float Duration() const;

private:
    friend class TweenSystem;
    friend class TweenHandle<Sequence, SequenceSlot>;

    static constexpr std::string_view kKind = "Sequence";

    Sequence(TweenSystem* system, TweenId id) : TweenHandle(system, id) {}
};

extern template class TweenHandle<Sequence, SequenceSlot>;

}  // namespace engine
