/*
 * Runs the launch sequence from the first frame of the loading screen to the running game scene.
 * Start begins the icon load and InitRoutine, which starts the services, preloads the game scene
 * without activating it and then runs the bar. From there control passes through callbacks:
 * RunLoadingBar, FinishLoadingBar, an optional app-open advert, OnAppOpenFinished, StartGameScene
 * and HideAfterFade. A missing part of the screen shortens this chain but does not stop it.
 * Afterwards the manager stays on to time absences from the app and offer an advert on return.
 */
#include "services/startup/LoadingStartManager.h"

#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "KorbaltFoundation/ads/AppOpenAdManager.h"
#include "KorbaltFoundation/appservices/AppServicesManager.h"
#include "KorbaltFoundation/attribution/MMPManager.h"
#include "KorbaltFoundation/base/KBTReachability.h"
#include "data/PlayerDataManager.h"
#include "data/RemoteConfigManager.h"
#include "engine/assets/ResourceRequest.h"
#include "engine/assets/ResourceStore.h"
#include "engine/log/Log.h"
#include "engine/platform/LocalClock.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTween.h"
#include "services/sound/SoundManager.h"
#include "services/spawn/AssetSpawner.h"
#include "services/waits/Yielders.h"

namespace {

constexpr int kCelebrationEffect = 0;
constexpr int kLobbyMusic = 0;

}  // namespace

void LoadingStartManager::Register(engine::ComponentRegistry& registry) {
    registry.Register<LoadingStartManager>("LoadingStartManager")
        .Field("_group", &LoadingStartManager::_group)
        .Field("_mainLoading", &LoadingStartManager::_mainLoading)
        .Field("_imgLoading", &LoadingStartManager::_imgLoading)
        .Field("_timeLoading", &LoadingStartManager::_timeLoading)
        .Field("noInternet", &LoadingStartManager::noInternet)
        .Field("_ingameDebug", &LoadingStartManager::_ingameDebug)
        .Field("_pointLoadIcon", &LoadingStartManager::_pointLoadIcon)
        .Field("_point", &LoadingStartManager::_point);
}

// The clock is empty until one is assigned through the returned reference; Now() uses the system
// time as long as it is empty.
LoadingStartManager::Clock& LoadingStartManager::ClockSource() {
    static Clock now;
    return now;
}

engine::LocalDateTime LoadingStartManager::Now() {
    return ClockSource() ? ClockSource()() : engine::LocalClock::SystemNow();
}

// ---------------------------------------------------------------- life cycle

void LoadingStartManager::Awake() {
    _sleepTime = engine::LocalDateTime::Latest();
    if (auto* debug = _ingameDebug.Get())
        debug->SetActive(false);
    // A second manager is neither registered nor kept across scene loads, and its Start returns
    // early. It is not destroyed here, though its debug object has been switched off.
    if (Instance())
        return;
    s_instance.Reset(this);
    GetWorld().DontDestroyOnLoad(Object());
}

void LoadingStartManager::Start() {
    // A second manager would load the game scene a second time.
    if (Instance() != this)
        return;
    // The frame rate is the engine's fixed 60 Hz; nothing to set here.
    if (AssetSpawner* spawner = AssetSpawner::Instance(); spawner && _point) {
        spawner->Spawn(kCelebrationEffect, _point->GetTransform());
    }
    LoadIcon();
    StartRoutine(InitRoutine());
    // Focus changes are ignored until this point, so they cannot start an advert before the launch
    // sequence has begun.
    listening_ = true;
}

void LoadingStartManager::OnDestroy() {
    listening_ = false;
    if (Instance() == this)
        s_instance.Reset();
}

// ---------------------------------------------------------------- the icon

void LoadingStartManager::LoadIcon() {
    if (!resources_) {
        engine::Log::Warning(
            "LoadingStartManager: no resource store was set; the character icon is not shown");
        return;
    }
    // The load may finish after the manager is gone; the Ref then tests false and the result is
    // dropped.
    engine::Ref<LoadingStartManager> self(this);
    _objLoadResources = resources_->LoadAsync(kIconKey, [self](const engine::ResourceRequest& request) {
        if (self)
            self->OnIconLoaded(request);
    });
}

