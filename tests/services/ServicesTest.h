#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "KorbaltFoundation/appservices/AppServicesManager.h"
#include "core/EventManager.h"
#include "engine/runtime/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ScopedPlayerPrefs.h"

// A fresh world on a fresh in-memory save, with app services that send
// nothing anywhere.
class ServicesTest : public testing::Test {
protected:
    void SetUp() override {
        EventManager::ResetForTests();
        KorbaltFoundation::AppServicesManager::Install({});
    }
    void TearDown() override { KorbaltFoundation::AppServicesManager::Shutdown(); }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    engine::ScopedPlayerPrefs prefs{*store};
    engine::World world;
};
