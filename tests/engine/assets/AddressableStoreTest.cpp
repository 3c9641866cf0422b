/*
 * Tests an AddressableStore on top of a ResourceStore: it numbers the keys of a catalog or a given
 * list, loads entries by index and hands out handles. A load finishes when the world ticks,
 * through the AssetsSystem that the fixture adds, so a test calls LoadAsync, then NextFrame, then
 * looks at the handle. Handles to the same entry share one asset, which is dropped with the last
 * release. Bad indices and stale handles are answered with a log line and an unset handle or no
 * effect.
 */
#include <gtest/gtest.h>

#include "AssetsTestSupport.h"
#include "engine/assets/AddressableStore.h"
#include "engine/assets/AssetsSystem.h"
#include "engine/assets/ResourceStore.h"
#include "engine/log/Log.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/TemplateTestComponents.h"

using engine::AddressableHandle;
using engine::AddressableStore;
using engine::AssetsSystem;
using engine::ComponentRegistry;
using engine::LogCapture;
using engine::LogLevel;
using engine::ResourceStore;
using engine::Vec2;
using engine::World;

namespace {

// Member order matters: resources_ is constructed with registry_, so registry_ comes first, and
// world_ comes last so that it is destroyed before the store its system was given.
class AddressableStoreTest : public ::testing::Test {
protected:
    explicit AddressableStoreTest(std::filesystem::path root = assetstest::FixtureRoot())
        : resources_(std::move(root), registry_) {
        world_.AddSystem<AssetsSystem>(resources_);
        // Makes a pending load finish in the next tick however slow the worker is, so one
        // NextFrame is enough.
        resources_.SetWaitForLoads(true);
    }
    void NextFrame() { world_.Tick(1.0f / 60.0f); }

    ComponentRegistry registry_;
    ResourceStore resources_;
    World world_;
};

// A content folder the test may rewrite between loads.
class AddressableReloadTest : public AddressableStoreTest {
protected:
    AddressableReloadTest() : AddressableStoreTest(folder_.Root()) {}
    // Static because the base constructor needs Root() before any non-static member of this class
    // exists. The folder and its files are therefore shared by all tests of this fixture.
    static inline templatetest::TemplateFolder folder_;
};

}  // namespace

TEST_F(AddressableStoreTest, CatalogNumbersItsEntries) {
    AddressableStore store(resources_);
    ASSERT_EQ(store.Count(), 3);
    EXPECT_EQ(store.KeyOf(0), "Effects/ConfettiBlastRainbow");
    EXPECT_EQ(store.KeyOf(2), "Level/Level_2");
    // An index past the end gives an empty key instead of failing.
    EXPECT_EQ(store.KeyOf(3), "");
    EXPECT_TRUE(store.IsValidKey(0));
    EXPECT_FALSE(store.IsValidKey(-1));
    EXPECT_FALSE(store.IsValidKey(3));

    // A list passed in takes the place of the catalog. Validity is asked per index and covers both
    // the file's existence and the form of the key.
    AddressableStore listed(resources_,
                            std::vector<std::string>{"Level/Level_1", "Level/Level_404", "../Level/Level_1"});
    EXPECT_TRUE(listed.IsValidKey(0));
    EXPECT_FALSE(listed.IsValidKey(1)) << "no such file";
    EXPECT_FALSE(listed.IsValidKey(2)) << "refused key";
}

TEST_F(AddressableStoreTest, BadCatalogsAreReportedAndKeepTheNumbering) {
    templatetest::TemplateFolder folder;
    folder.Write("addressables", R"(["Level/Level_1", 7, "Level/Level_2"])");
    folder.Write("broken", R"(["Level/Level_1")");
    ResourceStore resources(folder.Root(), registry_);

    LogCapture log;
    AddressableStore store(resources);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "catalog \"addressables\": /1: expected a key string, got an integer 7"));
    // The bad element still takes up index 1. Dropping it would move Level_2 from 2 to 1 and break
    // indices that callers already use.
    ASSERT_EQ(store.Count(), 3);
    EXPECT_EQ(store.KeyOf(2), "Level/Level_2");

    // An unreadable or absent catalog gives an empty store, so construction succeeds and the log
    // is the only sign of trouble.
    EXPECT_EQ(AddressableStore(resources, "broken").Count(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "catalog \"broken\": /0: not valid JSON"));
    EXPECT_EQ(AddressableStore(resources, "missing").Count(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no resource \"missing\""));
}

