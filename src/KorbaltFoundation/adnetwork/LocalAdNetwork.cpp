/*
 * Simulates advert loading, showing and payment in the process, reporting results through jobs
 * posted to worker_. A full-screen load moves its format's Unit from loading to ready, and a show
 * spends that readiness before handing a HouseAd to the presenter. Banners live in slots whose
 * created, loaded and visible flags together decide what the presenter is told. stateLock_ guards
 * the configuration, units and slots, while callbackLock_ guards the two callback sets. Neither
 * mutex is recursive, so helpers that take stateLock_ must be called after the caller has released
 * it.
 */
#include "KorbaltFoundation/adnetwork/LocalAdNetwork.h"

#include "KorbaltFoundation/base/KBTReachability.h"
#include "engine/log/Log.h"

namespace KorbaltFoundation::Ads {
namespace {

BannerPosition ScreenPosition(SdkAdPosition position) {
    switch (position) {
        case SdkAdPosition::TopCenter:
            return BannerPosition::Top;
        case SdkAdPosition::BottomCenter:
            return BannerPosition::Bottom;
        case SdkAdPosition::Centered:
            return BannerPosition::Center;
        case SdkAdPosition::TopLeft:
            return BannerPosition::TopLeft;
        case SdkAdPosition::TopRight:
            return BannerPosition::TopRight;
        case SdkAdPosition::BottomLeft:
            return BannerPosition::BottomLeft;
        case SdkAdPosition::BottomRight:
            return BannerPosition::BottomRight;
        case SdkAdPosition::CenterLeft:
            return BannerPosition::CenterLeft;
        case SdkAdPosition::CenterRight:
            return BannerPosition::CenterRight;
    }
    return BannerPosition::Bottom;
}

// A configured seed of zero means a fresh random seed for each network, while any other value
// makes the sequence of fills repeatable.
std::uint32_t SeedFor(std::uint32_t configured) {
    return configured ? configured : std::random_device{}();
}

}  // namespace

// The seed is read from config_ and not from the parameter, which has been moved from by then.
// This relies on config_ being declared before random_, since members are initialised in
// declaration order.
LocalAdNetwork::LocalAdNetwork(LocalAdNetworkConfig config, std::shared_ptr<IHouseAdPresenter> presenter)
    : config_(std::move(config)), random_(SeedFor(config_.randomSeed)), presenter_(std::move(presenter)) {}

LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::SetConfig(LocalAdNetworkConfig config) {
    std::lock_guard guard(stateLock_);
    config_ = std::move(config);
    // A zero seed leaves the generator where it is, so the current sequence goes on. Loads already
    // waiting keep their outcome, because DecideFill ran when they were requested.
    if (config_.randomSeed) {
        random_.seed(config_.randomSeed);
    }
}

// Counts accepted requests only: a load refused by StartLoad adds nothing, while each banner
// creation adds one. A format that was never requested gives 0 without creating an entry.
int LocalAdNetwork::LoadRequests(AdFormat format) const {
    std::lock_guard guard(stateLock_);
    auto it = units_.find(format);
    return it == units_.end() ? 0 : it->second.loads;
}

std::map<std::string, std::string> LocalAdNetwork::LastBannerExtras() const {
    std::lock_guard guard(stateLock_);
    return lastBannerExtras_;
}

double LocalAdNetwork::FillDelay() const {
    std::lock_guard guard(stateLock_);
    return config_.fillDelaySeconds;
}

// ---------------------------------------------------------------- set-up

void LocalAdNetwork::SetCallbacks(MediationSdkCallbacks callbacks) {
    // Waits for a mediation or secondary callback that is running under this lock. Such a callback
    // must therefore not call SetCallbacks itself, or it would wait for its own lock.
    std::lock_guard guard(callbackLock_);
    mediation_ = std::move(callbacks);
}

void LocalAdNetwork::SetCallbacks(SecondaryAdCallbacks callbacks) {
    std::lock_guard guard(callbackLock_);
    secondary_ = std::move(callbacks);
}

void LocalAdNetwork::SetSdkKey(const std::string& key) {
    engine::Log::Info(key.empty() ? "Local ad network: no SDK key in the app settings; house ads only"
                                  : "Local ad network: SDK key set");
}

void LocalAdNetwork::InitializeSdk() {
    worker_.Post(0, [this] {
        std::lock_guard guard(callbackLock_);
        if (mediation_.onSdkInitialized) {
            mediation_.onSdkInitialized();
        }
    });
}

// ---------------------------------------------------------------- loads

std::optional<AdError> LocalAdNetwork::DecideFill() {
    // Being offline takes precedence over the configured failures. Neither this exit nor the
    // failLoad one draws a random number, so a seeded sequence only advances for requests that
    // reach the fill test.
    if (!KBTReachability::IsReachable()) {
        return AdError{kErrorOffline, "No internet connection"};
    }
    std::lock_guard guard(stateLock_);
    if (config_.failLoad) {
        return AdError{kErrorNoFill, "No fill (loads are set to fail)"};
    }
    // The draw lies in [0, 1), so a fill rate of 1 always fills and a rate of 0 never does. With a
    // rate of 0.3, a draw of 0.42 gives no fill and a draw of 0.12 fills.
    if (std::uniform_real_distribution<double>(0.0, 1.0)(random_) >= config_.fillRate) {
        return AdError{kErrorNoFill, "No fill"};
    }
    return std::nullopt;
}

// Tests and claims the unit under one lock, so two threads cannot both start a load for the same
// format. There is one unit per format whatever the advert unit name: while it is loading or
// ready, a request under another name is refused too.
bool LocalAdNetwork::StartLoad(AdFormat format, const std::string& adUnit) {
    std::lock_guard guard(stateLock_);
    Unit& unit = units_[format];
    if (unit.loading || unit.ready) {
        return false;
    }
    unit.id = adUnit;
    unit.loading = true;
    ++unit.loads;
    return true;
}

void LocalAdNetwork::Load(AdFormat format, const std::string& adUnit) {
    // A refused request ends silently, with neither a loaded nor a failed notification; the load
    // already running or ready stands for it.
    if (!StartLoad(format, adUnit)) {
        return;
    }
    std::optional<AdError> error = DecideFill();
    AdInfo info = InfoFor(format, adUnit, "");
    worker_.Post(FillDelay(), [this, format, info, error] {
        // The state is updated before anyone is told, so a loaded callback that asks for readiness
        // or shows the advert at once finds the unit ready. CompleteLoad has also released
        // stateLock_ by then, which lets the callback call back into the network.
        CompleteLoad(format, error);
        NotifyLoad(format, info, error);
    });
}

void LocalAdNetwork::CompleteLoad(AdFormat format, const std::optional<AdError>& error) {
    std::lock_guard guard(stateLock_);
    Unit& unit = units_[format];
    unit.loading = false;
    unit.ready = !error;
}

void LocalAdNetwork::NotifyLoad(AdFormat format, const AdInfo& info, const std::optional<AdError>& error) {
    std::lock_guard guard(callbackLock_);
    // Anything but an interstitial is treated as rewarded here. That holds because Load, the only
    // caller, is used for those two formats; app-open loads report through their own completion.
    const bool inter = format == AdFormat::Interstitial;
    const auto& loaded = inter ? mediation_.onInterstitialLoaded : mediation_.onRewardedLoaded;
    const auto& failed = inter ? mediation_.onInterstitialLoadFailed : mediation_.onRewardedLoadFailed;
    if (!error && loaded) {
        loaded(info.adUnitIdentifier, info);
    } else if (error && failed) {
        failed(info.adUnitIdentifier, *error);
    }
}

bool LocalAdNetwork::IsReady(AdFormat format) const {
    std::lock_guard guard(stateLock_);
    auto it = units_.find(format);
    return it != units_.end() && it->second.ready;
}

// Takes stateLock_ itself, so it must not be called with that lock held. Show calls it before
// locking for this reason, and FinishBannerLoad builds its info by hand inside its lock.
AdInfo LocalAdNetwork::InfoFor(AdFormat format, const std::string& adUnit,
                               const std::string& placement) const {
    std::lock_guard guard(stateLock_);
    return {adUnit, std::string(AdFormatSdkLabel(format)), config_.networkName, placement,
            config_.RevenueFor(format)};
}

// ---------------------------------------------------------------- full-screen shows

void LocalAdNetwork::Show(AdFormat format, const std::string& adUnit, const std::string& placement) {
    const AdInfo info = InfoFor(format, adUnit, placement);
    {
        std::lock_guard guard(stateLock_);
        Unit& unit = units_[format];
        if (!unit.ready) {
            return FailDisplay(format, info, {kErrorNotReady, "No advert is loaded"});
        }
        // The load is spent from here on, even if the display is set to fail or another advert
        // turns out to be on screen. A new load is needed before the next show, and StartLoad
        // accepts one because ready is false again.
        unit.ready = false;
        if (config_.failDisplay) {
            return FailDisplay(format, info, {kErrorDisplay, "Display failed (displays are set to fail)"});
        }
    }
    // The presenter may keep the callback for as long as the advert is up, so it holds a weak
    // handle: it neither keeps the network alive nor reaches it after destruction. The lock scope
    // has ended above because Present takes stateLock_ again.
    std::weak_ptr<LocalAdNetwork> self = weak_from_this();
    const bool shown = Present(format, info, [self, format, info](HouseAdOutcome outcome) {
        if (auto network = self.lock()) {
            network->OnFullScreenClosed(format, info, outcome);
        }
    });
    if (!shown) {
        return FailDisplay(format, info, {kErrorDisplay, "Another advert is on screen"});
    }
}

// Called with stateLock_ held; the notification itself runs on the worker.
void LocalAdNetwork::FailDisplay(AdFormat format, const AdInfo& info, AdError error) {
    // Show makes some of these calls inside its lock scope. Running the callback directly would
    // then deadlock as soon as it started another load, which needs stateLock_.
    worker_.Post(0, [this, format, info, error] {
        std::lock_guard guard(callbackLock_);
        const auto& slot = format == AdFormat::Interstitial ? mediation_.onInterstitialDisplayFailed
                                                            : mediation_.onRewardedDisplayFailed;
        if (slot) {
            slot(info.adUnitIdentifier, error, info);
        }
    });
}

bool LocalAdNetwork::Present(AdFormat format, const AdInfo& info,
                             std::function<void(HouseAdOutcome)> onClosed) {
    if (presenter_->IsPresenting()) {
        return false;
    }
    HouseAd ad;
    ad.format = format;
    {
        std::lock_guard guard(stateLock_);
        ad.networkName = config_.networkName;
        // A rewarded advert can be closed at once but earns its reward only after the watch time;
        // the other formats hold back the close button and need no watching. With a countdown of 5
        // and a watch time of 15, an interstitial gets 5 and 0, and a rewarded advert gets 0 and
        // 15.
        ad.closeButtonDelaySeconds =
            format == AdFormat::Rewarded ? 0.0 : config_.interstitialCloseCountdownSeconds;
        ad.watchSeconds = format == AdFormat::Rewarded ? config_.rewardedWatchSeconds : 0.0;
    }
    // App-open adverts are left out because ShowAppOpenAd posts its own paid notification with the
    // caller's onPaid. Posting comes before presenting since onClosed may run inside Present, and
    // the hidden notification would then be queued ahead of the paid one.
    if (format == AdFormat::Interstitial || format == AdFormat::Rewarded) {
        // The impression counts once the advert is on screen.
        worker_.Post(0, [this, format, info] {
            std::lock_guard guard(callbackLock_);
            const auto& paid = format == AdFormat::Interstitial ? mediation_.onInterstitialRevenuePaid
                                                                : mediation_.onRewardedRevenuePaid;
            if (paid) {
                paid(info.adUnitIdentifier, info);
            }
        });
    }
    presenter_->Present(ad, std::move(onClosed));
    return true;
}

void LocalAdNetwork::OnFullScreenClosed(AdFormat format, const AdInfo& info, HouseAdOutcome outcome) {
    worker_.Post(0, [this, format, info, outcome] {
        std::lock_guard guard(callbackLock_);
        // The reward and the hidden notification share one job, so a listener has learned of the
        // reward by the time the advert is reported hidden. Closing a rewarded advert early gives
        // only the hidden notification.
        if (format == AdFormat::Rewarded && outcome.watchedToEnd && mediation_.onRewardedReceivedReward) {
            mediation_.onRewardedReceivedReward(info.adUnitIdentifier, info);
        }
        const auto& hidden =
            format == AdFormat::Interstitial ? mediation_.onInterstitialHidden : mediation_.onRewardedHidden;
        if (hidden) {
            hidden(info.adUnitIdentifier, info);
        }
    });
}

// ---------------------------------------------------------------- banners and MRECs

void LocalAdNetwork::CreateBanner(const std::string& adUnit, SdkAdPosition position) {
    CreateBannerSlot(AdFormat::Banner, adUnit, ScreenPosition(position));
}

void LocalAdNetwork::CreateMRec(const std::string& adUnit, SdkAdPosition position) {
    CreateBannerSlot(AdFormat::Mrec, adUnit, ScreenPosition(position));
}

void LocalAdNetwork::LoadBanner(const std::string& adUnit, BannerPosition position,
                                const std::map<std::string, std::string>& extras) {
    {
        std::lock_guard guard(stateLock_);
        lastBannerExtras_ = extras;
    }
    CreateBannerSlot(AdFormat::CollapsibleBanner, adUnit, position);
}

// Starts a banner afresh, even when one of this format is loading or showing; unlike full-screen
// loads there is no refusal. The outcome is decided before the lock is taken, because DecideFill
// locks stateLock_ itself.
void LocalAdNetwork::CreateBannerSlot(AdFormat format, const std::string& adUnit, BannerPosition position) {
    std::optional<AdError> error = DecideFill();
    int generation = 0;
    {
        std::lock_guard guard(stateLock_);
        BannerSlot& slot = banners_[format];
        // The generation tells the pending load of a replaced banner from the current one. If a
        // banner is created twice before the first fills, the slot holds 2 when the job carrying 1
        // arrives, and that job ends without touching the slot or notifying anyone.
        generation = slot.generation + 1;
        slot = BannerSlot{adUnit, true, false, false, generation, position};
        ++units_[format].loads;
        // The new slot is neither loaded nor visible, so this takes a previous banner of the
        // format off the screen.
        RefreshBanner(format, slot);
    }
    worker_.Post(FillDelay(),
                 [this, format, generation, error] { FinishBannerLoad(format, generation, error); });
}

void LocalAdNetwork::FinishBannerLoad(AdFormat format, int generation, std::optional<AdError> error) {
    AdInfo info;
    {
        std::lock_guard guard(stateLock_);
        BannerSlot& slot = banners_[format];
        if (!slot.created || slot.generation != generation) {
            return;  // destroyed or replaced while loading
        }
        slot.loaded = !error;
        RefreshBanner(format, slot);
        // Filled in here because InfoFor would lock stateLock_ a second time. Name and revenue
        // come from the configuration at completion, whereas full-screen loads take them when
        // requested.
        info = {slot.id, std::string(AdFormatSdkLabel(format)), config_.networkName, "",
                config_.RevenueFor(format)};
    }
    NotifyBanner(format, info, error);
}

void LocalAdNetwork::NotifyBanner(AdFormat format, const AdInfo& info, std::optional<AdError> error) {
    std::lock_guard guard(callbackLock_);
    const std::string& unit = info.adUnitIdentifier;
    // Collapsible banners belong to the secondary SDK, whose callbacks carry no unit name. Here as
    // for the other banners, the paid notification follows a successful load, whether or not the
    // banner has been made visible.
    if (format == AdFormat::CollapsibleBanner) {
        if (error && secondary_.onBannerLoadFailed) {
            secondary_.onBannerLoadFailed(*error);
        } else if (!error && secondary_.onBannerLoaded) {
            secondary_.onBannerLoaded();
        }
        if (!error && secondary_.onBannerPaid) {
            secondary_.onBannerPaid(info.revenue, info.networkName);
        }
        return;
    }
    const bool banner = format == AdFormat::Banner;
    if (error) {
        if (banner && mediation_.onBannerLoadFailed) {
            mediation_.onBannerLoadFailed(unit, *error);
        }
        return;
    }
    const auto& loaded = banner ? mediation_.onBannerLoaded : mediation_.onMrecLoaded;
    const auto& paid = banner ? mediation_.onBannerRevenuePaid : mediation_.onMrecRevenuePaid;
    if (loaded) {
        loaded(unit, info);
    }
    if (paid) {
        paid(unit, info);
    }
}

void LocalAdNetwork::SetBannerVisible(AdFormat format, bool visible) {
    std::lock_guard guard(stateLock_);
    BannerSlot& slot = banners_[format];
    // A show or hide before creation is ignored and not remembered. Between creation and the fill
    // it is remembered, so a banner shown while still loading appears when FinishBannerLoad
    // refreshes the slot.
    if (!slot.created) {
        return;
    }
    slot.visible = visible;
    RefreshBanner(format, slot);
}

void LocalAdNetwork::DestroyBannerOf(AdFormat format) {
    std::lock_guard guard(stateLock_);
    BannerSlot& slot = banners_[format];
    // The generation is left as it is, so a banner created after this gets a higher number and a
    // load still pending from before the destruction cannot be mistaken for its own.
    slot.created = false;
    slot.loaded = false;
    slot.visible = false;
    RefreshBanner(format, slot);
}

// Called with stateLock_ held.
void LocalAdNetwork::RefreshBanner(AdFormat format, const BannerSlot& slot) {
    // The presenter is called under stateLock_, which keeps its banners in step with the slots
    // when several threads change them. ShowBanner and HideBanner of a presenter must therefore
    // not call back into the network.
    if (slot.created && slot.loaded && slot.visible) {
        presenter_->ShowBanner(format, slot.position);
    } else {
        presenter_->HideBanner(format);
    }
}

// ---------------------------------------------------------------- app-open and consent

void LocalAdNetwork::LoadAppOpenAd(const std::string& adUnit, ScreenOrientation, Completion onLoaded) {
    // Unlike Load, a refused request still completes: with success if an advert is already
    // waiting, with an error if a load is running.
    if (!StartLoad(AdFormat::AppOpen, adUnit)) {
        const bool ready = IsReady(AdFormat::AppOpen);
        worker_.Post(0, [onLoaded, ready] {
            onLoaded(ready ? std::nullopt
                           : std::optional(AdError{kErrorNotReady, "A load is already running"}));
        });
        return;
    }
    std::optional<AdError> error = DecideFill();
    worker_.Post(FillDelay(), [this, error, onLoaded = std::move(onLoaded)] {
        CompleteLoad(AdFormat::AppOpen, error);
        onLoaded(error);
    });
}

void LocalAdNetwork::ShowAppOpenAd(std::function<void()> onDismissed,
                                   std::function<void(const AdError&)> onFailed,
                                   std::function<void(double, const std::string&)> onPaid) {
    std::optional<AdError> refusal;
    double revenue = 0.0;
    std::string network;
    {
        std::lock_guard guard(stateLock_);
        Unit& unit = units_[AdFormat::AppOpen];
        if (!unit.ready) {
            refusal = AdError{kErrorNotReady, "No advert is loaded"};
        } else if (config_.failDisplay) {
            refusal = AdError{kErrorDisplay, "Display failed (displays are set to fail)"};
        }
        // Spent whether the show goes ahead or is refused, as in Show. The refusal is only
        // recorded under the lock and is delivered further down.
        unit.ready = false;
        revenue = config_.RevenueFor(AdFormat::AppOpen);
        network = config_.networkName;
    }
    // Tested before onPaid is posted, so a show refused because another advert is up reports no
    // revenue.
    if (!refusal && presenter_->IsPresenting()) {
        refusal = AdError{kErrorDisplay, "Another advert is on screen"};
    }
    if (refusal) {
        worker_.Post(0, [onFailed, error = *refusal] { onFailed(error); });
        return;
    }
    worker_.Post(0, [onPaid, revenue, network] { onPaid(revenue, network); });
    std::weak_ptr<LocalAdNetwork> self = weak_from_this();
    // The empty info is enough, since Present reads it only for interstitial and rewarded
    // payments. How the advert was left makes no difference here: any close counts as a dismissal.
    Present(AdFormat::AppOpen, AdInfo{}, [self, onDismissed](HouseAdOutcome) {
        if (auto alive = self.lock()) {
            alive->worker_.Post(0, onDismissed);
        }
    });
}

void LocalAdNetwork::RequestConsentInfo(bool, Completion onDone) {
    std::optional<AdError> error;
    // Reachability is sampled at the call, so the result does not change if the connection does
    // before the worker delivers it.
    if (!KBTReachability::IsReachable()) {
        error = AdError{kErrorOffline, "No internet connection"};
    }
    worker_.Post(0, [onDone = std::move(onDone), error] { onDone(error); });
}

bool LocalAdNetwork::IsConsentFormRequired() const {
    std::lock_guard guard(stateLock_);
    return config_.consentFormRequired;
}

void LocalAdNetwork::LoadAndShowConsentForm(Completion onDone) {
    engine::Log::Info("Consent: the local ad network shows no form; consent is recorded as given");
    worker_.Post(0, [onDone = std::move(onDone)] { onDone(std::nullopt); });
}

}  // namespace KorbaltFoundation::Ads
