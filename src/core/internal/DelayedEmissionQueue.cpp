/*
 * Keeps the waiting lists sorted by due time, so delivery only has to look at the front.
 */
#include "core/internal/DelayedEmissionQueue.h"

#include <algorithm>
#include <utility>

void DelayedEmissionQueue::Push(double dueTime, std::shared_ptr<ListenerList> list) {
    // Nearly every push lands at the back: delays are alike and time moves on.
    auto later = std::upper_bound(pending_.begin(), pending_.end(), dueTime,
                                  [](double time, const Pending& p) { return time < p.dueTime; });
    // Goes behind entries with the same due time: 5.0 pushed into 4.0, 5.0, 6.0 becomes the third.
    pending_.insert(later, Pending{dueTime, nextSequence_++, std::move(list)});
}

void DelayedEmissionQueue::DeliverDue(double now) {
    const std::uint64_t end = nextSequence_;
    while (!pending_.empty() && pending_.front().dueTime <= now && pending_.front().sequence < end) {
        // Taken out before Invoke, since a callback may push to the queue or clear it; the local
        // pointer keeps the list alive meanwhile.
        std::shared_ptr<ListenerList> list = std::move(pending_.front().list);
        pending_.pop_front();
        list->Invoke();
    }
}

void DelayedEmissionQueue::Clear() {
    pending_.clear();
}
