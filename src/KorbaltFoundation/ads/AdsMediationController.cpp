/*
 * Runs one set of full-screen adverts, banners and MRECs over two ad adapters. Awake builds the
 * adapters over the installed SDKs or a local network; each Init call then starts loading its
 * format, and failures and closed adverts lead to further loads. SDK callbacks pass through a
 * main-thread handoff before they touch the controller's state. A full-screen show stores the
 * caller's callback and raises a shared flag, which the closed or failed event clears before
 * calling back. Banners and MRECs follow stacks of requests in which the newest entry decides what
 * is visible.
 */
#include "KorbaltFoundation/ads/AdsMediationController.h"

#include <algorithm>
#include <cmath>

#include "KorbaltFoundation/adnetwork/HeadlessAdPresenter.h"
#include "KorbaltFoundation/adnetwork/LocalAdNetwork.h"
#include "KorbaltFoundation/ads/KBTData.h"
#include "KorbaltFoundation/base/KBTClock.h"
#include "KorbaltFoundation/base/KBTReachability.h"
#include "KorbaltFoundation/mediation/CollapsibleBannerAdsMediation.h"
#include "KorbaltFoundation/mediation/MaxAdsMediation.h"
#include "KorbaltFoundation/settings/KorbaltAppSettings.h"
#include "KorbaltFoundation/threads/KBTMainThreadDispatcher.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace KorbaltFoundation::Ads {
namespace {

// Fixed wait used while the network is unreachable, instead of the growing one.
constexpr double kOfflineRetrySeconds = 10.0;
// Caps the doubling wait at 2^5 = 32 seconds.
constexpr int kMaxRetryExponent = 5;

AdsMediationController* g_instance = nullptr;
// Kept outside the component so that the static getters work without a facade. Both values outlive
// a facade, which is why Awake resets them.
bool isFullScreenAdsShowing = false;
std::int64_t lastFullscreenAdsShown = 0;

// Shared ownership: a facade copies these pointers in CreateAdapters, so installing others later
// affects the next facade and not the running one.
struct InstalledSdks {
    std::shared_ptr<IMediationSdk> mediation;
    std::shared_ptr<ISecondaryAdSdk> secondary;
};

InstalledSdks& Installed() {
    static InstalledSdks sdks;
    return sdks;
}

}  // namespace

