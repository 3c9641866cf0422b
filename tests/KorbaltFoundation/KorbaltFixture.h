/*
 * Builds the process-wide services that ad, analytics and attribution tests run against, and takes
 * them down again, so that each test starts from a known state. SetUp points the global settings,
 * reachability, clock and managers at objects made here, and TearDown detaches them before the
 * fixture's members are destroyed. The recording doubles belong to the managers, and the fixture
 * keeps only raw pointers to read them. No ad network exists until a test calls UseNetwork; from
 * then on Frames steps the network and the world in turn.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "KorbaltFoundation/adnetwork/HeadlessAdPresenter.h"
#include "KorbaltFoundation/adnetwork/LocalAdNetwork.h"
#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "KorbaltFoundation/ads/BaseShowInterstitialController.h"
#include "KorbaltFoundation/appservices/AppServicesManager.h"
#include "KorbaltFoundation/attribution/MMPManager.h"
#include "KorbaltFoundation/base/KBTClock.h"
#include "KorbaltFoundation/base/KBTReachability.h"
#include "KorbaltFoundation/remoteconfig/LocalRemoteConfigService.h"
#include "KorbaltFoundation/settings/KorbaltAppSettings.h"
#include "RecordingAnalytics.h"
#include "RecordingAttribution.h"
#include "engine/platform/Reachability.h"
#include "engine/runtime/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/ScopedPlayerPrefs.h"

// A whole ads-and-measurement stack per test: an in-memory player store, a
// world whose frames drain the dispatcher, recording analytics and
// attribution, a pinned wall clock, a reachability the test switches, and a
// local ad network with a headless presenter configured per case.
class KorbaltFixture : public ::testing::Test {
protected:
    using Config = KorbaltFoundation::Ads::LocalAdNetworkConfig;

    void SetUp() override {
        // The random suffix keeps test processes that run at the same time out of each other's
        // directories.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("looline-korbalt-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dataDir_);
        KorbaltFoundation::KorbaltAppSettings::Reset();
        KorbaltFoundation::KorbaltAppSettings::SetDataDir(dataDir_);
        reachability_.SetOverride(true);
        KorbaltFoundation::KBTReachability::Use(&reachability_);
        // The lambda captures this, so TearDown has to replace the source before the fixture goes
        // away.
        KorbaltFoundation::KBTClock::SetSource([this] { return nowMs_.load(); });
        // This value is static, so one left by an earlier test would otherwise carry over into
        // this one.
        KorbaltFoundation::Ads::Impl::BaseShowInterstitialController::SetLastShown(0);
        world_ = std::make_unique<engine::World>();
        InstallServices();
        auto attribution = std::make_unique<RecordingAttribution>();
        // The pointer must be taken before the move below, which leaves the unique_ptr empty.
        attribution_ = attribution.get();
        KorbaltFoundation::MMPManager::Install(std::move(attribution));
    }

    void TearDown() override {
        // The world goes first, while the services are still installed, so whatever its
        // destruction runs can still reach them.
        world_.reset();
        KorbaltFoundation::Ads::AdsMediationController::InstallSdks(nullptr, nullptr);
        network_.reset();
        KorbaltFoundation::AppServicesManager::Shutdown();
        KorbaltFoundation::MMPManager::Shutdown();
        KorbaltFoundation::KBTClock::SetSource({});
        KorbaltFoundation::KBTReachability::Use(nullptr);
        KorbaltFoundation::KorbaltAppSettings::Reset();
        // With an error_code, remove_all reports a failure instead of throwing, so a leftover file
        // cannot fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    void InstallServices() {
        KorbaltFoundation::AppServicesBackend backend;
        auto analytics = std::make_unique<RecordingAnalytics>();
        analytics_ = analytics.get();
        backend.analytics = std::move(analytics);
        // Nothing here creates the config file; a test that wants remote values writes it with
        // WriteFile.
        backend.remoteConfig =
            std::make_unique<KorbaltFoundation::LocalRemoteConfigService>(RemoteConfigFile());
        KorbaltFoundation::AppServicesManager::Install(std::move(backend));
    }

    // Zero delays and watch times: every advert fills and ends within a frame or two.
    static Config Instant() {
        Config config;
        config.fillDelaySeconds = 0;
        config.interstitialCloseCountdownSeconds = 0;
        config.rewardedWatchSeconds = 0;
        // A fixed seed keeps the network's random choices the same from run to run.
        config.randomSeed = 7;
        return config;
    }

    void UseNetwork(const Config& config) {
        presenter_ = std::make_shared<KorbaltFoundation::Ads::HeadlessAdPresenter>();
        network_ = std::make_shared<KorbaltFoundation::Ads::LocalAdNetwork>(config, presenter_);
        // One LocalAdNetwork object fills both SDK roles, so both sides share its state and
        // configuration.
        KorbaltFoundation::Ads::AdsMediationController::InstallSdks(network_, network_);
    }

    KorbaltFoundation::Ads::AdsMediationController& Facade() {
        return *KorbaltFoundation::Ads::AdsMediationController::Instance();
    }

    // One frame after every due network notification has been delivered.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (network_) {
                // Waiting before the tick means that whatever the network has queued for the main
                // thread is there when this frame drains the dispatcher.
                network_->WaitIdle();
            }
            world_->Tick(1.0f / 60.0f);
        }
    }

    // Adding 0.5 rounds to the nearest frame: 0.5 s gives 30.5, cut to 30 frames. The wall clock
    // does not move; that takes AdvanceClock.
    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    void SetOnline(bool online) { reachability_.SetOverride(online); }
    void AdvanceClock(std::int64_t seconds) { nowMs_ += seconds * 1000; }
    std::filesystem::path RemoteConfigFile() const { return dataDir_ / "remote.json"; }
    void WriteFile(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file) << text;
    }

    // Must be declared before prefs_, which binds to the store it points to and is destroyed
    // before it.
    std::unique_ptr<engine::KeyValueStore> store_ = engine::KeyValueStore::OpenInMemory();
    engine::ScopedPlayerPrefs prefs_{*store_};
    engine::Reachability reachability_{[] { return true; }, [] { return 0.0; }, std::nullopt};
    // Milliseconds, and atomic because services may read the clock from other threads.
    // LocalServicesTest spells out this start value in its expected JSON.
    std::atomic<std::int64_t> nowMs_{1'700'000'000'000};
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::World> world_;
    RecordingAnalytics* analytics_ = nullptr;
    RecordingAttribution* attribution_ = nullptr;
    std::shared_ptr<KorbaltFoundation::Ads::HeadlessAdPresenter> presenter_;
    std::shared_ptr<KorbaltFoundation::Ads::LocalAdNetwork> network_;
};
