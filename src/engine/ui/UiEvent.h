#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks a widget fires (a click, a new toggle state).
// Subscribing returns a handle; the handle, or the owner given with it,
// unsubscribes. Listeners added or removed while the event fires take
// effect from the next firing, except that a removed one is not called.
template <typename... Args>
class UiEvent {
public:
    using Handle = int;
    using Callback = std::function<void(Args...)>;

    Handle Subscribe(Callback callback, const void* owner = nullptr) {
        listeners_.push_back({++lastHandle_, owner, std::move(callback)});
        return lastHandle_;
    }
    void Unsubscribe(Handle handle) {
        std::erase_if(listeners_, [handle](const Listener& l) { return l.handle == handle; });
    }
    void UnsubscribeAll(const void* owner) {
        std::erase_if(listeners_, [owner](const Listener& l) { return l.owner == owner; });
    }
    bool IsSubscribed(Handle handle) const {
        return std::any_of(listeners_.begin(), listeners_.end(),
                           [handle](const Listener& l) { return l.handle == handle; });
    }
    size_t Count() const { return listeners_.size(); }

    void Invoke(Args... args) {
        std::vector<Listener> snapshot = listeners_;
        for (const Listener& listener : snapshot) {
            if (IsSubscribed(listener.handle))
                listener.callback(args...);
        }
    }

private:
    struct Listener {
        Handle handle;
        const void* owner;
        Callback callback;
    };

    std::vector<Listener> listeners_;
    Handle lastHandle_ = 0;
};

}  // namespace engine
