#pragma once

// A headless game world for gameplay and level tests: physics, input, tweens,
// rendering on the null backend and asset completion, the event bus reset
// before and after and its delayed emissions delivered every frame on the
// world's real clock, an in-memory player store with its PlayerDataManager, the component registries filled
// and a resource store on content/; a WorldView of the atlas (content/sprites) and the camera. Load a level
// or prefab by key and drive it with engine::ScriptedPointer in world units.
//
//     class DrawTest : public GameplayFixture {};
//     TEST_F(DrawTest, ...) { auto& level = Spawn("Level/Level_1"); Finger().Drag(a, {b, c}); }

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/EventBusSystem.h"
#include "core/EventManager.h"
#include "data/PlayerDataManager.h"
#include "engine/anim/SkeletonContentCache.h"
#include "engine/assets/AssetsSystem.h"
#include "engine/assets/ResourceStore.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/World.h"
#include "engine/runtime/WorldSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ScopedPlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "game/GameTestRegistry.h"
#include "gameplay/WorldView.h"

// Empties the bus when the fixture is built and again when it is torn down,
// around the world, so no listener of one test reaches the next.
class BusReset {
public:
    BusReset() { EventManager::ResetForTests(); }
    ~BusReset() { EventManager::ResetForTests(); }
    BusReset(const BusReset&) = delete;
    BusReset& operator=(const BusReset&) = delete;
};

class GameplayFixture : public ::testing::Test {
protected:
    GameplayFixture() {
        engine::SkeletonContentCache::SetContentRoot(LOOLINE_CONTENT_DIR);
        resources.SetWaitForLoads(true);
        atlas.LoadDirectory(std::string(LOOLINE_CONTENT_DIR) + "/sprites");
        playerData = &world.CreateObject("PlayerDataManager").AddComponent<PlayerDataManager>();
    }

    // The template under content/ by key ("Prefabs/Men"), instantiated at its
    // own position; fails the test when it does not load.
    engine::GameObject& Spawn(std::string_view key) {
        auto loaded = resources.Load(key);
        EXPECT_NE(loaded, nullptr) << "cannot load " << key;
        if (!loaded) {
            return world.CreateObject("missing " + std::string(key));
        }
        return loaded->Instantiate(world);
    }
    engine::GameObject& Spawn(std::string_view key, engine::Vec2 at) {
        auto loaded = resources.Load(key);
        EXPECT_NE(loaded, nullptr) << "cannot load " << key;
        if (!loaded) {
            return world.CreateObject("missing " + std::string(key));
        }
        return loaded->Instantiate(world, at);
    }

    engine::ScriptedPointer& Finger() { return finger; }
    void RunFor(double seconds) { world.RunFor(seconds); }
    void RunFrames(int frames) { world.RunFrames(frames); }

    // Declaration order is destruction order reversed: the world goes first,
    // before the stores, systems' devices and the bus it talks to.
    BusReset bus;
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    engine::ScopedPlayerPrefs prefs{*store};
    engine::ResourceStore resources{LOOLINE_CONTENT_DIR, GameTestRegistry()};
    engine::NullRenderBackend backend;
    engine::SpriteAtlas atlas;
    engine::Camera camera;
    engine::World world;
    engine::PhysicsSystem& physics = world.AddSystem<engine::PhysicsSystem>(world);
    engine::InputSystem& input = world.AddSystem<engine::InputSystem>(world);
    engine::TweenSystem& tweens = world.AddSystem<engine::TweenSystem>();
    engine::AssetsSystem& assets = world.AddSystem<engine::AssetsSystem>(resources);
    EventBusSystem& busDelivery = world.AddSystem<EventBusSystem>(world);
    WorldView& view = world.AddSystem<WorldView>(atlas, camera);
    engine::RenderSystem& render = world.AddSystem<engine::RenderSystem>(world, backend, atlas, camera);
    engine::ScriptedPointer finger{world};
    PlayerDataManager* playerData = nullptr;
};
