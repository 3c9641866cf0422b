#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "core/internal/ListenerList.h"

// Listener lists waiting for the delay of an emission to run out.
//
// An entry holds the list itself, not a copy of its callbacks: when it falls
// due, whatever is on that list then runs (callbacks added meanwhile included,
// removed ones not). Times are seconds on the bus's real-time clock.
class DelayedEmissionQueue {
public:
    void Push(double dueTime, std::shared_ptr<ListenerList> list);
    // Runs every entry due at `now`, in due-time order and, for equal times,
    // in the order they were pushed. Entries pushed while this runs wait for
    // the next call.
    void DeliverDue(double now);
    void Clear();

    std::size_t Size() const { return pending_.size(); }

private:
    struct Pending {
        double dueTime;
        std::uint64_t sequence;
        std::shared_ptr<ListenerList> list;
    };

    std::deque<Pending> pending_;
    std::uint64_t nextSequence_ = 0;
};
