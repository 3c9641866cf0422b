/*
 * Tests how a World switches scenes, at once and asynchronously, and what survives the switch.
 * SetUp registers two scenes that each create one named root, so a test can tell which scene is
 * loaded by looking that root up after a tick.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/runtime/World.h"

using engine::World;

namespace {

struct SceneFixture : ::testing::Test {
    World world;
    void SetUp() override {
        world.Scenes().Register("Loading", [](World& w) { w.CreateObject("LoadingRoot"); });
        world.Scenes().Register("Game", [](World& w) { w.CreateObject("GameRoot"); });
    }
};

}  // namespace

TEST_F(SceneFixture, LoadReplacesTheSceneButKeepsPersistentObjects) {
    ASSERT_TRUE(world.Scenes().Load("Loading"));
    world.Tick(0.02f);
    ASSERT_NE(world.Find("LoadingRoot"), nullptr);
    engine::GameObject& manager = world.CreateObject("Manager");
    world.DontDestroyOnLoad(manager);

    // Scenes are also addressed by registration order from 0, so 1 is Game.
    ASSERT_TRUE(world.Scenes().Load(1));
    world.Tick(0.02f);
    EXPECT_EQ(world.Find("LoadingRoot"), nullptr);
    EXPECT_NE(world.Find("GameRoot"), nullptr);
    EXPECT_NE(world.Find("Manager"), nullptr);
    EXPECT_EQ(world.Scenes().ActiveName(), "Game");
}

TEST_F(SceneFixture, AsyncLoadWaitsForActivation) {
    auto op = world.Scenes().LoadAsync("Game");
    ASSERT_TRUE(op);
    // While activation is withheld, progress stops at 0.9 and the scene's root is not created; the
    // tick after it is allowed finishes both.
    op->SetAllowSceneActivation(false);
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(world.Find("GameRoot"), nullptr);

    op->SetAllowSceneActivation(true);
    world.Tick(0.02f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(world.Find("GameRoot"), nullptr);
}

TEST_F(SceneFixture, UnknownSceneIsRefusedWithAnError) {
    engine::LogCapture log;
    EXPECT_FALSE(world.Scenes().Load("Nowhere"));
    // Two scenes are registered, so 0 and 1 are the valid indexes.
    EXPECT_FALSE(world.Scenes().Load(7));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nowhere"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "7"));
}
