#pragma once

// The whole app headless from its first scene: every module's components,
// the engine systems the app adds (physics, input, tweens, asset
// completion, the bus's delayed emissions, the null renderer, the UI), an
// in-memory player store, the app settings of content/, a local ad network
// for the main formats and an app-open advert the test fills, fails and
// dismisses, a reachability the test switches and pinned clocks. The two
// scenes come from content/Scenes through GameScenes.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "FakeAppOpenSdk.h"
#include "KorbaltFoundation/adnetwork/HeadlessAdPresenter.h"
#include "KorbaltFoundation/adnetwork/LocalAdNetwork.h"
#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "KorbaltFoundation/ads/BaseShowInterstitialController.h"
#include "KorbaltFoundation/appservices/AppServicesManager.h"
#include "KorbaltFoundation/attribution/MMPManager.h"
#include "KorbaltFoundation/base/KBTClock.h"
#include "KorbaltFoundation/base/KBTReachability.h"
#include "KorbaltFoundation/settings/KorbaltAppSettings.h"
#include "core/EventBusSystem.h"
#include "core/EventManager.h"
#include "engine/anim/SkeletonContentCache.h"
#include "engine/assets/AddressableStore.h"
#include "engine/assets/AssetsSystem.h"
#include "engine/assets/ResourceStore.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/runtime/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/ScopedPlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTestRegistry.h"
#include "gameplay/WorldView.h"
#include "level/GameManager.h"
#include "level/LevelController.h"
#include "services/devices/GameServices.h"
#include "services/startup/GameScenes.h"
#include "services/startup/LoadingStartManager.h"
#include "uiframework/UIManagerStack.h"

// Resets what outlives a world (the bus, the ads and measurement singletons,
// the clocks) before the world is built and after it is gone.
class StartupGlobals {
public:
    StartupGlobals() { Reset(); }
    ~StartupGlobals() { Reset(); }
    StartupGlobals(const StartupGlobals&) = delete;
    StartupGlobals& operator=(const StartupGlobals&) = delete;

private:
    static void Reset() {
        EventManager::ResetForTests();
        KorbaltFoundation::Ads::AdsMediationController::InstallSdks(nullptr, nullptr);
        KorbaltFoundation::AppServicesManager::Shutdown();
        KorbaltFoundation::MMPManager::Shutdown();
        KorbaltFoundation::KBTClock::SetSource({});
        KorbaltFoundation::KBTReachability::Use(nullptr);
        KorbaltFoundation::KorbaltAppSettings::Reset();
        KorbaltFoundation::Ads::Impl::BaseShowInterstitialController::SetLastShown(0);
        LoadingStartManager::SetClock({});
        LoadingStartManager::SetResources(nullptr);
        LevelController::SetResourceStore(nullptr);
        GameServices::SetAddressables(nullptr);
        UIManagerStack::SetClock({});
    }
};

class StartupFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    StartupFixture() {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("looline-startup-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dataDir_);
        KorbaltFoundation::KorbaltAppSettings::Load(LOOLINE_CONTENT_DIR);
        KorbaltFoundation::KorbaltAppSettings::SetDataDir(dataDir_);
        reachability_.SetOverride(true);
        KorbaltFoundation::KBTReachability::Use(&reachability_);
        KorbaltFoundation::KBTClock::SetSource([this] { return nowMs_.load(); });
        LoadingStartManager::SetClock(
            [this] { return engine::LocalClock::AddSeconds(kStartTime, nowMs_ / 1000 - kStartMs / 1000); });
        UIManagerStack::SetClock(
            [this] { return engine::LocalClock::AddSeconds(kStartTime, nowMs_ / 1000 - kStartMs / 1000); });
        KorbaltFoundation::Ads::LocalAdNetworkConfig config;
        config.fillDelaySeconds = 0;
        config.interstitialCloseCountdownSeconds = 0;
        config.rewardedWatchSeconds = 0;
        config.randomSeed = 7;
        network_ = std::make_shared<KorbaltFoundation::Ads::LocalAdNetwork>(
            config, std::make_shared<KorbaltFoundation::Ads::HeadlessAdPresenter>());
        KorbaltFoundation::Ads::AdsMediationController::InstallSdks(network_, appOpen_);

        engine::SkeletonContentCache::SetContentRoot(LOOLINE_CONTENT_DIR);
        resources_.SetWaitForLoads(true);
        atlas_.LoadDirectory(std::string(LOOLINE_CONTENT_DIR) + "/sprites");
        GameServices::SetAddressables(&addressables_);
        LevelController::SetResourceStore(&resources_);
        world_ = std::make_unique<engine::World>();
        AddSystems(*world_);
    }

