#pragma once

#include <string>

#include "core/EventCallback.h"

// One pair of an EventsGroup: an event name and the callback for it.
struct SEvent {
    std::string name;
    EventCallback callBack;
};
