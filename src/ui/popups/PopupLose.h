#pragma once

#include <string_view>
#include <utility>

#include "engine/runtime/Ref.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class Button;
class ComponentRegistry;
class SkeletonAnimation;
class UiImage;
class UiText;
}  // namespace engine
class ShowHideBannerController;
class ShowInterstitialController;
class ShowMrecController;
class ShowRewardedController;

// The popup of a lost level (template 6): the level, the player's
// characters sitting dizzy beside the man's toilet, and three ways on:
// replay (after an interstitial when one is due), skip for a rewarded
// advert, or home. It pays nothing and changes no progress itself.
//
// Button commands: "OnReplayCloseAds", "ShowSkipAds", "BackGame".
class PopupLose : public UIGameCtrl<PopupLose> {
public:
    static void Register(engine::ComponentRegistry& registry);

    void OnReplayCloseAds();
    void ReplayGame();
    void ShowSkipAds();
    void OnSkipRewardClosedAds(bool isSuccess);
    void SkipGame();
    void BackGame();

    engine::UiText* TxtLevel() const { return txtLevel.Get(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnUiCommand(std::string_view command) override;

private:
    void BindAds();
    void ShowPortraits();

    engine::Ref<engine::Button> _btnBack;
    engine::Ref<engine::Button> _btnReplay;
    engine::Ref<engine::Button> _btnRetry;
    engine::Ref<engine::Button> _btnRevive;
    engine::Ref<engine::Button> _btnAddTime;
    engine::Ref<engine::Button> _btnSkip;
    engine::Ref<engine::UiText> txtLevel;
    engine::Ref<engine::SkeletonAnimation> _imgBoy;
    engine::Ref<engine::SkeletonAnimation> _imgGirl;
    engine::Ref<engine::SkeletonAnimation> _imgHand;
    engine::Ref<engine::UiImage> _imgToilet;
    engine::Ref<ShowInterstitialController> showInterstitialReplayGame;
    engine::Ref<ShowRewardedController> showRewardSkip;
    engine::Ref<ShowHideBannerController> showHideBannerController;
    engine::Ref<ShowMrecController> showMrecController;
    bool shown_ = false;
    std::pair<bool, bool> whoPlayed_{true, true};  // {man, girl} of the level just lost
};