    ~StartupFixture() override {
        world_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    void AddSystems(engine::World& world) {
        world.AddSystem<engine::PhysicsSystem>(world);
        auto& input = world.AddSystem<engine::InputSystem>(world);
        world.AddSystem<engine::TweenSystem>().SetCapacity(GameManager::kTweenCapacity,
                                                           GameManager::kSequenceCapacity);
        world.AddSystem<engine::AssetsSystem>(resources_);
        world.AddSystem<EventBusSystem>(world);
        world.AddSystem<WorldView>(atlas_, camera_);
        world.AddSystem<engine::RenderSystem>(world, backend_, atlas_, camera_);
        world.AddSystem<engine::UiSystem>(world, &input);
    }

    // GameScenes registered and the loading scene opened, as the app does.
    void Launch() {
        ASSERT_TRUE(GameScenes::Register(*world_, resources_));
        world_->Scenes().Load(GameScenes::kLoading);
    }
    void ReturningPlayer() {
        engine::PlayerPrefs::SetInt("is_first_in_game", 0);
        engine::PlayerPrefs::SetString("last_time_claim", engine::LocalClock::Format(kStartTime));
    }

    // Frames of 1/60 s; the wall clocks move with them.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            network_->WaitIdle();
            world_->Tick(kFrame);
            elapsedMs_ += 1000.0 / 60.0;
            nowMs_ = kStartMs + static_cast<std::int64_t>(elapsedMs_);
        }
    }
    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Seconds of frames until `done` holds (at most `limit`); the limit when it never does.
    double RunUntil(const std::function<bool()>& done, double limit = 20.0) {
        double waited = 0.0;
        while (!done() && waited < limit) {
            Frames(1);
            waited += kFrame;
        }
        return waited;
    }
    // The whole loading scene, through to the game scene with the loading canvas hidden.
    void StartUpToGame() {
        appOpen_->autoFill = true;
        Launch();
        RunUntil([] {
            return LoadingStartManager::Instance() && LoadingStartManager::Instance()->IsStartupFinished();
        });
        appOpen_->Dismiss();
        RunUntil([] { return LoadingStartManager::Instance()->IsStartupFinished(); });
        Frames(2);
    }
    // Jumps the wall clocks, as time away from the app does (no frames run).
    void AwayFor(std::int64_t seconds) {
        elapsedMs_ += seconds * 1000.0;
        nowMs_ = kStartMs + static_cast<std::int64_t>(elapsedMs_);
    }

    float BarFill() const {
        auto* bar = world_->Find("Fill");
        auto* image = bar ? bar->GetComponent<engine::UiImage>() : nullptr;
        return image ? image->FillAmount() : -1.0f;
    }
    void SetOnline(bool online) { reachability_.SetOverride(online); }
    engine::World& World() { return *world_; }

    static constexpr std::int64_t kStartMs = 1'700'000'000'000;
    static constexpr engine::LocalDateTime kStartTime{2024, 5, 1, 12, 0, 0};

    StartupGlobals globals_;
    std::unique_ptr<engine::KeyValueStore> store_ = engine::KeyValueStore::OpenInMemory();
    engine::ScopedPlayerPrefs prefs_{*store_};
    engine::Reachability reachability_{[] { return true; }, [] { return 0.0; }, std::nullopt};
    std::atomic<std::int64_t> nowMs_{kStartMs};
    double elapsedMs_ = 0.0;
    std::filesystem::path dataDir_;
    std::shared_ptr<FakeAppOpenSdk> appOpen_ = std::make_shared<FakeAppOpenSdk>();
    std::shared_ptr<KorbaltFoundation::Ads::LocalAdNetwork> network_;
    engine::ResourceStore resources_{LOOLINE_CONTENT_DIR, GameTestRegistry()};
    engine::AddressableStore addressables_{resources_};
    engine::NullRenderBackend backend_;
    engine::SpriteAtlas atlas_;
    engine::Camera camera_;
    std::unique_ptr<engine::World> world_;  // goes first, before everything it uses
};
