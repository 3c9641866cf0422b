#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/EventCallback.h"

// The ordered multicast list behind one event name.
//
// Callbacks run in the order they were added; the same callback added twice
// runs twice. Invoke() walks a snapshot, so a callback added or removed while
// the list runs takes effect from the next invocation. The snapshot is
// copy-on-write: an invocation only shares the current array, and a change
// copies it only when an invocation is holding it. A removed callback can
// therefore still run once in the invocation in progress: its object must live
// until that invocation returns (the runtime defers destruction to the end of
// the frame, which covers components).
class ListenerList {
public:
    void Add(const EventCallback& callback);
    // Removes every registration equal to callback.
    void Remove(const EventCallback& callback);
    void Clear();
    void Invoke() const;

    std::size_t Size() const { return callbacks_ ? callbacks_->size() : 0; }
    bool Empty() const { return Size() == 0; }

private:
    using Callbacks = std::vector<EventCallback>;
    Callbacks& Writable();

    std::shared_ptr<Callbacks> callbacks_;
};