// Also covers a facade destroyed without OnDestroy. The comparison keeps a duplicate from clearing
// the pointer to the real one.
AdsMediationController::~AdsMediationController() {
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

// Returns the known facade, else one found in the world while g_instance is unset, else a new one
// on a persistent object. Null when there is no current world.
AdsMediationController* AdsMediationController::Instance() {
    if (g_instance) {
        return g_instance;
    }
    engine::World* world = engine::World::Current();
    if (!world) {
        return nullptr;
    }
    if (auto* existing = world->FindObjectOfType<AdsMediationController>(true)) {
        return existing;
    }
    engine::GameObject& object = world->CreateObject("AdsMediationController");
    world->DontDestroyOnLoad(object);
    object.AddComponent<AdsMediationController>();
    // Awake stores this pointer, so the result counts on Awake running inside AddComponent.
    return g_instance;
}

AdsMediationController* AdsMediationController::Existing() {
    return g_instance;
}

void AdsMediationController::InstallSdks(std::shared_ptr<IMediationSdk> mediation,
                                         std::shared_ptr<ISecondaryAdSdk> secondary) {
    Installed() = {std::move(mediation), std::move(secondary)};
}

bool AdsMediationController::IsFullscreenAdsShowing() {
    return isFullScreenAdsShowing;
}
std::int64_t AdsMediationController::LastFullscreenAdsShown() {
    return lastFullscreenAdsShown;
}
// Before the first advert has ended this subtracts 0 and gives the whole Unix time, so a
// minimum-gap check passes.
std::int64_t AdsMediationController::MilisecondsFromLastFullscreenAdsShown() {
    return KBTClock::NowMilliseconds() - lastFullscreenAdsShown;
}

// ---------------------------------------------------------------- life cycle

void AdsMediationController::Awake() {
    // A second facade removes itself before it builds adapters, so the first one keeps its state
    // and callbacks.
    if (g_instance && g_instance != this) {
        GetWorld().Destroy(*this);
        return;
    }
    g_instance = this;
    // A new facade is a new run of the app: no advert is on screen yet.
    isFullScreenAdsShowing = false;
    lastFullscreenAdsShown = 0;
    KBTMainThreadDispatcher::Instance();
    mainThread = std::this_thread::get_id();
    // Must be set before CreateAdapters, because the app-open manager and the subscribed callbacks
    // take copies of it.
    handoff_ = MainThreadHandoff(mainThread, LifeTokenOf());
    CreateAdapters();
}

void AdsMediationController::OnDestroy() {
    // Adapters unsubscribe from their SDKs here, before anything they point at goes.
    adsMediation.reset();
    collapsibleMediation_.reset();
    // This raw pointer refers to one of the two adapters just released, so it must not outlive
    // them.
    _bannerMediation = nullptr;
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

// Takes the installed SDKs and fills a missing one with a local network. With neither installed,
// one network object serves both roles; with just the mediation SDK installed, the network stands
// in as the secondary.
void AdsMediationController::CreateAdapters() {
    const KorbaltAppSettings& settings = KorbaltAppSettings::Get();
    mediationSdk_ = Installed().mediation;
    secondarySdk_ = Installed().secondary;
    if (!mediationSdk_ || !secondarySdk_) {
        auto network = std::make_shared<LocalAdNetwork>(settings.LocalAdNetwork(),
                                                        std::make_shared<HeadlessAdPresenter>());
        mediationSdk_ = mediationSdk_ ? mediationSdk_ : network;
        secondarySdk_ = secondarySdk_ ? secondarySdk_ : network;
    }
    adsMediation = std::make_unique<MaxAdsMediation>(mediationSdk_, settings);
    collapsibleMediation_ = std::make_unique<CollapsibleBannerAdsMediation>(secondarySdk_, settings);
    appOpen_ =
        std::make_unique<AppOpenAdManager>(secondarySdk_, settings.AdUnitId(AdFormat::AppOpen), handoff_);
    // Callbacks are attached before Init, so an event raised during Init is not lost.
    Subscribe(*adsMediation);
    collapsibleMediation_->onBannerLoadFailed = [this, h = handoff_] {
        h.Run([this] { OnCollapsibleBannerFailed(); });
    };
    adsMediation->Init();
    collapsibleMediation_->Init();
}

// Each callback captures the handoff by value and does its work inside Run. Network names are
// copied into the inner lambda because the SDK's reference may be gone by the time it runs.
void AdsMediationController::Subscribe(BaseAdsMediation& adapter) {
    const MainThreadHandoff h = handoff_;
    adapter.onInterstitialLoaded = [this, h](const std::string& network) {
        h.Run([this, network] { OnLoaded(AdFormat::Interstitial, network); });
    };
    adapter.onInterstitialLoadFailed = [this, h] { h.Run([this] { OnLoadFailed(AdFormat::Interstitial); }); };
    adapter.onInterstitialClosed = [this, h] { h.Run([this] { FinishInterstitial(true); }); };
    adapter.onInterstitialDisplayFailed = [this, h] { h.Run([this] { FinishInterstitial(false); }); };
    adapter.onRewardedLoaded = [this, h](const std::string& network) {
        h.Run([this, network] { OnLoaded(AdFormat::Rewarded, network); });
    };
    adapter.onRewardedLoadFailed = [this, h] { h.Run([this] { OnLoadFailed(AdFormat::Rewarded); }); };
    // Only notes the reward; the caller hears of it after the video has closed.
    adapter.onRewardEarned = [this, h] { h.Run([this] { gotRewarded = true; }); };
    adapter.onRewardedClosed = [this, h] { h.Run([this] { OnRewardedClosed(); }); };
    adapter.onRewardedDisplayFailed = [this, h] { h.Run([this] { OnRewardedDisplayFailed(); }); };
    adapter.onRewardedInterstitialLoaded = [this, h](const std::string& network) {
        h.Run([this, network] { OnLoaded(AdFormat::RewardedInterstitial, network); });
    };
    adapter.onRewardedInterstitialLoadFailed = [this, h] {
        h.Run([this] { OnLoadFailed(AdFormat::RewardedInterstitial); });
    };
}

// ---------------------------------------------------------------- loading

void AdsMediationController::InitInterstitial() {
    // The adapter is set up before its first load. After that, loading keeps itself going: a
    // failure schedules a retry, and a finished advert requests the next.
    adsMediation->InitInterstitial();
    Load(AdFormat::Interstitial);
}

void AdsMediationController::InitRewardedAds() {
    adsMediation->InitRewardedAds();
    Load(AdFormat::Rewarded);
}

void AdsMediationController::InitRewardedInterstitialAds() {
    adsMediation->InitRewardedInterstitialAds();
    Load(AdFormat::RewardedInterstitial);
}

// Does nothing once the adapters are gone, or for formats without a case here, such as banners.
void AdsMediationController::Load(AdFormat format) {
    if (!adsMediation) {
        return;
    }
    switch (format) {
        case AdFormat::Interstitial:
            adsMediation->LoadInterstitial();
            break;
        case AdFormat::Rewarded:
            adsMediation->LoadRewardedAds();
            break;
        case AdFormat::RewardedInterstitial:
            adsMediation->LoadRewardedInterstitial();
            break;
        default:
            break;
    }
}

void AdsMediationController::OnLoaded(AdFormat format, const std::string& network) {
    // A success ends the backoff, so the next failure waits 2 seconds again.
    retryCounts_[format] = 0;
    if (format == AdFormat::Interstitial) {
        loadedInterstitialNetwork = network;
    } else if (format == AdFormat::Rewarded) {
        loadedRewardedNetwork = network;
    }
}

// The wait doubles with each failure in a row: 2 seconds after the first, 8 after the third, 32
// from the fifth on. Offline failures wait 10 seconds but still count, so after three of them a
// fourth failure online waits 16.
void AdsMediationController::OnLoadFailed(AdFormat format) {
    const int failures = ++retryCounts_[format];
    const double delay = KBTReachability::IsReachable() ? std::pow(2.0, std::min(failures, kMaxRetryExponent))
                                                        : kOfflineRetrySeconds;
    StartRoutine(RetryLoad(format, delay));
}

// If this load fails as well, OnLoadFailed starts the next wait, so retries go on until one
// succeeds.
engine::Routine AdsMediationController::RetryLoad(AdFormat format, double delaySeconds) {
    co_await engine::WaitRealtime(delaySeconds);
    Load(format);
}

// ---------------------------------------------------------------- interstitials

bool AdsMediationController::IsInterstitialAvailable() {
    return adsMediation && adsMediation->IsInterstitialAvailable();
}

void AdsMediationController::ShowInterstitial(const std::string& placement,
                                              std::function<void(bool)> onFinished) {
    if (isFullScreenAdsShowing) {
        // One advert at a time: the request already waiting keeps its callback.
        if (onFinished) {
            onFinished(false);
        }
        return;
    }
    // Stored before the adapter is called, so that an immediate failure report finds it.
    onIntersititalFinished = std::move(onFinished);
    // The flag goes up only when an advert is ready; otherwise it would block later requests with
    // nothing on screen. The adapter gets the request either way.
    if (IsInterstitialAvailable()) {
        isFullScreenAdsShowing = true;
    }
    adsMediation->ShowInterstitial(placement);
}

// Display failures are recorded too, so they restart the time since the last advert just as a
// normal close does.
void AdsMediationController::RecordFullscreenEnd() {
    lastFullscreenAdsShown = KBTClock::NowMilliseconds();
}

// Common end for a closed interstitial (true) and one that failed to display (false).
void AdsMediationController::FinishInterstitial(bool shown) {
    RecordFullscreenEnd();
    loadedInterstitialNetwork = "none";
    isFullScreenAdsShowing = false;
    // The callback is taken out and the flag cleared before the call, so the callback may request
    // another advert without its new callback being wiped. A repeated close event finds it empty
    // and calls nothing.
    if (auto callback = std::exchange(onIntersititalFinished, {})) {
        callback(shown);
    }
    Load(AdFormat::Interstitial);
}

// ---------------------------------------------------------------- rewarded videos

bool AdsMediationController::IsRewardedAvailable() {
    return adsMediation && adsMediation->IsRewardedAdsAvailable();
}

void AdsMediationController::ShowRewardedAds(const std::string& placement, std::function<void()> onShowFailed,
                                             std::function<void(bool)> onFinished) {
    if (isFullScreenAdsShowing) {
        if (onShowFailed) {
            onShowFailed();
        }
        return;
    }
    // Clears any reward left from an earlier video, so it cannot count for this one.
    gotRewarded = false;
    onRewardedShowFailed = std::move(onShowFailed);
    onRewardedFinished = std::move(onFinished);
    if (IsRewardedAvailable()) {
        isFullScreenAdsShowing = true;
    }
    adsMediation->ShowRewardedAds(placement);
}

// The end time and the next load are handled at once, but the result waits a frame, so a reward
// reported just after the close still counts. The showing flag stays up meanwhile, and new
// requests are refused.
void AdsMediationController::OnRewardedClosed() {
    RecordFullscreenEnd();
    loadedRewardedNetwork = "none";
    Load(AdFormat::Rewarded);
    StartRoutine(FinishRewardedNextFrame());
}

engine::Routine AdsMediationController::FinishRewardedNextFrame() {
    co_await engine::NextFrame();
    isFullScreenAdsShowing = false;
    const bool rewarded = std::exchange(gotRewarded, false);
    // The video was shown, so the failure callback is dropped and just one of the pair can fire.
    onRewardedShowFailed = {};
    if (auto callback = std::exchange(onRewardedFinished, {})) {
        callback(rewarded);
    }
}

// Mirror of the close path: the finish callback is dropped and the failure callback fires. No
// reward can be pending, so there is no frame to wait.
void AdsMediationController::OnRewardedDisplayFailed() {
    RecordFullscreenEnd();
    loadedRewardedNetwork = "none";
    isFullScreenAdsShowing = false;
    gotRewarded = false;
    Load(AdFormat::Rewarded);
    onRewardedFinished = {};
    if (auto callback = std::exchange(onRewardedShowFailed, {})) {
        callback();
    }
}

// ---------------------------------------------------------------- consent

void AdsMediationController::StartConsentProgress(std::function<void()> onConsentFinished) {
    // The copies of done share this one callback. The first call empties it, so whichever path
    // ends first reports and later calls do nothing.
    auto finish = std::make_shared<std::function<void()>>(std::move(onConsentFinished));
    auto done = [finish] {
        if (auto callback = std::exchange(*finish, {})) {
            callback();
        }
    };
    if (KBTData::PopupConsentShowed() || !KBTData::EligibleToShowAds()) {
        return done();
    }
    // The lambdas hold the handoff and the SDK by value and not this, so the SDK object stays
    // alive while its request is pending.
    const MainThreadHandoff h = handoff_;
    std::shared_ptr<ISecondaryAdSdk> sdk = secondarySdk_;
    sdk->RequestConsentInfo(false, [h, sdk, done](std::optional<AdError> error) {
        h.Run([h, sdk, done, error] {
            // An error here, or a form that is not required, leaves the shown flag unset, so the
            // next start asks again.
            if (error) {
                engine::Log::Error("Consent information request failed: " + error->message);
                return done();
            }
            if (!sdk->IsConsentFormRequired()) {
                return done();
            }
            sdk->LoadAndShowConsentForm([h, done](std::optional<AdError> formError) {
                h.Run([done, formError] {
                    if (formError) {
                        engine::Log::Error("Consent form failed: " + formError->message);
                    }
                    // Set even when the form failed, so later starts finish at once without
                    // another attempt.
                    KBTData::SetPopupConsentShowed(true);
                    done();
                });
            });
        });
    });
}

// ---------------------------------------------------------------- banners and MRECs

void AdsMediationController::RemoveTopmostOf(std::vector<BannerAppearance>& stack,
                                             engine::GameObject& owner) {
    // Searches from the top, so an owner with several entries loses its newest: removing A from
    // [A, B, A] leaves [A, B]. No match leaves the stack as it is.
    auto it = std::find_if(stack.rbegin(), stack.rend(),
                           [&](const BannerAppearance& a) { return a.ownerObject.Get() == &owner; });
    if (it != stack.rend()) {
        // A reverse iterator's base() points one element past it, so stepping on first gives the
        // forward iterator of the match itself.
        stack.erase(std::next(it).base());
    }
}

// The new entry overrides those below until it is removed. One pushed with show false hides the
// banner, and removing it brings back the entry beneath.
void AdsMediationController::PushBannerAppearance(engine::GameObject& owner, BannerPosition position,
                                                  bool show, bool shouldShowBanner) {
    // One switch for the whole stack, not for this entry: the latest push or removal sets it.
    _shouldShowBanner = shouldShowBanner;
    _bannerAppearances.push_back({engine::Ref<engine::GameObject>(&owner), position, show});
    UpdateBanner();
}

void AdsMediationController::RemoveBannerAppearance(engine::GameObject& owner, bool shouldShowBanner) {
    _shouldShowBanner = shouldShowBanner;
    RemoveTopmostOf(_bannerAppearances, owner);
    UpdateBanner();
}

void AdsMediationController::ForceHideBanner() {
    // Emptying the stack also forgets the lower entries, so nothing reappears until a new push.
    _bannerAppearances.clear();
    UpdateBanner();
}

// The adapter is picked at the first show and then kept, so a later change of the setting does not
// move a banner between adapters.
BaseAdsMediation& AdsMediationController::BannerMediation() {
    if (!_bannerMediation) {
        _bannerMediation =
            KBTData::CollapsibleBannerEnabled() ? collapsibleMediation_.get() : adsMediation.get();
    }
    return *_bannerMediation;
}

void AdsMediationController::UpdateBanner() {
    if (!adsMediation) {
        return;
    }
    // Shows only when the top entry wants the banner and the switch is on; a hidden top entry is
    // not skipped in favour of a visible one below.
    if (!_bannerAppearances.empty() && _bannerAppearances.back().isShown && _shouldShowBanner) {
        _lastBannerPosition = _bannerAppearances.back().position;
        BannerMediation().ShowBanner(_lastBannerPosition);
        _isBannerShowing = true;
        return;
    }
    // Uses the pointer directly, since BannerMediation() would settle the choice of adapter just
    // to hide a banner that was never shown.
    if (_bannerMediation) {
        _bannerMediation->HideBanner();
    }
    _isBannerShowing = false;
}

// Moves banners to the main adapter when the collapsible one is in use and fallback is enabled.
// The switch lasts for this facade's life, and a repeated failure report stops at the first check.
void AdsMediationController::OnCollapsibleBannerFailed() {
    if (_bannerMediation != collapsibleMediation_.get() || !KBTData::CollapsibelBannerFallbackEnabled()) {
        return;
    }
    collapsibleMediation_->DestroyBanner();
    _bannerMediation = adsMediation.get();
    // Applies the current stack to the new adapter, so the banner returns at the position its top
    // entry asks for.
    UpdateBanner();
}

void AdsMediationController::PushMrecAppearance(engine::GameObject& owner, BannerPosition position, bool show,
                                                bool shouldShowMrec) {
    // Same stack rules as for banners, but with a separate switch and stack, so neither affects
    // the other.
    _shouldShowMrec = shouldShowMrec;
    _mrecAppearances.push_back({engine::Ref<engine::GameObject>(&owner), position, show});
    UpdateMrec();
}

void AdsMediationController::RemoveMrecAppearance(engine::GameObject& owner, bool shouldShowMrec) {
    _shouldShowMrec = shouldShowMrec;
    RemoveTopmostOf(_mrecAppearances, owner);
    UpdateMrec();
}

void AdsMediationController::ForceHideMrec() {
    _mrecAppearances.clear();
    UpdateMrec();
}

// MRECs go to the main adapter whatever the banner choice. With no adapter choice to protect,
// hiding is passed on even if none was shown.
void AdsMediationController::UpdateMrec() {
    if (!adsMediation) {
        return;
    }
    if (!_mrecAppearances.empty() && _mrecAppearances.back().isShown && _shouldShowMrec) {
        adsMediation->ShowMrec(_mrecAppearances.back().position);
        mrecShowing_ = true;
        return;
    }
    adsMediation->HideMrec();
    mrecShowing_ = false;
}

}  // namespace KorbaltFoundation::Ads
