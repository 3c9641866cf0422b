#pragma once

#include <string_view>
#include <vector>

#include "core/EventCallback.h"
#include "core/internal/SEvent.h"

// A set of (event, callback) pairs registered and removed together, for a
// component that listens to many events. An ordinary object, not part of the
// global bus; registration always uses an empty callback id.
class EventsGroup {
public:
    void Add(std::string_view eventName, const EventCallback& callBack);
    void StartListening() const;
    // With no name: removes every pair's callback from the bus and keeps the
    // pairs, so StartListening() registers them again. With a name: removes
    // the callbacks of that name from the bus and forgets those pairs.
    void StopListening(std::string_view eventName = "");
    bool Contains(std::string_view eventName) const;

    const std::vector<SEvent>& Group() const { return group_; }

private:
    std::vector<SEvent> group_;
};
