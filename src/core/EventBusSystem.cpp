/*
 * Lends the event bus the world's clock while this system lives, and delivers due emissions at
 * each frame start.
 */
#include "core/EventBusSystem.h"

#include "core/EventManager.h"
#include "engine/runtime/World.h"

EventBusSystem::EventBusSystem(engine::World& world) {
    EventManager::SetRealClock([&world] { return world.Time().RealTime(); });
}

EventBusSystem::~EventBusSystem() {
    EventManager::SetRealClock({});
}

void EventBusSystem::FrameStart() {
    EventManager::DeliverDue();
}
