#include <gtest/gtest.h>

#include "core/EventBusSystem.h"
#include "core/EventManager.h"
#include "engine/runtime/World.h"

namespace {

struct Listener {
    long frame = -1;
    engine::World* world = nullptr;
    void OnCreateLine() { frame = world->Time().FrameCount(); }
};

}  // namespace

// The frame loop delivers a delayed emission in the first frame after its
// time, counted on the world's own clock, so "1 second later" is frame 61
// of a 60 Hz headless run however fast the machine is.
TEST(EventBusSystem, DeliversDelayedEmissionsInTheFirstFrameAfterTheirTime) {
    EventManager::ResetForTests();
    {
        engine::World world;
        world.AddSystem<EventBusSystem>(world);
        Listener listener{-1, &world};
        EventManager::StartListening("createLine", EventCallback(&listener, &Listener::OnCreateLine));
        world.RunFrames(1);
        EventManager::EmitEvent("createLine", 1.0f);
        world.RunFrames(59);
        EXPECT_EQ(listener.frame, -1);
        world.RunFrames(1);
        EXPECT_EQ(listener.frame, 61);
        EventManager::StopListening("createLine", EventCallback(&listener, &Listener::OnCreateLine));
    }
    EventManager::ResetForTests();
}