void LoadingStartManager::OnIconLoaded(const engine::ResourceRequest& request) {
    if (!request.Succeeded()) {
        engine::Log::Error(std::string("LoadingStartManager: the icon '") + kIconKey +
                           "' did not load: " + request.Error());
        return;
    }
    engine::GameObject* point = _pointLoadIcon.Get();
    if (!point)
        return;
    engine::GameObject& icon =
        request.Asset()->Instantiate(GetWorld(), point->GetTransform().Position(), point);
    // The icon keeps its place under the load point but starts unrotated and at scale 1, whatever
    // its template says.
    icon.GetTransform().SetRotation(0.0f);
    icon.GetTransform().SetLocalScale({1.0f, 1.0f});
    _initIcon.Reset(&icon);
}

// ---------------------------------------------------------------- services, one frame apart

engine::Routine LoadingStartManager::InitRoutine() {
    // The app-open advert is requested first so that it has the longest time to load. With six
    // frame waits in this routine, the bar starts on the sixth frame after it begins. A service
    // whose instance is null is skipped without a log.
    co_await engine::NextFrame();
    if (auto* appOpen = KorbaltFoundation::Ads::AppOpenAdManager::Instance()) {
        appOpen->LoadAd(KorbaltFoundation::Ads::ScreenOrientation::Portrait);
    }
    co_await engine::NextFrame();
    if (auto* services = KorbaltFoundation::AppServicesManager::Instance())
        services->Initialize(true);
    RemoteConfigManager::Init();
    co_await engine::NextFrame();
    if (auto* attribution = KorbaltFoundation::MMPManager::Instance())
        attribution->Initialize();
    co_await engine::NextFrame();
    if (auto* ads = KorbaltFoundation::Ads::AdsMediationController::Instance()) {
        ads->InitInterstitial();
        ads->InitRewardedAds();
        ads->InitRewardedInterstitialAds();
    }
    co_await engine::NextFrame();
    _loadSceneAsync = GetWorld().Scenes().LoadAsync(kGameScene);
    // Activation is held back until StartGameScene; otherwise the game scene could replace the
    // loading screen while the bar is still filling.
    if (_loadSceneAsync)
        _loadSceneAsync->SetAllowSceneActivation(false);
    co_await engine::NextFrame();
    RunLoadingBar();
}

// ---------------------------------------------------------------- the bar

bool LoadingStartManager::AppOpenSettled() {
    // True once waiting longer brings nothing: an advert is ready or the last load failed. Without
    // an advert manager it stays false, so the first part of the bar runs its full _timeLoading.
    auto* appOpen = KorbaltFoundation::Ads::AppOpenAdManager::Instance();
    return appOpen && (appOpen->IsAdAvailable() || appOpen->LastLoadFailed());
}

engine::TweenSystem* LoadingStartManager::Tweens() const {
    return GetWorld().GetSystem<engine::TweenSystem>();
}

// Returns an empty tween when the bar or the tween system is missing. Callers must test IsActive,
// because callbacks set on an empty tween would not carry the sequence on.
engine::Tween LoadingStartManager::FillBarTo(float fill, float duration) {
    engine::TweenSystem* tweens = Tweens();
    engine::UiImage* bar = _imgLoading.Get();
    if (!tweens || !bar)
        return {};
    return engine::UiTween::FillTo(*tweens, *bar, fill, duration)
        .SetEase(engine::EaseType::Linear)
        .SetLink(*this);
}

void LoadingStartManager::ShowConnectionMark() {
    if (auto* mark = noInternet.Get())
        mark->SetActive(!KorbaltFoundation::KBTReachability::IsReachable());
}

void LoadingStartManager::RunLoadingBar() {
    ShowConnectionMark();
    engine::Ref<LoadingStartManager> self(this);
    _tween = FillBarTo(kFirstPartFill, _timeLoading);
    if (!_tween.IsActive()) {
        engine::Log::Error(
            "LoadingStartManager: no loading bar or no tween system; the game scene opens at once");
        FinishLoadingBar();
        return;
    }
    // The first part ends early when the advert has settled, or else after _timeLoading, so a slow
    // advert cannot hold the launch longer than that.
    _tween.OnUpdate([self] {
        if (self && AppOpenSettled()) {
            self->_tween.Kill();
            self->FinishLoadingBar();
        }
    });
    _tween.OnComplete([self] {
        if (self)
            self->FinishLoadingBar();
    });
}

