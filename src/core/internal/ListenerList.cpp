#include "core/internal/ListenerList.h"

#include <algorithm>

void ListenerList::Add(const EventCallback& callback) {
    Writable().push_back(callback);
}

void ListenerList::Remove(const EventCallback& callback) {
    if (!callbacks_ || std::find(callbacks_->begin(), callbacks_->end(), callback) == callbacks_->end()) {
        return;
    }
    std::erase(Writable(), callback);
}

void ListenerList::Clear() {
    callbacks_.reset();
}

void ListenerList::Invoke() const {
    // Holding the array keeps it alive and unchanged even if a callback
    // changes this list, clears it, or makes the bus drop it altogether.
    std::shared_ptr<const Callbacks> snapshot = callbacks_;
    if (!snapshot) {
        return;
    }
    for (const EventCallback& callback : *snapshot) {
        callback();
    }
}

ListenerList::Callbacks& ListenerList::Writable() {
    if (!callbacks_) {
        callbacks_ = std::make_shared<Callbacks>();
    } else if (callbacks_.use_count() > 1) {
        callbacks_ = std::make_shared<Callbacks>(*callbacks_);
    }
    return *callbacks_;
}
