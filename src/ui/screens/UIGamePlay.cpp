/*
 * Runs the screen around a level: caption, countdown, and the back, replay, skip and hint buttons.
 * A button command enters a ShowAds method, which either shows an advert or acts at once; after an
 * advert, the callbacks set in BindAds() carry the action on. Replay and skip then pass through
 * StartDelayed(), which lets one coroutine at a time end the level, wait and call GameManager. The
 * flags isPlayMode, isPlayBonus, isEndGame and hasOne on GameManager are shared with the rest of
 * the game and steer most branches here.
 */
#include "ui/screens/UIGamePlay.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "KorbaltFoundation/ads/AppOpenAdManager.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/Constants.h"
#include "data/PlayerDataManager.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "level/GameManager.h"
#include "level/LevelLoader.h"
#include "level/LevelObj.h"
#include "services/ads/ShowInterstitialController.h"
#include "services/ads/ShowRewardedController.h"
#include "services/sound/SoundManager.h"
#include "services/waits/Yielders.h"
#include "ui/screens/CurrentLevel.h"
#include "uiframework/UIManager.h"

namespace {

constexpr int kGameplayMusicTrack = 1;

// Without a GameManager the answer is false, so callers treat the level as still running.
bool LevelHasEnded() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->isEndGame;
}

// On a phone a full-screen advert pauses the game beneath it; here it is an
// overlay, so the clock has to wait by itself, or a hint paid for with a
// video (or the advert on coming back to the game) would cost a timed level.
bool AdvertCoversTheLevel() {
    using KorbaltFoundation::Ads::AdsMediationController;
    using KorbaltFoundation::Ads::AppOpenAdManager;
    // Adverts come from two sources that are asked separately: the mediation controller and the
    // app-open manager, which may not exist.
    if (AdsMediationController::IsFullscreenAdsShowing())
        return true;
    const AppOpenAdManager* appOpen = AppOpenAdManager::Instance();
    return appOpen && appOpen->IsShowing();
}

// "{0:00}:{1:00}": whole minutes and whole seconds of what is left.
std::string ClockText(float seconds) {
    // 125.7 seconds gives 2 minutes and 5 seconds, so "02:05". Both parts round down, so the last
    // 0.9 seconds already read "00:00".
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
    return text;
}

}  // namespace

void UIGamePlay::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIGamePlay>("UIGamePlay")
        .Field("_btnBack", &UIGamePlay::_btnBack)
        .Field("_btnReplay", &UIGamePlay::_btnReplay)
        .Field("_btnHint", &UIGamePlay::_btnHint)
        .Field("_btnSkip", &UIGamePlay::_btnSkip)
        .Field("_txtLevel", &UIGamePlay::_txtLevel)
        .Field("_imgSkip", &UIGamePlay::_imgSkip)
        .Field("txtTimeLevelMode", &UIGamePlay::txtTimeLevelMode)
        .Field("showInterstitialReplay", &UIGamePlay::showInterstitialReplay)
        .Field("showInterstitialBackGame", &UIGamePlay::showInterstitialBackGame)
        .Field("showRewardGame", &UIGamePlay::showRewardGame)
        .Field("showRewardHint", &UIGamePlay::showRewardHint)
        .Field("timeRemaining", &UIGamePlay::timeRemaining);
}

// ---------------------------------------------------------------- life cycle

void UIGamePlay::Awake() {
    UIGameCtrl<UIGamePlay>::Awake();
    // A second instance must not take over the advert callbacks or the caption source of the live
    // screen.
    if (Instance() != this)
        return;
    BindAds();
    // Replays reload the level whose number the caption shows.
    engine::Ref<UIGamePlay> self(this);
    // LevelLoader keeps this function, so it holds a Ref and not a bare pointer; once the screen
    // or its label is gone it returns an empty text.
    LevelLoader::SetCaptionSource([self] {
        engine::UiText* label = self ? self->_txtLevel.Get() : nullptr;
        return label ? label->Text() : std::string();
    });
}

void UIGamePlay::OnDestroy() {
    // The source is cleared by its owner alone, so destroying a duplicate does not cut off the
    // live screen.
    if (Instance() == this)
        LevelLoader::SetCaptionSource({});
    UIGameCtrl<UIGamePlay>::OnDestroy();
}

