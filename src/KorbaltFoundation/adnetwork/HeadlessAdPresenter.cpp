/*
 * Stands in for a visible advert by letting its time pass without drawing. Present records the
 * advert and either finishes it at once or starts a WatchToEnd routine on the main-thread
 * dispatcher; CloseNow can end it earlier. These paths all meet in Finish, which clears the state
 * and reports whether the advert was watched. Banners are only remembered, under their own mutex,
 * for VisibleBanner to report.
 */
#include "KorbaltFoundation/adnetwork/HeadlessAdPresenter.h"

#include <algorithm>

#include "KorbaltFoundation/threads/KBTMainThreadDispatcher.h"
#include "engine/runtime/World.h"

namespace KorbaltFoundation::Ads {

HeadlessAdPresenter::HeadlessAdPresenter() = default;

double HeadlessAdPresenter::RealNow() {
    engine::World* world = engine::World::Current();
    return world ? world->Time().RealTime() : 0.0;
}

void HeadlessAdPresenter::Present(const HouseAd& ad, std::function<void(HouseAdOutcome)> onClosed) {
    ++presented_;
    const int id = nextId_++;
    state_->showing = Showing{id, ad, RealNow(), std::move(onClosed)};
    const double seconds = std::max(ad.closeButtonDelaySeconds, ad.watchSeconds);
    if (closeEarly_) {
        // An early close counts as watched only when the advert asks for no time at all.
        Finish(*state_, seconds <= 0.0);
        return;
    }
    KBTMainThreadDispatcher* dispatcher = KBTMainThreadDispatcher::Instance();
    // Without a dispatcher nothing could run the wait, so the advert ends at once as watched
    // instead of staying open.
    if (seconds <= 0.0 || !dispatcher) {
        Finish(*state_, true);
        return;
    }
    dispatcher->StartRoutine(WatchToEnd(state_, id, seconds));
}

// Holds the state weakly, so a pending wait neither keeps it alive nor touches it after the
// presenter is gone.
engine::Routine HeadlessAdPresenter::WatchToEnd(std::weak_ptr<State> state, int id, double seconds) {
    co_await engine::WaitRealtime(seconds);
    std::shared_ptr<State> alive = state.lock();
    // The id guards against a stale wait: if advert 1 was closed early and advert 2 is showing,
    // the routine for 1 must not finish 2.
    if (alive && alive->showing && alive->showing->id == id) {
        Finish(*alive, true);
    }
}

void HeadlessAdPresenter::CloseNow() {
    if (!state_->showing) {
        return;
    }
    const double watched = RealNow() - state_->showing->shownAt;
    // The small tolerance absorbs rounding in the clock subtraction, so a watch time reached to
    // within a nanosecond still counts.
    Finish(*state_, watched + 1e-9 >= state_->showing->ad.watchSeconds);
}

// Needs an advert in showing. The state is cleared before the callback runs, so the callback can
// present the next advert.
void HeadlessAdPresenter::Finish(State& state, bool watchedToEnd) {
    std::function<void(HouseAdOutcome)> onClosed = std::move(state.showing->onClosed);
    state.showing.reset();
    if (onClosed) {
        onClosed({watchedToEnd});
    }
}

bool HeadlessAdPresenter::IsPresenting() const {
    return state_->showing.has_value();
}

void HeadlessAdPresenter::ShowBanner(AdFormat format, BannerPosition position) {
    std::lock_guard guard(bannerLock_);
    banners_[format] = position;
}

void HeadlessAdPresenter::HideBanner(AdFormat format) {
    std::lock_guard guard(bannerLock_);
    banners_.erase(format);
}

std::optional<BannerPosition> HeadlessAdPresenter::VisibleBanner(AdFormat format) const {
    std::lock_guard guard(bannerLock_);
    auto it = banners_.find(format);
    return it == banners_.end() ? std::nullopt : std::optional(it->second);
}

}  // namespace KorbaltFoundation::Ads
