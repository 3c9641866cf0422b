/*
 * Gives each data test a new world, an in-memory store behind PlayerPrefs and a recorder in place
 * of real analytics. SetUp first resets the static state that earlier tests may have left, then
 * installs the recorder and creates the PlayerDataManager. TearDown reloads the skin list and
 * shuts the services down.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "AnalyticsRecorder.h"
#include "core/EventManager.h"
#include "data/PlayerDataManager.h"
#include "data/StoredCounter.h"
#include "data/internal/DataUnlockNewSkin.h"
#include "engine/runtime/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ScopedPlayerPrefs.h"

// A world with the player data store on a fresh in-memory save and
// analytics that records.
class DataTest : public testing::Test {
protected:
    void SetUp() override {
        EventManager::ResetForTests();
        StoredCounter::ForgetReportsForTests();
        DataUnlockNewSkin::Reload();
        analytics = &AnalyticsRecorder::Install(world);
        data = &world.CreateObject("PlayerData").AddComponent<PlayerDataManager>();
    }
    void TearDown() override {
        DataUnlockNewSkin::Reload();
        KorbaltFoundation::AppServicesManager::Shutdown();
    }

    engine::World world;
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    // Has to stay below store: it is built from *store, and members are destroyed in reverse
    // order, so it goes before the store does.
    engine::ScopedPlayerPrefs prefs{*store};
    AnalyticsRecorder* analytics = nullptr;
    PlayerDataManager* data = nullptr;
};
