/*
 * Remembers pairs of event name and callback so that they can be registered on the bus and removed
 * from it together.
 */
#include "core/internal/EventsGroup.h"

#include <algorithm>
#include <string>

#include "core/EventManager.h"

void EventsGroup::Add(std::string_view eventName, const EventCallback& callBack) {
    group_.push_back(SEvent{std::string(eventName), callBack});
}

void EventsGroup::StartListening() const {
    for (const SEvent& pair : group_) {
        EventManager::StartListening(pair.name, pair.callBack);
    }
}

void EventsGroup::StopListening(std::string_view eventName) {
    for (const SEvent& pair : group_) {
        // An empty name unregisters the whole group but keeps its pairs, so StartListening can
        // register them again; a given name also drops its pairs below.
        if (eventName.empty() || pair.name == eventName) {
            EventManager::StopListening(pair.name, pair.callBack);
        }
    }
    if (!eventName.empty()) {
        // Erased only after the loop, which is still walking group_.
        std::erase_if(group_, [&](const SEvent& pair) { return pair.name == eventName; });
    }
}

bool EventsGroup::Contains(std::string_view eventName) const {
    return std::any_of(group_.begin(), group_.end(),
                       [&](const SEvent& pair) { return pair.name == eventName; });
}