TEST_F(AddressableStoreTest, LoadsCompleteInALaterFrameAndInstantiate) {
    AddressableStore store(resources_);
    bool loaded = false;
    AddressableHandle handle = store.LoadAsync(0, [&](AddressableHandle, bool ok) { loaded = ok; });
    ASSERT_TRUE(store.IsValid(handle));
    EXPECT_FALSE(store.IsDone(handle));
    {
        LogCapture log;
        // The handle is already valid here but its entry is not done. Instantiate needs the second
        // condition too, and returns null without it.
        EXPECT_EQ(store.Instantiate(handle, world_, {}), nullptr);
        EXPECT_TRUE(log.Contains(
            LogLevel::Error, "cannot instantiate entry 0 (\"Effects/ConfettiBlastRainbow\"): not loaded"));
    }

    NextFrame();
    EXPECT_TRUE(loaded);
    engine::GameObject* effect = store.Instantiate(handle, world_, Vec2{2, 3});
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Name(), "ConfettiBlastRainbow(Clone)");
    EXPECT_EQ(effect->GetTransform().Position(), (Vec2{2, 3}));
}

TEST_F(AddressableStoreTest, InvalidEntriesGiveNoHandle) {
    AddressableStore store(resources_);
    LogCapture log;
    // The indices just outside the valid range of 0 to 2.
    for (int index : {-1, 3}) {
        AddressableHandle handle = store.LoadAsync(index, [](AddressableHandle, bool) { FAIL(); });
        EXPECT_FALSE(handle.IsSet());
        EXPECT_FALSE(store.IsValid(handle));
    }
    EXPECT_EQ(log.Count("has no valid key"), 2);
    // A callback queued by mistake for a refused index would run in this tick and hit FAIL.
    NextFrame();
}

TEST_F(AddressableReloadTest, LoadsOnceForEveryHandleAndUnloadsWithTheLastRelease) {
    folder_.Write("Level/Level_1", R"({"root": {"tag": "First"}})");
    AddressableStore store(resources_, std::vector<std::string>{"Level/Level_1"});
    std::vector<int> order;
    AddressableHandle a = store.LoadAsync(0, [&](AddressableHandle, bool) { order.push_back(1); });
    // This request joins a load still in progress, while the third one below meets an entry that
    // is already loaded. Both must end up with the same asset.
    AddressableHandle b = store.LoadAsync(0, [&](AddressableHandle, bool) { order.push_back(2); });
    NextFrame();
    AddressableHandle c = store.LoadAsync(0, [&](AddressableHandle, bool) { order.push_back(3); });
    EXPECT_EQ(order, (std::vector<int>{1, 2})) << "a loaded entry still answers in a later frame";
    NextFrame();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(store.Asset(a), store.Asset(b));
    EXPECT_EQ(store.Asset(a), store.Asset(c));

    // The file changes while the entry is held, so the tag tells whether an asset was kept in
    // memory or read again.
    folder_.Write("Level/Level_1", R"({"root": {"tag": "Second"}})");
    store.Release(a);
    store.Release(b);
    EXPECT_TRUE(store.IsLoaded(0));
    // One handle is left, so the entry must still be the one loaded before the rewrite.
    EXPECT_EQ(store.Asset(c)->Nodes().front().tag, "First");
    store.Release(c);
    EXPECT_FALSE(store.IsLoaded(0));
    EXPECT_FALSE(store.IsValid(c));

    AddressableHandle again = store.LoadAsync(0);
    NextFrame();
    ASSERT_TRUE(store.IsDone(again));
    // A template still cached in the resource store underneath would give "First" here, so the
    // last release has to reach that cache as well.
    EXPECT_EQ(store.Asset(again)->Nodes().front().tag, "Second") << "released entries load afresh";
}

TEST_F(AddressableStoreTest, ReleasingWhileLoadingDropsTheCallback) {
    AddressableStore store(resources_);
    AddressableHandle handle =
        store.LoadAsync(1, [](AddressableHandle, bool) { FAIL() << "released before done"; });
    // The release comes before any tick, so the load is still pending and its completion must find
    // no one to call.
    store.Release(handle);
    NextFrame();
    EXPECT_FALSE(store.IsLoaded(1));

    LogCapture log;
    // The handle went stale with the first release. Releasing it again warns and changes nothing,
    // so a double release cannot take away another holder's count.
    store.Release(handle);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "release of a handle that is not live"));
}

TEST_F(AddressableStoreTest, AStoreGoneBeforeItsLoadsCompleteIsNotCalledBack) {
    {
        AddressableStore store(resources_);
        // The resource store and the world outlive this scope, so the tick below still completes
        // both loads after the addressable store is gone.
        store.LoadAsync(0, [](AddressableHandle, bool) { FAIL(); });
        // This load has no callback of its own, so it covers what the store itself does on
        // completion.
        AddressableHandle loaded = store.LoadAsync(2);
        (void)loaded;
    }
    NextFrame();
}
