/*
 * Drives the lobby: refreshes its labels and music on each showing, and turns button commands into
 * starting a level, opening a popup or writing a short notice. Starting a level may pass through
 * an interstitial, whose finished callback, bound at waking, calls the method that really starts
 * play; with no advert to show, that method is called at once. Managers and authored references
 * are looked up at the moment of use, and a step whose target is absent is skipped. The lobby's
 * own setup runs only for the instance the base class holds as current.
 */
#include "ui/screens/UIHome.h"

#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/Constants.h"
#include "data/GameEnums.h"
#include "data/PlayerDataManager.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTween.h"
#include "level/GameManager.h"
#include "level/LevelController.h"
#include "level/LevelLoader.h"
#include "services/ads/ShowInterstitialController.h"
#include "services/sound/SoundManager.h"
#include "services/spawn/AssetSpawner.h"
#include "ui/screens/internal/LevelCaption.h"
#include "uiframework/UIManager.h"
#include "uiframework/UIManagerStack.h"

namespace {

constexpr int kHomeMusicTrack = 0;
constexpr int kCelebrationEffect = 0;
constexpr int kLevelsBeforeInterstitial = 2;  // the very first level starts without an advert
constexpr float kSettingsScaleTime = 0.3f;

// A target scale and the seconds of one swing towards it. The way back takes as long, so 0.9 over
// 0.5 s makes one full beat a second, and the side buttons' 1.5 s one beat in three seconds.
struct Pulse {
    float scale;
    float duration;
};
constexpr Pulse kPlayPulse{0.9f, 0.5f};
constexpr Pulse kSidePulse{0.85f, 1.5f};

// Accepts null, so callers can pass a button reference that was never authored.
void SetInteractable(engine::Button* button, bool interactable) {
    if (button)
        button->SetInteractable(interactable);
}

}  // namespace

void UIHome::Register(engine::ComponentRegistry& registry) {
    // The strings are the keys authored data is matched by; renaming a member is harmless as long
    // as its string stays the same.
    registry.Register<UIHome>("UIHome")
        .Field("_btnPlay", &UIHome::_btnPlay)
        .Field("play", &UIHome::play)
        .Field("_btnWorldMap", &UIHome::_btnWorldMap)
        .Field("_btnSkins", &UIHome::_btnSkins)
        .Field("_btnRopeMode", &UIHome::_btnRopeMode)
        .Field("_btnNoAds", &UIHome::_btnNoAds)
        .Field("lockMazeMode", &UIHome::lockMazeMode)
        .Field("txtMazeCaption", &UIHome::txtMazeCaption)
        .Field("_txtLevel", &UIHome::_txtLevel)
        .Field("listImage", &UIHome::listImage)
        .Field("homeAtlas", &UIHome::homeAtlas)
        .Field("showInterstitial", &UIHome::showInterstitial)
        .Field("showInterstitialOpenMazeMode", &UIHome::showInterstitialOpenMazeMode)
        .Field("_point", &UIHome::_point)
        .Field("popupNoti", &UIHome::popupNoti);
}

// ---------------------------------------------------------------- life cycle

void UIHome::Awake() {
    UIGameCtrl<UIHome>::Awake();
    // Compared only after the base has run. A second copy of the screen must not rebind the
    // adverts, or their results would go to the copy.
    if (Instance() == this)
        BindAds();
}

void UIHome::BindAds() {
    // The callbacks hold a Ref instead of a bare this: an advert can finish after the screen is
    // gone, and the check inside then turns the call into nothing.
    engine::Ref<UIHome> self(this);
    if (auto* ad = showInterstitial.Get())
        ad->SetOnFinished([self] {
            if (self)
                self->OpenGamePlay();
        });
    if (auto* ad = showInterstitialOpenMazeMode.Get()) {
        ad->SetOnFinished([self] {
            if (self)
                self->PlayLevelMazeMode();
        });
    }
}

void UIHome::Start() {
    if (Instance() != this)
        return;
    PlayerDataManager* data = PlayerDataManager::Instance();
    // A purchase stored in an earlier run disables the button here; one made in this run does so
    // in OpenNoAds.
    if (data && data->IsNoAds())
        SetInteractable(_btnNoAds.Get(), false);
    if (AssetSpawner* spawner = AssetSpawner::Instance(); spawner && _point) {
        spawner->Spawn(kCelebrationEffect, _point->GetTransform());
    }
    StartPulses();
    EventManager::StartListening(EventConstants::IS_NO_ADS, EventCallback(this, &UIHome::RemoveBanner));
    listening_ = true;
}

