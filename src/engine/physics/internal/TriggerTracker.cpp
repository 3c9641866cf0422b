/*
 * Compares each step's sorted overlaps with the pairs kept from the step before and queues the
 * differences as calls. Update replaces the pair list first and delivers afterwards, so hooks run
 * against the new state. Update and Remove share one queue, and a hook that leads back into either
 * only appends to it; the outermost Drain delivers the rest. Pairs and overlaps must both follow
 * creation order, since Diff merges them and Find does a binary search.
 */
#include "engine/physics/internal/TriggerTracker.h"

#include <algorithm>
#include <tuple>

#include "engine/physics/Collider.h"
#include "engine/runtime/GameObject.h"

namespace engine {
namespace {

auto KeyOf(Collider* a, Collider* b) {
    return std::make_tuple(a->CreationOrder(), b->CreationOrder());
}

}  // namespace

void TriggerTracker::CallAll(GameObject& object, Hook hook, Collider& other) {
    object.GetComponents(receivers_);
    std::erase_if(receivers_, [&](Component* c) { return c->HookIsEmpty(hook.mark); });
    for (Component* c : receivers_) {
        // An earlier call may have switched this one off or destroyed the object.
        if (!object.IsDestroyRequested() && c->IsActiveAndEnabled()) {
            (c->*hook.call)(other);
        }
    }
}

void TriggerTracker::Update(const std::vector<Overlap>& overlaps) {
    std::vector<Pair>& next = nextPairs_;
    next.clear();
    Diff(overlaps, next);
    pairs_.swap(next);
    Drain();
}

void TriggerTracker::Diff(const std::vector<Overlap>& overlaps, std::vector<Pair>& next) {
    std::vector<Call>& enters = enters_;
    std::vector<Call>& stays = stays_;
    enters.clear();
    stays.clear();
    auto old = pairs_.begin();
    for (const auto& [a, b] : overlaps) {
        // Old pairs that sort before the current overlap have no match left and end here. With old
        // (1,2), (1,3) and new (1,3), (2,4): (1,2) exits, (1,3) carries on, (2,4) is new.
        for (; old != pairs_.end() && KeyOf(old->a, old->b) < KeyOf(a, b); ++old) {
            if (old->entered)
                queue_.push_back({Kind::Exit, old->a, old->b});
        }
        bool known = old != pairs_.end() && old->a == a && old->b == b;
        bool entered = known && old->entered;
        (entered ? stays : enters).push_back({entered ? Kind::Stay : Kind::Enter, a, b});
        // The flag stays false for a new pair until Deliver reaches it, so a pair removed before
        // then queues no exit.
        next.push_back({a, b, entered});
        if (known)
            ++old;
    }
    for (; old != pairs_.end(); ++old) {
        if (old->entered)
            queue_.push_back({Kind::Exit, old->a, old->b});
    }
    queue_.insert(queue_.end(), enters.begin(), enters.end());
    queue_.insert(queue_.end(), stays.begin(), stays.end());
}

void TriggerTracker::Remove(Collider& collider) {
    auto leaving = [&](const Pair& p) { return p.a == &collider || p.b == &collider; };
    for (const Pair& p : pairs_) {
        if (leaving(p) && p.entered)
            queue_.push_back({Kind::Exit, p.a, p.b});
    }
    std::erase_if(pairs_, leaving);
    // Enters and stays still queued for it are dropped by Deliver.
    Drain();
}

void TriggerTracker::Drain() {
    if (draining_) {
        return;  // the running drain picks up what was queued
    }
    draining_ = true;
    // Indexed, with the size read each round, because hooks may append to the queue and reallocate
    // it during the walk.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        Call call = queue_[i];  // a copy: calls may queue more
        Deliver(call);
    }
    queue_.clear();
    draining_ = false;
}

void TriggerTracker::Deliver(const Call& call) {
    Hook hook{&Component::OnTriggerExit, Component::kTriggerExit};
    if (call.kind != Kind::Exit) {
        Pair* pair = Find(call.a, call.b);
        if (!pair) {
            return;  // one of the two left physics earlier in this drain
        }
        // Set before the hooks run, so a Remove from inside the enter call still queues the
        // matching exit. `pair` must not be used after them, as they may change the list.
        pair->entered = true;
        hook = call.kind == Kind::Enter ? Hook{&Component::OnTriggerEnter, Component::kTriggerEnter}
                                        : Hook{&Component::OnTriggerStay, Component::kTriggerStay};
    }
    CallAll(call.a->Object(), hook, *call.b);
    CallAll(call.b->Object(), hook, *call.a);
}

TriggerTracker::Pair* TriggerTracker::Find(Collider* a, Collider* b) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), KeyOf(a, b),
                               [](const Pair& p, const auto& key) { return KeyOf(p.a, p.b) < key; });
    return it != pairs_.end() && it->a == a && it->b == b ? &*it : nullptr;
}

}  // namespace engine