// Sets the second half of each advert step. The interstitial callbacks go straight to the action,
// while the rewarded ones pass on whether the reward was earned. The callbacks hold a Ref because
// an advert may finish after the screen is gone.
void UIGamePlay::BindAds() {
    engine::Ref<UIGamePlay> self(this);
    if (auto* replay = showInterstitialReplay.Get()) {
        replay->SetOnFinished([self] {
            if (self)
                self->ReplayGame();
        });
    }
    if (auto* back = showInterstitialBackGame.Get()) {
        back->SetOnFinished([self] {
            if (self)
                self->BackGame();
        });
    }
    if (auto* skip = showRewardGame.Get()) {
        skip->SetOnRewardedAdsClosed([self](bool rewarded) {
            if (self)
                self->OnSkipRewardAdsClose(rewarded);
        });
    }
    if (auto* hint = showRewardHint.Get()) {
        hint->SetOnRewardedAdsClosed([self](bool rewarded) {
            if (self)
                self->OnHintRewardedAdsClose(rewarded);
        });
    }
}

void UIGamePlay::OnEnable() {
    if (Instance() != this)
        return;
    if (auto* data = PlayerDataManager::Instance();
        data && data->UnlockToiletShop() == Constants::TOTAL_TOILET_SHOP) {
        data->SetSubmitChooseToilet(1);
    }
    if (auto* sound = SoundManager::Instance())
        sound->playMusic(kGameplayMusicTrack, true);
    // A starting value; ChangeTextLevel() replaces it with the level's own time in play mode.
    timeRemaining = kDefaultTimeRemaining;
    actionPending_ = false;
    EventManager::StartListening(EventConstants::CHANGE_TEXT_LEVEL,
                                 EventCallback(this, &UIGamePlay::ChangeTextLevel));
    // Records that OnEnable() ran to its end, so that OnDisable() undoes just what was really set
    // up.
    listening_ = true;
    PictureStillParts(true);
}

void UIGamePlay::OnDisable() {
    // An instance that returned early from OnEnable() leaves here, and so does not stop the music
    // or the event handling of the live screen.
    if (!listening_)
        return;
    if (auto* sound = SoundManager::Instance()) {
        sound->StopSound(GameSound::Running);
        sound->StopBgMusic();
    }
    EventManager::StopListening(EventConstants::CHANGE_TEXT_LEVEL,
                                EventCallback(this, &UIGamePlay::ChangeTextLevel));
    listening_ = false;
    // A delayed replay or skip stops with the screen; the next showing starts clean.
    actionPending_ = false;
    PictureStillParts(false);
}

void UIGamePlay::OnUiCommand(std::string_view command) {
    if (command == "ShowAdsBackGame") {
        ShowAdsBackGame();
    } else if (command == "ShowAdsReplayGame") {
        ShowAdsReplayGame();
    } else if (command == "ShowAdsSkipGame") {
        ShowAdsSkipGame();
    } else if (command == "ShowAdsHint") {
        ShowAdsHint();
    } else {
        UIGameCtrl<UIGamePlay>::OnUiCommand(command);
    }
}

// ---------------------------------------------------------------- caption and clock

void UIGamePlay::ChangeTextLevel() {
    if (auto* label = _txtLevel.Get())
        label->SetText(CurrentLevel::Caption());
    GameManager* gm = GameManager::Instance();
    // In play mode the clock restarts from the loaded level, so the event has to come after
    // LevelObj holds the new level. Without a LevelObj the earlier time stays.
    if (gm && gm->isPlayMode) {
        if (LevelObj* level = LevelObj::Instance())
            timeRemaining = level->timeLevelMode;
    }
}

void UIGamePlay::Update() {
    RunClock();
}

