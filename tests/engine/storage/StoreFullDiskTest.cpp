// A disk that fills up while the game runs: what the file held stays intact,
// the change lives on in memory and is said to be lost, and it reaches the
// file with the next write once there is room again.

#include "engine/storage/FullDisk.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/TempDir.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using engine::KeyValueStore;
using engine::LogCapture;

namespace {

class StoreFullDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = Open();
        store_->SetInt("data_level", 7);
        store_->SetInt("gold", 140);
        store_->SetString("men_skin", "Skin/3_Men");
        ASSERT_FALSE(store_->LostAWrite());
    }
    std::unique_ptr<KeyValueStore> Open() { return KeyValueStore::Open(File()); }
    std::filesystem::path File() const { return dir_ / "save.db"; }
    std::filesystem::path Wal() const { return dir_ / "save.db-wal"; }

    TempDir dir_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_F(StoreFullDiskTest, KeepsWhatWasSavedAndTheRefusedChangeInMemory) {
    LogCapture log;
    {
        FullDisk full(Wal());
        store_->SetInt("gold", 160);
        store_->SetString("big", std::string(64 * 1024, 'x'));
        EXPECT_TRUE(store_->LostAWrite());
        EXPECT_EQ(store_->GetInt("gold"), 160);
        EXPECT_EQ(store_->GetString("big").size(), 64u * 1024u);
        // The game goes on and quits while the disk is still full.
        store_->SetInt("data_level", 8);
        store_.reset();
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not save \"gold\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not save \"big\""));

    auto reopened = Open();
    EXPECT_FALSE(reopened->LostAWrite());
    EXPECT_EQ(reopened->GetInt("data_level"), 7);
    EXPECT_EQ(reopened->GetInt("gold"), 140);
    EXPECT_EQ(reopened->GetString("men_skin"), "Skin/3_Men");
    EXPECT_FALSE(reopened->HasKey("big"));
}

struct RefusedChange {
    const char* name;
    std::function<void(KeyValueStore&)> change;
};

TEST_F(StoreFullDiskTest, ARefusedChangeReachesTheFileWithTheNextWriteThatFits) {
    const RefusedChange changes[] = {
        {"set", [](KeyValueStore& store) { store.SetInt("gold", 160); }},
        {"set text", [](KeyValueStore& store) { store.SetString("big", std::string(5000, 'x')); }},
        {"delete", [](KeyValueStore& store) { store.DeleteKey("men_skin"); }},
        {"delete all then set",
         [](KeyValueStore& store) {
             store.DeleteAll();
             store.SetInt("data_level", 1);
         }},
    };
    for (const RefusedChange& refused : changes) {
        SCOPED_TRACE(refused.name);
        store_->DeleteAll();
        store_->SetInt("data_level", 7);
        store_->SetInt("gold", 140);
        store_->SetString("men_skin", "Skin/3_Men");
        store_->Flush();
        {
            FullDisk full(Wal());
            refused.change(*store_);
            ASSERT_TRUE(store_->LostAWrite());
        }
        // Room again: the next change carries the refused ones with it.
        store_->SetInt("count_total_in_game", 2);
        const engine::StoreEntries expected = store_->Entries();
        store_.reset();
        auto reopened = Open();
        EXPECT_EQ(reopened->DumpJson(), KeyValueStore::DumpJson(expected));
        store_ = std::move(reopened);
    }
}

}  // namespace
