#pragma once

#include <functional>
#include <memory>

#include "engine/platform/LocalDateTime.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class ComponentRegistry;
class GameObject;
class ResourceRequest;
class ResourceStore;
class SceneLoadOperation;
class TweenSystem;
class UiImage;
}  // namespace engine

// The start-up of the app, from the loading scene to the game scene:
// brings the ads, analytics, remote-config and attribution services up one
// frame apart, loads the game scene behind the loading bar, shows the
// app-open advert when one is ready, fades the loading panel and lets the
// game scene in. Afterwards it stays (across scene loads) to show the
// app-open advert again when the player comes back after 10 s or more.
//
// The bar: `_timeLoading` seconds (linear) to 0.75, cut short as soon as the
// app-open advert is ready or its load failed, then 0.7 s to full.
//
// The first manager registers and persists; a later one stays inert.
class LoadingStartManager : public engine::Component {
public:
    static constexpr const char* kIconKey = "Icon/IconCharacter";
    static constexpr int kGameScene = 1;
    static constexpr float kFirstPartFill = 0.75f;
    static constexpr float kFinishSeconds = 0.7f;
    static constexpr float kFadeAlpha = 0.2f;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kHideDelaySeconds = 0.05f;
    static constexpr long long kReturnShowsAdSeconds = 10;

    using Clock = std::function<engine::LocalDateTime()>;

    static LoadingStartManager* Instance() { return s_instance.Get(); }
    static void Register(engine::ComponentRegistry& registry);

    // The store the character icon loads from; the app sets it before the
    // loading scene starts. Unset: no icon, the rest runs.
    static void SetResources(engine::ResourceStore* resources) { resources_ = resources; }
    // "Now" for the time away from the app; the system's local time until set.
    static void SetClock(Clock now) { ClockSource() = std::move(now); }
    // A run opened straight into a level (a developer's --level) shows no
    // app-open advert at launch: it would stand over the level asked for.
    static void SetLaunchAdvertSkipped(bool skipped) { launchAdvertSkipped_ = skipped; }

    // The app calls this when its window loses (false) or regains (true)
    // the focus, or goes to the background and back; before the manager has
    // started, or without one, nothing happens.
    static void NotifyAppFocus(bool focused);
    void OnAppStateChanged(bool foreground);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsStartupFinished() const { return startupFinished_; }
    const engine::LocalDateTime& SleepTime() const { return _sleepTime; }

private:
    static bool AppOpenAdvertAllowed();
    static Clock& ClockSource();
    static engine::LocalDateTime Now();

    engine::Routine InitRoutine();
    engine::Routine HideAfterFade();
    void LoadIcon();
    void OnIconLoaded(const engine::ResourceRequest& request);
    void RunLoadingBar();
    void FinishLoadingBar();
    void OnAppOpenFinished();
    void StartGameScene();
    void ShowConnectionMark();
    static bool AppOpenSettled();
    engine::TweenSystem* Tweens() const;
    engine::Tween FillBarTo(float fill, float duration);

    inline static engine::Ref<LoadingStartManager> s_instance;
    inline static engine::ResourceStore* resources_ = nullptr;
    inline static bool launchAdvertSkipped_ = false;

    engine::Ref<engine::CanvasGroup> _group;
    engine::Ref<engine::GameObject> _mainLoading;
    engine::Ref<engine::UiImage> _imgLoading;
    float _timeLoading = 5.0f;
    engine::Ref<engine::GameObject> noInternet;
    engine::Ref<engine::GameObject> _ingameDebug;
    engine::Ref<engine::GameObject> _pointLoadIcon;
    engine::Ref<engine::GameObject> _point;

    std::shared_ptr<engine::ResourceRequest> _objLoadResources;
    engine::Ref<engine::GameObject> _initIcon;
    engine::LocalDateTime _sleepTime = engine::LocalDateTime::Latest();
    std::shared_ptr<engine::SceneLoadOperation> _loadSceneAsync;
    engine::Tween _tween;
    bool listening_ = false;
    bool barFinishing_ = false;
    bool startupFinished_ = false;
};