// Runs once per frame. It hides the clock outside play mode, holds it while the level is over or
// covered, and otherwise counts down and reports the time-out.
void UIGamePlay::RunClock() {
    GameManager* gm = GameManager::Instance();
    engine::UiText* label = txtTimeLevelMode.Get();
    if (!gm || !gm->isPlayMode) {
        if (label)
            label->Object().SetActive(false);
        return;
    }
    if (label)
        label->Object().SetActive(true);
    // a won or lost level keeps its clock: a time-out after the end would report a lost level
    if (timeRemaining <= 0.0f || gm->isEndGame || AdvertCoversTheLevel())
        return;
    timeRemaining -= GetWorld().Time().DeltaTime();
    if (label)
        label->SetText(ClockText(timeRemaining));
    if (timeRemaining <= kTimeUpAt) {
        // Written outright because a frame can step past zero: ClockText(-0.01) rounds both parts
        // down to -1 and would show "-1:-1".
        if (label)
            label->SetText("00:00");
        // hasOne keeps the loss from being reported twice; ReportTimeUp() sets it together with
        // isEndGame, which stops the clock from the next frame on.
        if (!gm->hasOne)
            ReportTimeUp();
    }
}

void UIGamePlay::ReportTimeUp() {
    // The reason is stored before the event goes out, so that listeners can read it while handling
    // the event.
    EventManager::SetData(EventConstants::CHECK_LOSE, std::string("TimeUp"));
    EventManager::EmitEvent(EventConstants::CHECK_LOSE);
    if (GameManager* gm = GameManager::Instance()) {
        gm->isLose = true;
        gm->isEndGame = true;
        gm->hasOne = true;
    }
}

// ---------------------------------------------------------------- back

void UIGamePlay::ShowAdsBackGame() {
    ShowInterstitialController* ad = showInterstitialBackGame.Get();
    // With no advert due the player leaves at once. With one due in a running level, the advert's
    // callback calls BackGame(). With one due after the level has ended, the press does nothing.
    if (!ad || !ad->ShouldShowInterstitial()) {
        BackGame();
    } else if (!LevelHasEnded()) {
        ad->Show();
    }
}

void UIGamePlay::BackGame() {
    // Tested again here because this also runs as the advert's callback, some time after the
    // button press.
    if (LevelHasEnded())
        return;
    EventManager::EmitEvent(EventConstants::END_GAME);
    if (GameManager* gm = GameManager::Instance()) {
        // CurrentLevel and the replay and skip branches read these flags, so leaving them set
        // would make the next level count as timed or bonus.
        gm->isPlayMode = false;
        gm->isPlayBonus = false;
    }
    OnBackPressed();
    if (UIManager* ui = UIManager::Instance())
        ui->BackGameHome();
}

// ---------------------------------------------------------------- replay

void UIGamePlay::ShowAdsReplayGame() {
    // When an advert is shown, ReplayGame() follows from its callback; calling it here as well
    // would start the replay too early.
    if (!ShowInterstitialController::ShowIfDue(showInterstitialReplay.Get()))
        ReplayGame();
}

void UIGamePlay::ReplayGame() {
    GameManager* gm = GameManager::Instance();
    // Cleared even if the level has ended; the clock still stands then, because RunClock() tests
    // isEndGame too.
    if (gm)
        gm->hasOne = false;
    if (LevelHasEnded())
        return;
    // The bonus flag is tested first, so it wins if both flags are set.
    if (gm && gm->isPlayBonus) {
        StartDelayed(DelayReplayGameLevelBonus());
    } else if (gm && gm->isPlayMode) {
        StartDelayed(DelayReplayGameLevelMode());
    } else {
        StartDelayed(DelayReplayGame());
    }
}

// ---------------------------------------------------------------- skip

void UIGamePlay::ShowAdsSkipGame() {
    auto* ads = KorbaltFoundation::Ads::AdsMediationController::Instance();
    // With no rewarded advert available the skip goes ahead without one. Otherwise it waits for
    // OnSkipRewardAdsClose(), and an advert closed without its reward skips nothing.
    if (!ads || !ads->IsRewardedAvailable()) {
        SkipGame();
    } else if (!LevelHasEnded()) {
        if (auto* ad = showRewardGame.Get())
            ad->Show();
    }
}

void UIGamePlay::OnSkipRewardAdsClose(bool isSuccess) {
    if (isSuccess)
        SkipGame();
}

void UIGamePlay::SkipGame() {
    GameManager* gm = GameManager::Instance();
    if (gm)
        gm->hasOne = false;
    if (LevelHasEnded())
        return;
    // The last level has no next one, so a skip there does nothing: with 90 normal levels, 89 can
    // be skipped and 90 cannot. Timed levels have their own total.
    const int level = CurrentLevel::Number();
    if (gm && gm->isPlayMode) {
        if (level != Constants::TOTAL_GAME_LEVEL_MODE)
            StartDelayed(DelaySkipGameLevelMode());
    } else if (level != Constants::TOTAL_GAME_LEVEL) {
        StartDelayed(DelaySkipGame());
    }
}