void UIHome::StartPulses() {
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens)
        return;
    auto pulse = [&](engine::Button* button, Pulse how) {
        auto* rect = button ? button->Object().GetComponent<engine::RectTransform>() : nullptr;
        if (!rect)
            return;
        // The handles are kept in pulses_ because these tweens loop without an end of their own.
        pulses_.push_back(engine::UiTween::ScaleTo(*tweens, *rect, how.scale, how.duration)
                              .SetEase(engine::EaseType::InOutSine)
                              .SetLoops(-1, engine::LoopType::Yoyo));
    };
    pulse(_btnPlay.Get(), kPlayPulse);
    pulse(_btnWorldMap.Get(), kSidePulse);
    pulse(_btnSkins.Get(), kSidePulse);
}

void UIHome::OnEnable() {
    if (Instance() != this)
        return;
    // Music already playing is left alone, so showing the lobby doesn't restart the track.
    if (SoundManager* sound = SoundManager::Instance(); sound && !sound->BgMusic().IsPlaying()) {
        sound->playMusic(kHomeMusicTrack, true);
    }
    ShowLevelLabel();
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data)
        return;
    // Past the last level the button isn't disabled here; it just keeps the state it had.
    if (data->GetDataLevelGame() <= Constants::TOTAL_GAME_LEVEL)
        SetInteractable(_btnPlay.Get(), true);
    // IsOpenMazeMode() reads the other way round from its name: true means the maze is still
    // locked, as OpenMazeMode also treats it. The lock picture is therefore removed when it is
    // false.
    if (!data->IsOpenMazeMode() && lockMazeMode)
        lockMazeMode->SetActive(false);
    ShowMazeCaption();
}

// Once every timed level is passed the series starts again from the first
// (the game manager wraps it), and the maze button says which round it is.
void UIHome::ShowMazeCaption() {
    engine::UiText* caption = txtMazeCaption.Get();
    GameManager* gm = GameManager::Instance();
    if (!caption || !gm) {
        return;
    }
    const int round = gm->TimedRound();
    // Round 1 shows the bare caption "迷宫"; round 2 gives "迷宫 第2轮".
    caption->SetText(round > 1 ? kMazeCaption + std::string(" 第") + std::to_string(round) + "轮"
                               : kMazeCaption);
}

void UIHome::ShowLevelLabel() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    engine::UiText* label = _txtLevel.Get();
    if (!data || !label)
        return;
    // Read anew on every showing, so the label follows progress made since the lobby was last
    // open.
    label->SetText(LevelCaption::OfTotal(data->GetDataLevelGame(), Constants::TOTAL_GAME_LEVEL));
}

// Listening to "isNoAds" starts once, at the first start, and ends at the
// first hiding: later showings do not listen again.
void UIHome::OnDisable() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->StopBgMusic();
    // Also false when Start returned early, so a copy that never listened has nothing to take
    // back.
    if (!listening_)
        return;
    EventManager::StopListening(EventConstants::IS_NO_ADS, EventCallback(this, &UIHome::RemoveBanner));
    listening_ = false;
}

void UIHome::OnUiCommand(std::string_view command) {
    // Commands are matched letter for letter, including the odd capitals of
    // "OPenPopupToiletBuild"; changing a string here cuts off the button that sends it. What isn't
    // matched goes on to the base, which handles "OnBackPressed".
    if (command == "ShowAds") {
        ShowAds();
    } else if (command == "OpenMazeMode") {
        OpenMazeMode();
    } else if (command == "OpenNoAds") {
        OpenNoAds();
    } else if (command == "OpenPopupSettings") {
        OpenPopupSettings();
    } else if (command == "OpenPopupWorldMap") {
        OpenPopupWorldMap();
    } else if (command == "OpenPopupSkins") {
        OpenPopupSkins();
    } else if (command == "OPenPopupToiletBuild") {
        OPenPopupToiletBuild();
    } else {
        UIGameCtrl<UIHome>::OnUiCommand(command);
    }
}

