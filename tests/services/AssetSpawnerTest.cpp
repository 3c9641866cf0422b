/*
 * Runs AssetSpawner against a small content folder that SetUp writes to disk. A spawn names an
 * entry by number; the first one starts a load, later ones wait for it, and the instances appear
 * once frames have run. Each instance is counted, and the asset is released when the last one is
 * destroyed. The stores and the spawner are built on top of each other and taken down in reverse
 * order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ServicesTest.h"
#include "core/EventConstants.h"
#include "data/PlayerDataManager.h"
#include "engine/assets/AddressableStore.h"
#include "engine/assets/AssetsSystem.h"
#include "engine/assets/ResourceStore.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "services/spawn/AssetSpawner.h"
#include "services/spawn/NotifyOnDestroy.h"

namespace {

// Content with an effect, a level, a celebration and a key whose file is missing.
class AssetSpawnerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Clears what an interrupted run with the same process number may have left, so the
        // content is exactly what is written below.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Effects");
        std::filesystem::create_directories(dir / "Level");
        // The order of this list gives the numbers used in the tests: 0 is Boom, 1 is Level_1, 2
        // is Level_2, which gets no file, and 3 is the confetti.
        std::ofstream(dir / "addressables.json")
            << R"(["Effects/Boom", "Level/Level_1", "Level/Level_2", "Effects/ConfettiBlastRainbow"])";
        std::ofstream(dir / "Effects" / "Boom.json") << R"({"root": {}})";
        std::ofstream(dir / "Effects" / "ConfettiBlastRainbow.json") << R"({"root": {}})";
        std::ofstream(dir / "Level" / "Level_1.json") << R"({"root": {"children": [{"name": "Men"}]}})";
        resources = std::make_unique<engine::ResourceStore>(dir, registry);
        resources->SetWaitForLoads(true);
        world.AddSystem<engine::AssetsSystem>(*resources);
        addressables = std::make_unique<engine::AddressableStore>(*resources);
        spawner = &world.CreateObject("AssetSpawner").AddComponent<AssetSpawner>();
        spawner->SetStore(addressables.get());
    }
    void TearDown() override {
        // The spawner holds a plain pointer to the store, so it is destroyed, and a frame run to
        // carry that out, before the stores go.
        world.Destroy(spawner->Object());
        world.RunFrames(1);
        // The addressable store was built on the resource store and has to go first.
        addressables.reset();
        resources.reset();
        std::filesystem::remove_all(dir);
        ServicesTest::TearDown();
    }
    // Leaves out objects already marked for destruction and keeps the order of the world's list,
    // on which the position check in the first test relies.
    std::vector<engine::GameObject*> Named(const std::string& name) const {
        std::vector<engine::GameObject*> found;
        for (const auto& object : world.Objects()) {
            if (object->Name() == name && !object->IsDestroyRequested())
                found.push_back(object.get());
        }
        return found;
    }

    // One folder per process: ctest runs the cases of this file side by side.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("looline_spawner_test_" + std::to_string(::getpid()));
    // Declared before the stores, so it is destroyed after them; the resource store is built with
    // it.
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::ResourceStore> resources;
    std::unique_ptr<engine::AddressableStore> addressables;
    // Not owned here: the component belongs to its object in the world.
    AssetSpawner* spawner = nullptr;
};

}  // namespace

TEST_F(AssetSpawnerTest, SpawnsWhileLoadingWaitForOneLoad) {
    spawner->Spawn(0, engine::Vec2{1, 0});
    spawner->Spawn(0, engine::Vec2{2, 0});
    spawner->Spawn(0, engine::Vec2{3, 0});
    EXPECT_EQ(resources->PendingCount(), 1u) << "one load for three requests";
    EXPECT_TRUE(spawner->IsLoading(0));
    world.RunFrames(2);
    const auto booms = Named("Boom(Clone)");
    ASSERT_EQ(booms.size(), 3u);
    // Instance i stands at x = i + 1, so the waiting requests were served in the order they were
    // made, each with its own position.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(booms[static_cast<std::size_t>(i)]->GetTransform().Position().x,
                        static_cast<float>(i + 1));
        EXPECT_NE(booms[static_cast<std::size_t>(i)]->GetComponent<NotifyOnDestroy>(), nullptr);
    }
    EXPECT_EQ(spawner->LiveCount(0), 3);

    spawner->Spawn(0, engine::Vec2{4, 0});  // loaded: placed at once
    EXPECT_EQ(spawner->LiveCount(0), 4);
}

TEST_F(AssetSpawnerTest, LastInstanceReleasesTheAsset) {
    spawner->Spawn(0, engine::Vec2{});
    spawner->Spawn(0, engine::Vec2{});
    world.RunFrames(2);
    engine::LogCapture log;
    // Named returns a separate list, so destroying objects does not disturb the loop.
    for (engine::GameObject* boom : Named("Boom(Clone)")) {
        world.Destroy(*boom);
    }
    world.RunFrames(1);
    // Two instances go but the message comes once, so the release belongs to the last one and not
    // to each.
    EXPECT_EQ(log.Count("Removed all Effects/Boom"), 1);
    EXPECT_FALSE(spawner->HasHandle(0));
    EXPECT_FALSE(addressables->IsLoaded(0));

    spawner->Spawn(0, engine::Vec2{});
    EXPECT_EQ(resources->PendingCount(), 1u) << "the next spawn loads it again";
    world.RunFrames(2);
    EXPECT_EQ(Named("Boom(Clone)").size(), 1u);
}

TEST_F(AssetSpawnerTest, EndGameRemovesTheLevelNextFrameAndCountsTheRun) {
    auto& data = world.CreateObject("Data").AddComponent<PlayerDataManager>();
    // Starts from 4 so that the run counted by END_GAME shows as 5. Both counters are checked
    // before a frame passes, as they change during the event itself, while the level needs frames
    // to go.
    data.SetShowRate(4);
    spawner->Spawn(1, engine::Vec2{});
    world.RunFrames(3);
    ASSERT_EQ(Named("Level_1(Clone)").size(), 1u);
    EventManager::EmitEvent(EventConstants::END_GAME);
    EXPECT_EQ(data.ShowRate(), 5);
    EXPECT_EQ(data.ShowUIChooseToilet(), 1);
    world.RunFrames(2);
    EXPECT_TRUE(Named("Level_1(Clone)").empty());
    EXPECT_FALSE(spawner->HasHandle(1));
}

TEST_F(AssetSpawnerTest, InactiveLevelOutlivesItsDelayedDestroy) {
    spawner->Spawn(1, engine::Vec2{});
    world.RunFrames(3);
    engine::GameObject* level = Named("Level_1(Clone)").at(0);
    // Switching the level off before the event is what keeps it: an active one is gone after two
    // frames in the test above.
    level->SetActive(false);
    EventManager::EmitEvent(EventConstants::END_GAME);
    world.RunFrames(3);
    EXPECT_EQ(Named("Level_1(Clone)").size(), 1u);
}

TEST_F(AssetSpawnerTest, CelebrationGoesAfterOneSecond) {
    spawner->Spawn(3, engine::Vec2{});
    world.RunFrames(3);
    ASSERT_EQ(Named("ConfettiBlastRainbow(Clone)").size(), 1u);
    // The two checks stand on either side of one second: with the three frames above, at most 0.95
    // s have passed here and at least 1.1 s at the next.
    world.RunFor(0.9);
    EXPECT_EQ(Named("ConfettiBlastRainbow(Clone)").size(), 1u);
    world.RunFor(0.2);
    EXPECT_TRUE(Named("ConfettiBlastRainbow(Clone)").empty());
}

TEST_F(AssetSpawnerTest, BadIndexOrKeySpawnsNothing) {
    engine::LogCapture log;
    // The list has four entries, so 4 is the first number past its end. Numbers out of range are
    // ignored without a message, while 2 is in range but has no file and logs an error.
    spawner->Spawn(4, engine::Vec2{});
    spawner->Spawn(-1, engine::Vec2{});
    EXPECT_TRUE(log.Lines().empty());
    spawner->Spawn(2, engine::Vec2{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invalid Key Level/Level_2"));
    EXPECT_EQ(resources->PendingCount(), 0u);
    world.RunFrames(2);
    EXPECT_FALSE(spawner->HasHandle(2));
}

TEST_F(AssetSpawnerTest, AuthoredListMapsNumbersToEntries) {
    // Entry 0 of the store is Boom, yet number 0 does not spawn it once a list is set. The two
    // calls together give a single Level_1.
    spawner->_particleReferences = {1};
    spawner->Spawn(1, engine::Vec2{});
    spawner->Spawn(0, engine::Vec2{});
    world.RunFrames(2);
    EXPECT_EQ(Named("Level_1(Clone)").size(), 1u);
    EXPECT_TRUE(Named("Boom(Clone)").empty());
}
