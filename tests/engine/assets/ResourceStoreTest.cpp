/*
 * Tests a ResourceStore that loads templates and text by key, at once through Load and LoadText or
 * over frames through LoadAsync. Requests are completed by world ticks through the AssetsSystem,
 * either whenever the worker is ready or, with SetWaitForLoads, in the very next tick. Both ways
 * of loading a template share one cache. A failure is logged, and an async request also carries it
 * in Error(), so callers must check Succeeded() and not just IsDone().
 */
#include <gtest/gtest.h>

#include <thread>

#include "AssetsTestSupport.h"
#include "engine/assets/AssetsSystem.h"
#include "engine/assets/ResourceStore.h"
#include "engine/log/Log.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/TemplateTestComponents.h"

using engine::AssetsSystem;
using engine::ComponentRegistry;
using engine::LogCapture;
using engine::LogLevel;
using engine::ResourceRequest;
using engine::ResourceStore;
using engine::World;

namespace {

// Waiting for loads is left off here, so a test that counts on a single tick must turn it on
// itself. The store is declared between the registry it is built with and the world that uses it.
class ResourceStoreTest : public ::testing::Test {
protected:
    ResourceStoreTest() : store_(assetstest::FixtureRoot(), registry_) {
        world_.AddSystem<AssetsSystem>(store_);
    }

    ComponentRegistry registry_;
    ResourceStore store_;
    World world_;
};

}  // namespace

TEST_F(ResourceStoreTest, LoadsTheGameKeysAndCachesThem) {
    for (const char* key : {"Level/Level_1", "Level/LevelMode/LevelMode_1", "Level/LevelBonus/LevelBonus_1",
                            "Icon/IconCharacter"}) {
        SCOPED_TRACE(key);
        auto loaded = store_.Load(key);
        ASSERT_TRUE(loaded);
        // Compares the template pointers, so an equal copy read from disk a second time would
        // fail.
        EXPECT_EQ(store_.Load(key), loaded) << "a second load is the cached template";
    }
    EXPECT_EQ(store_.Load("Level/LevelMode/LevelMode_1")->Instantiate(world_).Name(), "LevelMode_1(Clone)");
}

TEST_F(ResourceStoreTest, MissingKeyLogsAnErrorAndGivesNothing) {
    LogCapture log;
    EXPECT_EQ(store_.Load("Level/LevelMode/LevelMode_99"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Level/LevelMode/LevelMode_99\""));
    // Missing text is reported as no value, which keeps it distinct from a file that is empty.
    EXPECT_EQ(store_.LoadText("Level/Nothing"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no resource \"Level/Nothing\""));

    store_.SetWaitForLoads(true);
    auto request = store_.LoadAsync("Level/LevelBonus/LevelBonus_99");
    world_.Tick(1.0f / 60.0f);
    // Failure also finishes a request, so done says nothing about whether there is an asset.
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Asset(), nullptr);
    EXPECT_NE(request->Error().find("LevelBonus_99.json: cannot be read"), std::string::npos)
        << request->Error();
}

TEST(ResourceStoreKeys, KeysNeverLeaveTheRoot) {
    templatetest::TemplateFolder folder;
    // A real template is placed next to the root, so a key that got out would find something to
    // load.
    folder.Write("secret", R"({"root": {}})");
    folder.Write("content/Level/Level_1", R"({"root": {}})");
    ComponentRegistry registry;
    ResourceStore store(folder.Root() / "content", registry);
    // Shows that the folder and the plain key work, so the null results below come from the
    // refusal and not from a broken setup.
    ASSERT_TRUE(store.Load("Level/Level_1"));

    // Some of these would lead to the valid Level_1 file if they were normalized; they are refused
    // by form alone. The explicit length 27 keeps the embedded NUL and its tail (13 + 1 + 13
    // characters). Without it the string would end at the NUL and become the valid key
    // "Level/Level_1".
    const std::string escapes[] = {
        "../secret",  "Level/../../secret", (folder.Root() / "secret").string(),
        "..\\secret", "Level\\Level_1",     std::string("Level/Level_1\0/../../secret", 27),
        "",           "Level//Level_1",     "Level/Level_1/",
        "C:secret",
    };
    World world;
    world.AddSystem<AssetsSystem>(store);
    store.SetWaitForLoads(true);
    for (const std::string& key : escapes) {
        SCOPED_TRACE(key);
        LogCapture log;
        EXPECT_FALSE(store.Exists(key));
        EXPECT_EQ(store.Load(key), nullptr);
        EXPECT_EQ(store.LoadText(key), std::nullopt);
        auto request = store.LoadAsync(key);
        world.Tick(1.0f / 60.0f);
        EXPECT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Succeeded());
        EXPECT_NE(request->Error().find("refused key"), std::string::npos) << request->Error();
        // Load, LoadText and LoadAsync log one refusal each. Exists answers false without logging,
        // so the count is three and not four.
        EXPECT_EQ(log.Count("refused key"), 3) << "each refusal is logged";
    }
}