// ---------------------------------------------------------------- play

void UIHome::ShowAds() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    ShowInterstitialController* ad = showInterstitial.Get();
    // A stored level of 0 or 1 starts without an advert, 2 and above asks for one. Without player
    // data the level test is passed over and the advert is shown if there is one.
    if (!ad || (data && data->GetDataLevelGame() < kLevelsBeforeInterstitial)) {
        OpenGamePlay();
    } else {
        ad->Show();
    }
}

void UIHome::OpenGamePlay() {
    // The lobby steps back before the play screen is asked for, and the level itself is started
    // last. This is also the advert's finished callback, so it must not rely on anything ShowAds
    // worked out.
    OnBackPressed();
    if (LevelController* level = LevelController::Instance())
        level->isChoosingLevel = false;
    if (UIManager* ui = UIManager::Instance())
        ui->OpenUIGamePlay();
    LevelLoader::StartGamePlay();
}

void UIHome::OpenMazeMode() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    // True means locked (see OnEnable): the player gets the notice and neither advert nor level
    // follows.
    if (data && data->IsOpenMazeMode()) {
        ShowNotice(kMazeLockedNotice);
        return;
    }
    if (ShowInterstitialController* ad = showInterstitialOpenMazeMode.Get()) {
        ad->Show();
    } else {
        PlayLevelMazeMode();
    }
}

void UIHome::PlayLevelMazeMode() {
    OnBackPressed();
    if (UIManager* ui = UIManager::Instance())
        ui->OpenUIGamePlay();
    if (GameManager* gm = GameManager::Instance()) {
        // The flag is set after the call, so it ends up true whatever the call does with it.
        gm->PlayLevelModeAndBonus(LevelType::Mode);
        gm->isPlayMode = true;
    }
}

// ---------------------------------------------------------------- the rest

void UIHome::OpenNoAds() {
    SetInteractable(_btnNoAds.Get(), false);
    // Stored before the event goes out, so a listener that asks the player data finds the new
    // state.
    if (PlayerDataManager* data = PlayerDataManager::Instance())
        data->SetIsNoAds(true);
    EventManager::EmitEvent(EventConstants::IS_NO_ADS);
}

void UIHome::OpenDialog(int indexUI) {
    UIManager* ui = UIManager::Instance();
    UIManagerStack* stack = UIManagerStack::Instance();
    // The number serves twice: it finds the screen in the stack and tells the manager which
    // template it is.
    if (ui && stack)
        ui->OpenUIDialog(stack->ScreenFrom(indexUI), indexUI);
}

void UIHome::OpenPopupSettings() {
    // Opened first, then looked up again for the tween. No starting scale is set here, so the
    // popup grows from whatever scale it has at that moment.
    OpenDialog(kSettingsTemplate);
    UIManagerStack* stack = UIManagerStack::Instance();
    UIGameCtrl<>* settings = stack ? stack->ScreenFrom(kSettingsTemplate) : nullptr;
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (settings && tweens)
        tweens->ScaleTo(settings->GetTransform(), engine::Vec2{1.0f, 1.0f}, kSettingsScaleTime);
}

void UIHome::OpenPopupWorldMap() {
    OpenDialog(kWorldMapTemplate);
}

void UIHome::OpenPopupSkins() {
    OpenDialog(kShopTemplate);
}

void UIHome::OPenPopupToiletBuild() {
    ShowNotice(kComingSoonNotice);
}

// The notice hides itself after a moment; here it is only shown and written.
void UIHome::ShowNotice(const char* text) {
    engine::GameObject* notice = popupNoti.Get();
    if (!notice)
        return;
    // Activated and moved behind its siblings in order before the text is written, so one notice
    // object serves every message and the latest text replaces the one before.
    notice->SetActive(true);
    notice->SetAsLastSibling();
    if (auto* label = notice->GetComponentInChildren<engine::UiText>(true))
        label->SetText(text);
}

void UIHome::RemoveBanner() {
    UIManager* ui = UIManager::Instance();
    // With no banner controller on the UI manager there is nothing to hide, and the ad service
    // isn't touched.
    if (!ui || !ui->ShowHideBannerController())
        return;
    if (auto* ads = KorbaltFoundation::Ads::AdsMediationController::Existing())
        ads->ForceHideBanner();
}
