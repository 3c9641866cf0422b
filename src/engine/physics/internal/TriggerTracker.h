#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/runtime/Component.h"

namespace engine {

class Collider;
class GameObject;

// Turns the overlaps found after each physics step into trigger enter, stay
// and exit calls, and ends the contacts of a collider that leaves physics.
//
// Per step the calls go exits first, then enters, then stays, each in pair
// order (the pair's older collider's creation order, then the newer's). Each
// call reaches every enabled component of the first collider's object, then
// of the second's; objects waiting to be destroyed get no calls. A contact
// whose enter never reached anyone (its collider went away first) ends
// without an exit.
class TriggerTracker {
public:
    using Overlap = std::pair<Collider*, Collider*>;  // older collider first

    // `overlaps`: this step's overlapping pairs, sorted, no duplicates.
    void Update(const std::vector<Overlap>& overlaps);
    // Ends every contact of `collider` now (it is being disabled or destroyed).
    void Remove(Collider& collider);
    int ContactCount() const { return static_cast<int>(pairs_.size()); }

private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        Collider* a;
        Collider* b;
        bool entered;
    };
    struct Call {
        Kind kind;
        Collider* a;
        Collider* b;
    };

    struct Hook {
        void (Component::*call)(Collider&);
        Component::Hook mark;
    };

    void Diff(const std::vector<Overlap>& overlaps, std::vector<Pair>& next);
    void Drain();
    void Deliver(const Call& call);
    void CallAll(GameObject& object, Hook hook, Collider& other);
    Pair* Find(Collider* a, Collider* b);

    std::vector<Pair> pairs_;  // sorted like the overlaps
    std::vector<Call> queue_;
    std::vector<Component*> receivers_;  // of the call being delivered; drains never nest
    // Scratch of each step, kept for its memory (no hook runs while in use).
    std::vector<Pair> nextPairs_;
    std::vector<Call> enters_;
    std::vector<Call> stays_;
    bool draining_ = false;
};

}  // namespace engine