TEST_F(ResourceStoreTest, AsyncLoadCompletesOnTheMainThreadInALaterFrame) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id calledOn;
    bool doneWhenCalled = false;
    auto request = store_.LoadAsync("Level/LevelMode/LevelMode_1", [&](const ResourceRequest& r) {
        calledOn = std::this_thread::get_id();
        doneWhenCalled = r.IsDone();
    });
    // Gives the worker ample time to finish reading. The request must still be open because no
    // tick has run.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(request->IsDone()) << "nothing completes between frames, however fast the worker";

    // The number of frames depends on the worker here, so the test ticks until the request is
    // done. A result of -1 means it never was.
    const int frames = assetstest::RunUntil(world_, [&] { return request->IsDone(); });
    ASSERT_GT(frames, 0);
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_TRUE(doneWhenCalled);
    ASSERT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Asset()->Name(), "LevelMode_1");
    EXPECT_EQ(store_.Load("Level/LevelMode/LevelMode_1"), request->Asset()) << "the result joins the cache";
}

TEST_F(ResourceStoreTest, WaitingForLoadsCompletesEachInTheNextFrameInRequestOrder) {
    store_.SetWaitForLoads(true);
    // Puts Level_1 in the cache, so the second request below needs no loading and could overtake
    // the first if completions did not keep request order.
    auto cached = store_.Load("Level/Level_1");
    std::vector<std::string> order;
    auto note = [&](const ResourceRequest& r) { order.push_back(r.Key()); };
    auto first = store_.LoadAsync("Level/Level_2", note);
    auto second = store_.LoadAsync("Level/Level_1", note);
    EXPECT_FALSE(second->IsDone()) << "a cached key also completes a frame later";

    world_.Tick(1.0f / 60.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"Level/Level_2", "Level/Level_1"}));
    EXPECT_EQ(second->Asset(), cached);
    EXPECT_EQ(store_.PendingCount(), 0u);
}

TEST_F(ResourceStoreTest, RequestsMadeInACompletionWaitForTheNextFrame) {
    store_.SetWaitForLoads(true);
    std::shared_ptr<ResourceRequest> inner;
    // If the inner request finished in the same tick, a callback that keeps asking for more could
    // hold up the frame without end.
    store_.LoadAsync("Level/Level_1",
                     [&](const ResourceRequest&) { inner = store_.LoadAsync("Level/Level_2"); });
    world_.Tick(1.0f / 60.0f);
    ASSERT_TRUE(inner);
    EXPECT_FALSE(inner->IsDone());
    world_.Tick(1.0f / 60.0f);
    EXPECT_TRUE(inner->IsDone());
}

TEST(ResourceStoreFaults, ARefusedTemplateFailsTheRequestWithItsPath) {
    templatetest::TemplateFolder folder;
    // No layer called "Lava" is registered, and it sits on a child so that the error has to name
    // the full path inside the template.
    folder.Write("Level/Level_1", R"({"root": {"children": [{"layer": "Lava"}]}})");
    ComponentRegistry registry;
    ResourceStore store(folder.Root(), registry);
    World world;
    world.AddSystem<AssetsSystem>(store);
    store.SetWaitForLoads(true);

    LogCapture log;
    auto request = store.LoadAsync("Level/Level_1");
    world.Tick(1.0f / 60.0f);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error().find("Level_1.json: /root/children/0/layer: unknown layer \"Lava\""),
              std::string::npos)
        << request->Error();
    // The log line contains the request's own error text, so both places tell the same story.
    EXPECT_TRUE(log.Contains(LogLevel::Error, request->Error()));
    EXPECT_TRUE(world.Objects().empty());
}

TEST(ResourceStoreFaults, AStoreDestroyedWithLoadsInFlightRunsNoCallback) {
    ComponentRegistry registry;
    // Declared outside the store's scope so that a callback run during or after its destruction
    // could still write here and be noticed.
    bool called = false;
    {
        ResourceStore store(assetstest::FixtureRoot(), registry);
        store.LoadAsync("Level/Level_1", [&](const ResourceRequest&) { called = true; });
    }
    EXPECT_FALSE(called);
}
