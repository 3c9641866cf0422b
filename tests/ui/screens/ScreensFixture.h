#pragma once

// A headless game with the real screen templates of content/UI: the level
// flow (player data, game manager, level controller, end-game listener),
// the screen stack and manager from UI/UIRoot, and a tween system. Levels
// themselves are not placed (no addressable store), so operations that
// load a level only move the counters and the screens.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "KorbaltFoundation/adnetwork/HeadlessAdPresenter.h"
#include "KorbaltFoundation/adnetwork/LocalAdNetwork.h"
#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "KorbaltFoundation/ads/BaseShowInterstitialController.h"
#include "KorbaltFoundation/base/KBTReachability.h"
#include "core/EventManager.h"
#include "data/PlayerDataManager.h"
#include "engine/anim/SkeletonContentCache.h"
#include "engine/assets/ResourceStore.h"
#include "engine/platform/Reachability.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/ScopedPlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "game/GameTestRegistry.h"
#include "level/GameManager.h"
#include "level/LevelController.h"
#include "level/LevelFlowScene.h"
#include "uiframework/UIManager.h"
#include "uiframework/UIManagerStack.h"

class ScreensFixture : public ::testing::Test {
protected:
    using Interstitial = KorbaltFoundation::Ads::Impl::BaseShowInterstitialController;

    // `rewardedWatchSeconds`: how long, in the world's real time, each
    // rewarded video plays before it counts as watched.
    explicit ScreensFixture(double rewardedWatchSeconds = 0) {
        EventManager::ResetForTests();
        engine::SkeletonContentCache::SetContentRoot(LOOLINE_CONTENT_DIR);
        KorbaltFoundation::KBTReachability::Use(&reachability_);
        Interstitial::SetLastShown(0);
        // Adverts fill at once unless a test installs another network.
        UseAdNetwork(1.0, rewardedWatchSeconds);
        world.AddSystem<engine::TweenSystem>();
        engine::PlayerPrefs::SetInt("is_first_in_game", 0);
        engine::PlayerPrefs::SetInt("NoAds", 1);  // no interstitials unless a test wants them
        manager = &LevelFlowScene::Build(world, {nullptr, &resources});
        resources.Load("UI/UIRoot")->Instantiate(world);
        world.RunFrames(1);
    }
    ~ScreensFixture() override {
        // The tests' own listeners went with the test object.
        EventManager::ResetForTests();
        world.RunFrames(1);
        LevelController::SetResourceStore(nullptr);
        KorbaltFoundation::Ads::AdsMediationController::InstallSdks(nullptr, nullptr);
        KorbaltFoundation::KBTReachability::Use(nullptr);
        Interstitial::SetLastShown(0);
    }

    // A local ad network whose requests fill with this chance, instantly.
    void UseAdNetwork(double fillRate, double rewardedWatchSeconds = 0) {
        KorbaltFoundation::Ads::LocalAdNetworkConfig config;
        config.fillRate = fillRate;
        config.fillDelaySeconds = 0;
        config.interstitialCloseCountdownSeconds = 0;
        config.rewardedWatchSeconds = rewardedWatchSeconds;
        config.randomSeed = 7;
        presenter_ = std::make_shared<KorbaltFoundation::Ads::HeadlessAdPresenter>();
        network_ = std::make_shared<KorbaltFoundation::Ads::LocalAdNetwork>(config, presenter_);
        KorbaltFoundation::Ads::AdsMediationController::InstallSdks(network_, network_);
    }
    // Loads a rewarded video, so the next request can show one.
    void LoadRewarded() {
        KorbaltFoundation::Ads::AdsMediationController::Instance()->InitRewardedAds();
        Frames(5);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (network_)
                network_->WaitIdle();
            world.Tick(1.0f / 60.0f);
        }
    }
    void RunFor(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    PlayerDataManager& Data() { return *PlayerDataManager::Instance(); }
    LevelController& Controller() { return *LevelController::Instance(); }
    UIManagerStack& Stack() { return *UIManagerStack::Instance(); }
    UIManager& Manager() { return *UIManager::Instance(); }

    // The button under `screen` whose click sends `command`.
    static engine::Button* ButtonFor(engine::GameObject& screen, const std::string& command) {
        for (engine::Button* button : screen.GetWorld().FindObjectsOfType<engine::Button>(true)) {
            if (button->Command() != command)
                continue;
            for (engine::GameObject* o = &button->Object(); o; o = o->Parent()) {
                if (o == &screen)
                    return button;
            }
        }
        return nullptr;
    }
    // Clicks the button of `screen` bound to `command`, as the player would.
    static void Press(engine::GameObject& screen, const std::string& command) {
        engine::Button* button = ButtonFor(screen, command);
        ASSERT_NE(nullptr, button) << "no button sends " << command;
        button->Click();
    }

    engine::ResourceStore resources{LOOLINE_CONTENT_DIR, GameTestRegistry()};
    std::unique_ptr<engine::KeyValueStore> store_ = engine::KeyValueStore::OpenInMemory();
    engine::ScopedPlayerPrefs prefs_{*store_};
    engine::Reachability reachability_{[] { return true; }, [] { return 0.0; }, std::nullopt};
    std::shared_ptr<KorbaltFoundation::Ads::HeadlessAdPresenter> presenter_;
    std::shared_ptr<KorbaltFoundation::Ads::LocalAdNetwork> network_;
    engine::World world;  // last: its objects go before the stores they use
    GameManager* manager = nullptr;
};