// ---------------------------------------------------------------- hint

void UIGamePlay::ShowAdsHint() {
    // The hint opens from the closing callback and only with the reward earned; without the ad
    // component the press does nothing.
    if (auto* ad = showRewardHint.Get())
        ad->Show();
}

void UIGamePlay::OnHintRewardedAdsClose(bool isSuccess) {
    if (isSuccess)
        OpenHint();
}

void UIGamePlay::OpenHint() {
    // The use is counted before the two events go out, so listeners that read usingHint find this
    // hint included.
    if (GameManager* gm = GameManager::Instance())
        gm->usingHint += 1;
    EventManager::EmitEvent(EventConstants::ACTIVE_HINT);
    EventManager::EmitEvent(EventConstants::ACTIVE_HAND_HINT);
}

// ---------------------------------------------------------------- delayed level steps

// One replay or skip at a time: a second press inside the 0.4 s would
// otherwise replay twice or skip two levels.
void UIGamePlay::StartDelayed(engine::Routine routine) {
    if (actionPending_)
        return;
    // Set before the routine starts, because the routine itself clears it after its wait.
    // OnDisable() clears it too, for a routine that never gets that far.
    actionPending_ = true;
    StartRoutine(std::move(routine));
}

// END_GAME goes out first and the reload follows after the wait, which gives listeners time to
// wind the level down. GameManager is looked up after the wait, as it may have gone in the
// meantime, and the pending flag is cleared either way so the buttons work again.
engine::Routine UIGamePlay::DelayReplayGame() {
    EventManager::EmitEvent(EventConstants::END_GAME);
    co_await Yielders::Get(kActionDelay);
    actionPending_ = false;
    if (GameManager* gm = GameManager::Instance())
        gm->ReplayUIGamePlay();
}

engine::Routine UIGamePlay::DelayReplayGameLevelMode() {
    EventManager::EmitEvent(EventConstants::END_GAME);
    co_await Yielders::Get(kActionDelay);
    actionPending_ = false;
    // Timed and bonus levels share one reload method, and the argument tells it which kind to
    // load.
    if (GameManager* gm = GameManager::Instance())
        gm->ReplayUIGamePlayModeAndBonus(LevelType::Mode);
}

engine::Routine UIGamePlay::DelayReplayGameLevelBonus() {
    EventManager::EmitEvent(EventConstants::END_GAME);
    co_await Yielders::Get(kActionDelay);
    actionPending_ = false;
    if (GameManager* gm = GameManager::Instance())
        gm->ReplayUIGamePlayModeAndBonus(LevelType::Bonus);
}

// Takes the same steps as a replay, but moves on to another level at the end. The pending flag is
// freed before SkipLevel(), so it does not block a press on the new level.
engine::Routine UIGamePlay::DelaySkipGame() {
    EventManager::EmitEvent(EventConstants::END_GAME);
    co_await Yielders::Get(kActionDelay);
    actionPending_ = false;
    if (GameManager* gm = GameManager::Instance())
        gm->SkipLevel();
}

engine::Routine UIGamePlay::DelaySkipGameLevelMode() {
    EventManager::EmitEvent(EventConstants::END_GAME);
    co_await Yielders::Get(kActionDelay);
    actionPending_ = false;
    // Timed levels advance through their own call, matching the separate total tested in
    // SkipGame().
    if (GameManager* gm = GameManager::Instance())
        gm->SkipLevelMode();
}

// The background and the buttons around a level stand still while the
// level moves: drawn from one picture they cost a third of the frame's CPU
// without a GPU. The first screens, where memory peaks at start-up, keep
// the usual rule.
void UIGamePlay::PictureStillParts(bool onLevel) {
    // The setting belongs to the shared render backend and outlives this screen, so OnDisable()
    // has to put the default back. Without a render system there is nothing to set.
    if (auto* render = GetWorld().GetSystem<engine::RenderSystem>()) {
        render->Backend().SetStillLayerFrom(onLevel ? kStillLayerOnLevel
                                                    : engine::RenderBackend::kStillLayerFromWindows);
    }
}
