#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "KorbaltFoundation/mediation/ISecondaryAdSdk.h"

// The second ad SDK with the app-open advert under the test's control: a
// load completes when the test says so (or at once with `autoFill`), and a
// shown advert stays up until the test dismisses it. Completions run on the
// caller's thread; the facade hands them to the main thread anyway.
class FakeAppOpenSdk : public KorbaltFoundation::Ads::ISecondaryAdSdk {
public:
    void SetCallbacks(KorbaltFoundation::Ads::SecondaryAdCallbacks) override {}
    void LoadBanner(const std::string&, KorbaltFoundation::BannerPosition,
                    const std::map<std::string, std::string>&) override {}
    void ShowLoadedBanner() override {}
    void HideLoadedBanner() override {}
    void DestroyLoadedBanner() override {}
    void LoadAppOpenAd(const std::string&, KorbaltFoundation::Ads::ScreenOrientation,
                       Completion onLoaded) override {
        ++loads;
        pendingLoad = std::move(onLoaded);
        if (autoFill)
            Fill();
    }
    void ShowAppOpenAd(std::function<void()> onDismissed,
                       std::function<void(const KorbaltFoundation::Ads::AdError&)>,
                       std::function<void(double, const std::string&)>) override {
        ++shows;
        dismiss = std::move(onDismissed);
    }
    void RequestConsentInfo(bool, Completion onDone) override { onDone(std::nullopt); }
    bool IsConsentFormRequired() const override { return false; }
    void LoadAndShowConsentForm(Completion onDone) override { onDone(std::nullopt); }

    void Fill() { Complete(std::nullopt); }
    void FailLoad() { Complete(KorbaltFoundation::Ads::AdError{1, "no fill"}); }
    void Dismiss() {
        if (auto done = std::exchange(dismiss, {}))
            done();
    }

    bool autoFill = false;
    int loads = 0;
    int shows = 0;

private:
    void Complete(std::optional<KorbaltFoundation::Ads::AdError> error) {
        if (auto done = std::exchange(pendingLoad, {}))
            done(error);
    }

    Completion pendingLoad;
    std::function<void()> dismiss;
};
