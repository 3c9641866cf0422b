#pragma once

#include "engine/runtime/WorldSystem.h"

namespace engine {
class World;
}

// Hands delayed emissions back to the main thread: at the start of every
// frame, every delayed list whose time is up runs. The bus counts that time
// on the world's real-time clock, so a headless run at a fixed 1/60 s frame
// delivers "1 second later" in the same frame every time.
class EventBusSystem : public engine::WorldSystem {
public:
    explicit EventBusSystem(engine::World& world);
    ~EventBusSystem() override;
    EventBusSystem(const EventBusSystem&) = delete;
    EventBusSystem& operator=(const EventBusSystem&) = delete;

    void FrameStart() override;
};
