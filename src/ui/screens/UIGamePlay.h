#pragma once

#include <string_view>

#include "data/GameEnums.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class Button;
class ComponentRegistry;
class UiImage;
class UiText;
}  // namespace engine
class ShowInterstitialController;
class ShowRewardedController;

// The screen shown while a level is played (template 4): the level caption,
// the clock of a timed level, and the back, replay, hint and skip buttons.
// It never runs a level itself: it emits the level events and, 0.4 s later,
// asks the game manager to replay or skip.
//
// Button commands: "ShowAdsBackGame", "ShowAdsReplayGame", "ShowAdsSkipGame",
// "ShowAdsHint" (and the base's "OnBackPressed"). The ad controllers' results
// are bound when the screen wakes.
class UIGamePlay : public UIGameCtrl<UIGamePlay> {
public:
    static constexpr float kDefaultTimeRemaining = 10.0f;
    static constexpr float kTimeUpAt = 1.0f;     // the clock reports its time-out with a second left
    static constexpr float kActionDelay = 0.4f;  // lets "endGame" clear the level first
    // Windows of pixels what stands still on a level must shade to be drawn
    // from a picture; a level's shade about 2.5.
    static constexpr double kStillLayerOnLevel = 1.5;

    static void Register(engine::ComponentRegistry& registry);

    void ShowAdsReplayGame();
    void ReplayGame();
    void ShowAdsBackGame();
    void BackGame();
    void ShowAdsSkipGame();
    void OnSkipRewardAdsClose(bool isSuccess);
    void SkipGame();
    void ShowAdsHint();
    void OnHintRewardedAdsClose(bool isSuccess);
    void OpenHint();

    // "changeTextLevel": the caption, and a timed level's allowance.
    void ChangeTextLevel();

    engine::UiText* TxtLevel() const { return _txtLevel.Get(); }
    engine::UiText* TxtTimeLevelMode() const { return txtTimeLevelMode.Get(); }
    // A delayed replay or skip is waiting out its 0.4 s.
    bool IsActionPending() const { return actionPending_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUiCommand(std::string_view command) override;

    float timeRemaining = kDefaultTimeRemaining;

private:
    void PictureStillParts(bool onLevel);
    void BindAds();
    void RunClock();
    void ReportTimeUp();
    void StartDelayed(engine::Routine routine);
    engine::Routine DelayReplayGame();
    engine::Routine DelayReplayGameLevelMode();
    engine::Routine DelayReplayGameLevelBonus();
    engine::Routine DelaySkipGame();
    engine::Routine DelaySkipGameLevelMode();

    engine::Ref<engine::Button> _btnBack;
    engine::Ref<engine::Button> _btnReplay;
    engine::Ref<engine::Button> _btnHint;
    engine::Ref<engine::Button> _btnSkip;
    engine::Ref<engine::UiText> _txtLevel;
    engine::Ref<engine::UiImage> _imgSkip;
    engine::Ref<engine::UiText> txtTimeLevelMode;
    engine::Ref<ShowInterstitialController> showInterstitialReplay;
    engine::Ref<ShowInterstitialController> showInterstitialBackGame;
    engine::Ref<ShowRewardedController> showRewardGame;
    engine::Ref<ShowRewardedController> showRewardHint;
    bool actionPending_ = false;
    bool listening_ = false;
};
