/*
 * Sets up a small game around the real UIManager and UIManagerStack, with generated template files
 * and empty screen classes in place of the shipped ones. The constructor writes the templates,
 * registers the types that they name and fixes the clock; a test then adjusts the player data and
 * calls StartUp(), which instantiates the root template and runs one frame. Saved data goes to an
 * in-memory store, and the destructor resets the static hooks and deletes the folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "data/PlayerDataManager.h"
#include "engine/assets/ResourceStore.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ScopedPlayerPrefs.h"
#include "engine/ui/UiComponents.h"
#include "uiframework/UIGameCtrl.h"
#include "uiframework/UIManager.h"
#include "uiframework/UIManagerStack.h"
#include "uiframework/UiFrameworkComponents.h"

// Screen classes standing in for the real ones.
class TestHome : public UIGameCtrl<TestHome> {};
// Each class passes itself to UIGameCtrl and so gets an Instance() of its own, by which the tests
// tell the screens apart.
class TestGamePlay : public UIGameCtrl<TestGamePlay> {};
class TestSettings : public UIGameCtrl<TestSettings> {};
class TestDailyReward : public UIGameCtrl<TestDailyReward> {};
class TestWin : public UIGameCtrl<TestWin> {};

// A world with the two managers over a folder of one-object screen
// templates: home, gameplay (also number 4), settings (2), win (5), daily
// reward; the other numbers are placeholders.
class ScreenStackFixture : public ::testing::Test {
protected:
    // The initialisers follow the order of the member declarations: prefs_ needs store_ to exist
    // already, and root_ is filled with templates before the resource store is made over it.
    ScreenStackFixture()
        : store_(engine::KeyValueStore::OpenInMemory()), prefs_(*store_), root_(MakeFolder()) {
        engine::RegisterUiComponents(registry_);
        RegisterUiFrameworkComponents(registry_);
        registry_.Register<TestHome>("TestHome");
        registry_.Register<TestGamePlay>("TestGamePlay");
        registry_.Register<TestSettings>("TestSettings");
        registry_.Register<TestDailyReward>("TestDailyReward");
        registry_.Register<TestWin>("TestWin");
        registry_.Register<PlayerDataManager>("PlayerDataManager");
        resources_ = std::make_unique<engine::ResourceStore>(root_, registry_);
        world_.CreateObject("PlayerData").AddComponent<PlayerDataManager>();
        // Time stands still at noon on 1 May 2024, and the daily reward tests count their days
        // back from it.
        UIManagerStack::SetClock([] { return engine::LocalDateTime{2024, 5, 1, 12, 0, 0}; });
        UIManagerStack::SetFirstLaunchPlay([this] { ++firstLaunchPlays_; });
    }
    ~ScreenStackFixture() override {
        // Both hooks are static and outlive the fixture, and the launch hook holds this, so they
        // must be emptied before the object goes.
        UIManagerStack::SetClock({});
        UIManagerStack::SetFirstLaunchPlay({});
        std::filesystem::remove_all(root_);
    }

    PlayerDataManager& Data() { return *PlayerDataManager::Instance(); }
    // Call this before StartUp(). The last claim lies one hour before the fixed clock, so the
    // daily reward is not due and start-up leaves home alone on the stack.
    void ReturningPlayer() {
        Data().SetIsFirstInGame(false);
        Data().SetLastTimeClaimTime({2024, 5, 1, 11, 0, 0});
    }

    // Builds the managers as the game scene does and runs their first frame.
    UIManagerStack& StartUp() {
        std::shared_ptr<const engine::Template> root = resources_->Load("UI/UIRoot");
        EXPECT_TRUE(root);
        root->Instantiate(world_);
        world_.RunFrames(1);
        return *UIManagerStack::Instance();
    }

    // Static because it runs while the members are still being initialised. The process id and
    // test name in the path keep tests that run at the same time out of each other's folders.
    static std::filesystem::path MakeFolder() {
        std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("looline-screens-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "UI");
        auto write = [&](const std::string& name, const std::string& type) {
            std::ofstream(dir / "UI" / (name + ".json"))
                << R"({"root": {"components": [{"type": ")" << type << R"("}]}})";
        };
        write("Home", "TestHome");
        write("GamePlay", "TestGamePlay");
        write("DailyReward", "TestDailyReward");
        std::string list;
        // The position in the list is the template number: entry 5 is "UI/Screen_5" and holds
        // TestWin, while a number such as 3 gets the placeholder.
        for (int n = 0; n < 17; ++n) {
            const char* type = n == 2   ? "TestSettings"
                               : n == 4 ? "TestGamePlay"
                               : n == 5 ? "TestWin"
                                        : "UIPlaceholderScreen";
            write("Screen_" + std::to_string(n), type);
            list += (n ? ", " : "") + std::string("\"UI/Screen_") + std::to_string(n) + "\"";
        }
        // The "screens" reference ties the stack's parent field to the child object with that id,
        // under which opened screens are placed.
        std::ofstream(dir / "UI" / "UIRoot.json") << R"({"root": {"components": [{"type": "UIManager"},
            {"type": "UIManagerStack", "fields": {"_mainHome": "UI/Home", "_gamePlay": "UI/GamePlay",
             "_dailyReward": "UI/DailyReward", "_uiParent": {"ref": "screens"}, "_listUI": [)"
                                                  << list << R"(]}}],
            "children": [{"id": "screens", "name": "Screens", "components": [{"type": "Canvas"}]}]}})";
        return dir;
    }

    // Declared before prefs_, which is built on it, so it is also destroyed after it.
    std::unique_ptr<engine::KeyValueStore> store_;
    engine::ScopedPlayerPrefs prefs_;
    std::filesystem::path root_;
    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::ResourceStore> resources_;
    engine::World world_;  // last: its objects go before the templates and the registry
    int firstLaunchPlays_ = 0;
};
