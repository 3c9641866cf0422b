// A whole game session without a window, on a real save file, opened as the
// app opens it: the save first, installed as the player's prefs, then the
// session on the same data dir. Shared by the session tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "GameSession.h"
#include "KorbaltFoundation/adnetwork/HeadlessAdPresenter.h"
#include "KorbaltFoundation/adnetwork/LocalAdNetwork.h"
#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "KorbaltFoundation/base/KBTClock.h"
#include "KorbaltFoundation/settings/KorbaltAppSettings.h"
#include "engine/runtime/World.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ScopedPlayerPrefs.h"

class HeadlessSession {
public:
    // Where the adverts take their time from. The app's own way is the wall
    // clock: the interstitial interval counts real seconds and the local ad
    // network fills a second of real time after a request, on its own thread,
    // so what a long session meets depends on how fast the machine runs it.
    // Frames: the ads clock is the world's real time (frames of 1/60 s) and
    // the network answers at once, delivered before the next frame, so the
    // session replays the same on an idle or a loaded machine.
    enum class AdClock { Wall, Frames };

    ~HeadlessSession() { Close(); }

    // Opens the save of `dataDir` and starts the game; false when it does not start.
    bool Open(const std::filesystem::path& dataDir, AdClock adClock = AdClock::Wall) {
        store_ = engine::KeyValueStore::Open(engine::DataDir::SaveFile(dataDir));
        prefs_ = std::make_unique<engine::ScopedPlayerPrefs>(*store_);
        if (adClock == AdClock::Frames)
            PaceAdvertsByFrames();
        GameSession::Options options;
        options.windowed = false;
        options.contentDir = LOOLINE_CONTENT_DIR;
        options.dataDir = dataDir;
        options.online = true;
        session_ = GameSession::Open(options);
        return session_ && session_->StartGame();
    }
    // The session goes before the prefs it reads, and they before their store;
    // the network and the clock after the session, which still uses them.
    void Close() {
        session_.reset();
        if (network_) {
            network_.reset();
            presenter_.reset();
            KorbaltFoundation::KBTClock::SetSource({});
        }
        prefs_.reset();
        store_.reset();
    }

    engine::World& World() { return session_->GetWorld(); }
    // Full-screen adverts shown so far, when they are paced by frames.
    int AdvertsShown() const { return presenter_ ? presenter_->PresentedCount() : 0; }
    // One frame of 1/60 s, after every answer of the ad network that is due.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (network_)
                network_->WaitIdle();
            World().RunFrames(1);
        }
    }
    // Runs frames until `done` holds or `seconds` of game time have passed.
    bool RunUntil(double seconds, const std::function<bool()>& done) {
        for (double end = World().Time().Time() + seconds; World().Time().Time() < end;) {
            Frames(1);
            if (done())
                return true;
        }
        return false;
    }

private:
    // Any whole-second boundary will do; a fixed one keeps the pacing's
    // rounding to whole seconds the same from run to run.
    static constexpr std::int64_t kFirstFrameMs = 1'800'000'000'000;

    // The network the app would make headless, with the shipped settings,
    // except that its answers come at once.
    void PaceAdvertsByFrames() {
        KorbaltFoundation::KorbaltAppSettings::Load(LOOLINE_CONTENT_DIR);
        KorbaltFoundation::Ads::LocalAdNetworkConfig config =
            KorbaltFoundation::KorbaltAppSettings::Get().LocalAdNetwork();
        config.fillDelaySeconds = 0;
        presenter_ = std::make_shared<KorbaltFoundation::Ads::HeadlessAdPresenter>();
        network_ = std::make_shared<KorbaltFoundation::Ads::LocalAdNetwork>(config, presenter_);
        KorbaltFoundation::Ads::AdsMediationController::InstallSdks(network_, network_);
        // While the session is built and torn down the clock holds its last reading.
        nowMs_ = kFirstFrameMs;
        KorbaltFoundation::KBTClock::SetSource([this] {
            if (session_)
                nowMs_ = kFirstFrameMs + std::llround(session_->GetWorld().Time().RealTime() * 1000.0);
            return nowMs_;
        });
    }

    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<engine::ScopedPlayerPrefs> prefs_;
    std::shared_ptr<KorbaltFoundation::Ads::HeadlessAdPresenter> presenter_;
    std::shared_ptr<KorbaltFoundation::Ads::LocalAdNetwork> network_;
    std::int64_t nowMs_ = kFirstFrameMs;
    std::unique_ptr<GameSession> session_;
};
