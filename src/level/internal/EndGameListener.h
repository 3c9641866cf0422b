#pragma once

#include "KorbaltFoundation/ads/BaseShowInterstitialController.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "level/LevelManager.h"

// Watches the run flags every frame and ends the level once per run: a
// win before a loss when both are set, an interstitial's chance 1.25 s
// after the flag when one is due, otherwise the result after 1.5 s.
class EndGameListener : public LevelManager {
public:
    using InterstitialController = KorbaltFoundation::Ads::Impl::BaseShowInterstitialController;

    static constexpr double kDelayBeforeAdvert = 1.25;  // seconds of game time
    static constexpr double kDelayWithoutAdvert = 1.5;

    void Start() override;
    void Update() override;
    // Never used: a run is started by the game manager, not by the listener.
    void StartLevel() override;

    // The finish callbacks of the two interstitial controllers.
    void OpenUIWin() { EndGame(LevelResult::Win); }
    void OpenUILose() { EndGame(LevelResult::Lose); }

    engine::Ref<InterstitialController> showInterWin;
    engine::Ref<InterstitialController> showInterLose;

private:
    void TakeResult(LevelResult result);
    static bool IsAdvertDue(InterstitialController* controller);
    engine::Routine EndWithAdvert(LevelResult result);
    engine::Routine EndWithoutAdvert(LevelResult result);
};