void LoadingStartManager::FinishLoadingBar() {
    // The update callback, the completion callback and the path without a bar all lead here. The
    // flag lets the first one through, so the advert and the fade are not started twice.
    if (barFinishing_)
        return;
    barFinishing_ = true;
    engine::Ref<LoadingStartManager> self(this);
    engine::Tween finish = FillBarTo(1.0f, kFinishSeconds);
    // Without a bar there is no finishing tween to wait for, and the launch advert is passed over
    // as well.
    if (!finish.IsActive()) {
        OnAppOpenFinished();
        return;
    }
    // The connection mark is set once when the bar starts and then refreshed on every update of
    // this finishing part.
    finish.OnUpdate([self] {
        if (self)
            self->ShowConnectionMark();
    });
    finish.OnComplete([self] {
        if (!self)
            return;
        // launchAdvertSkipped_ affects just this launch advert; OnAppStateChanged does not look at
        // it. With no advert to show, the sequence goes straight to the fade.
        auto* appOpen = AppOpenAdvertAllowed() && !launchAdvertSkipped_
                            ? KorbaltFoundation::Ads::AppOpenAdManager::Instance()
                            : nullptr;
        if (!appOpen) {
            self->OnAppOpenFinished();
            return;
        }
        appOpen->ShowAdIfAvailable([self] {
            if (self)
                self->OnAppOpenFinished();
        });
    });
}

// A player who turned adverts off sees no app-open advert, at launch or on
// coming back (rewarded videos stay, as they are asked for).
bool LoadingStartManager::AppOpenAdvertAllowed() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    return !(data && data->IsNoAds());
}

// ---------------------------------------------------------------- the fade and the game scene

void LoadingStartManager::OnAppOpenFinished() {
    engine::TweenSystem* tweens = Tweens();
    engine::CanvasGroup* group = _group.Get();
    // With nothing to fade, or nothing to fade it with, the game scene starts at once.
    if (!tweens || !group) {
        StartGameScene();
        return;
    }
    engine::Ref<LoadingStartManager> self(this);
    engine::UiTween::FadeTo(*tweens, *group, kFadeAlpha, kFadeSeconds).SetLink(*this).OnComplete([self] {
        if (self)
            self->StartGameScene();
    });
}

void LoadingStartManager::StartGameScene() {
    // The handle is null when the scene load did not start; the rest of the clean-up still runs.
    if (_loadSceneAsync)
        _loadSceneAsync->SetAllowSceneActivation(true);
    PlayerDataManager* data = PlayerDataManager::Instance();
    // Missing player data counts as a first launch, so the lobby music is not started here in
    // either case.
    const bool firstLaunch = !data || data->IsFirstInGame();
    if (SoundManager* sound = SoundManager::Instance(); sound && !firstLaunch)
        sound->playMusic(kLobbyMusic, true);
    if (engine::CanvasGroup* group = _group.Get())
        GetWorld().Destroy(group->Object());
    // The manager was marked to survive scene loads, so this routine can still finish after the
    // game scene takes over.
    StartRoutine(HideAfterFade());
}

engine::Routine LoadingStartManager::HideAfterFade() {
    co_await Yielders::Get(kHideDelaySeconds);
    if (auto* canvas = _mainLoading.Get())
        canvas->SetActive(false);
    // Set after the delay, when the loading canvas is already hidden, not when the game scene is
    // activated.
    startupFinished_ = true;
}

// ---------------------------------------------------------------- coming back to the app

void LoadingStartManager::NotifyAppFocus(bool focused) {
    if (LoadingStartManager* manager = Instance(); manager && manager->listening_) {
        manager->OnAppStateChanged(focused);
    }
}

void LoadingStartManager::OnAppStateChanged(bool foreground) {
    if (!foreground) {
        // The absence is measured from here: leaving at 10:00:00 and returning at 10:00:40 gives
        // 40 seconds to compare with kReturnShowsAdSeconds.
        _sleepTime = Now();
        return;
    }
    // _sleepTime starts at the latest date, so a first foreground never counts.
    if (engine::LocalClock::SecondsBetween(_sleepTime, Now()) >= kReturnShowsAdSeconds &&
        AppOpenAdvertAllowed()) {
        if (auto* appOpen = KorbaltFoundation::Ads::AppOpenAdManager::Instance())
            appOpen->ShowAdIfAvailable([] {});
    }
    // Restarting the count on return means that a second foreground report, with no background
    // report between, measures from this one and not from the old absence.
    _sleepTime = Now();
}
