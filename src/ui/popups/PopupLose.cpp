/*
 * Fills the popup of a lost level and routes its ways out to GameManager. Awake binds the advert
 * callbacks that lead on to ReplayGame and SkipGame, while OnEnable writes the caption and shows
 * the portraits. GameManager's isPlayMode and isPlayBonus flags decide which replay or skip runs,
 * with mode tested first, and BackGame clears both. The shown_ flag lets OnDisable act only after
 * OnEnable has run for the registered instance.
 */
#include "ui/popups/PopupLose.h"

#include <string>

#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "data/Constants.h"
#include "data/GameEnums.h"
#include "data/PlayerDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "services/ads/ShowHideBannerController.h"
#include "services/ads/ShowInterstitialController.h"
#include "services/ads/ShowMrecController.h"
#include "services/ads/ShowRewardedController.h"
#include "ui/popups/CharacterPortraits.h"
#include "ui/screens/CurrentLevel.h"
#include "uiframework/UIManager.h"

namespace {

// Shared by replay and skip. Without a UI manager nothing closes, and the caller still carries on.
void CloseThisPopup() {
    if (UIManager* ui = UIManager::Instance())
        ui->OnBackGamePlay();
}

}  // namespace

void PopupLose::Register(engine::ComponentRegistry& registry) {
    registry.Register<PopupLose>("PopupLose")
        .Field("_btnBack", &PopupLose::_btnBack)
        .Field("_btnReplay", &PopupLose::_btnReplay)
        .Field("_btnRetry", &PopupLose::_btnRetry)
        .Field("_btnRevive", &PopupLose::_btnRevive)
        .Field("_btnAddTime", &PopupLose::_btnAddTime)
        .Field("_btnSkip", &PopupLose::_btnSkip)
        .Field("txtLevel", &PopupLose::txtLevel)
        .Field("_imgBoy", &PopupLose::_imgBoy)
        .Field("_imgGirl", &PopupLose::_imgGirl)
        .Field("_imgHand", &PopupLose::_imgHand)
        .Field("_imgToilet", &PopupLose::_imgToilet)
        .Field("showInterstitialReplayGame", &PopupLose::showInterstitialReplayGame)
        .Field("showRewardSkip", &PopupLose::showRewardSkip)
        .Field("showHideBannerController", &PopupLose::showHideBannerController)
        .Field("showMrecController", &PopupLose::showMrecController);
}

void PopupLose::Awake() {
    UIGameCtrl<PopupLose>::Awake();
    if (Instance() == this)
        BindAds();
}

void PopupLose::BindAds() {
    // Both callbacks hold a Ref and test it, since an advert may end after this popup is gone.
    engine::Ref<PopupLose> self(this);
    if (auto* ad = showInterstitialReplayGame.Get())
        ad->SetOnFinished([self] {
            if (self)
                self->ReplayGame();
        });
    if (auto* ad = showRewardSkip.Get()) {
        ad->SetOnRewardedAdsClosed([self](bool rewarded) {
            if (self)
                self->OnSkipRewardClosedAds(rewarded);
        });
    }
}

void PopupLose::OnUiCommand(std::string_view command) {
    if (command == "OnReplayCloseAds") {
        OnReplayCloseAds();
    } else if (command == "ShowSkipAds") {
        ShowSkipAds();
    } else if (command == "BackGame") {
        BackGame();
    } else {
        UIGameCtrl<PopupLose>::OnUiCommand(command);
    }
}

void PopupLose::OnEnable() {
    if (Instance() != this)
        return;
    shown_ = true;
    if (auto* label = txtLevel.Get())
        label->SetText(CurrentLevel::Caption());
    // Kept in a field so that the second pass in Start shows the same pair as this one.
    whoPlayed_ = CharacterPortraits::WhoPlays();
    ShowPortraits();
}

void PopupLose::ShowPortraits() {
    CharacterPortraits::ShowPlayer(_imgBoy.Get(), _imgHand.Get(), _imgGirl.Get(), _imgToilet.Get(),
                                   CharacterPortraits::kDie);
    // Comes second so that it can narrow down what ShowPlayer has just put up, using the pair
    // saved by OnEnable.
    CharacterPortraits::ShowOnlyWhoPlayed(_imgBoy.Get(), _imgHand.Get(), _imgGirl.Get(), whoPlayed_.first,
                                          whoPlayed_.second);
}

// The first opening comes while the template is still being built, before
// the portraits have woken and taken their authored look; dress them again.
void PopupLose::Start() {
    if (Instance() == this)
        ShowPortraits();
}

// OnEnable returns early for a duplicate, so shown_ stays false there and disabling it cannot hide
// the advert of the live popup.
void PopupLose::OnDisable() {
    if (!shown_)
        return;
    shown_ = false;
    if (auto* ads = KorbaltFoundation::Ads::AdsMediationController::Existing(); ads && showMrecController) {
        ads->ForceHideMrec();
    }
}

// ---------------------------------------------------------------- replay

void PopupLose::OnReplayCloseAds() {
    // When ShowIfDue returns true the interstitial has taken over and its finished callback calls
    // ReplayGame; calling it here as well would replay twice.
    if (!ShowInterstitialController::ShowIfDue(showInterstitialReplayGame.Get()))
        ReplayGame();
}

void PopupLose::ReplayGame() {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    gm->hasOne = false;
    CloseThisPopup();
    if (gm->isPlayMode) {
        gm->ReplayModeAndBonus(LevelType::Mode);
    } else if (gm->isPlayBonus) {
        gm->ReplayModeAndBonus(LevelType::Bonus);
    } else {
        gm->Replay();
    }
}

// ---------------------------------------------------------------- skip

void PopupLose::ShowSkipAds() {
    if (auto* ad = showRewardSkip.Get())
        ad->Show();
}

void PopupLose::OnSkipRewardClosedAds(bool isSuccess) {
    // An advert that earned no reward arrives as false, and the popup just stays open.
    if (isSuccess)
        SkipGame();
}

void PopupLose::SkipGame() {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    // Read before anything is closed or skipped, so the tests below see the level that was lost.
    const int level = CurrentLevel::Number();
    if (gm->isPlayMode) {
        // On the level numbered TOTAL_GAME_LEVEL_MODE there is no skip and the popup stays open;
        // normal levels are held to their own total further down.
        if (level == Constants::TOTAL_GAME_LEVEL_MODE)
            return;
        CloseThisPopup();
        gm->SkipLevelMode();
    } else if (gm->isPlayBonus) {
        gm->SkipLevelBonus();  // closes the popup itself and goes on with the normal levels
    } else {
        if (level == Constants::TOTAL_GAME_LEVEL)
            return;
        CloseThisPopup();
        gm->SkipLevel();
    }
}

// ---------------------------------------------------------------- home

void PopupLose::BackGame() {
    GameManager* gm = GameManager::Instance();
    if (gm) {
        // Cleared so that a later ReplayGame or SkipGame does not take a normal level for a mode
        // or bonus game.
        gm->isPlayMode = false;
        gm->isPlayBonus = false;
    }
    if (UIManager* ui = UIManager::Instance())
        ui->BackGameHome();
    // Home opens even without a game manager, so gm is tested again here; with no manager or no
    // current level the reset is skipped. It runs last, after the home screen has been asked for.
    if (LevelManager* manager = gm ? gm->CurrentLevelManager() : nullptr)
        manager->ResetLevelState();
}
