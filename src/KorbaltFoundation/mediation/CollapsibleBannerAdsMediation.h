#pragma once

#include <memory>
#include <string>

#include "KorbaltFoundation/mediation/BaseAdsMediation.h"
#include "KorbaltFoundation/mediation/ISecondaryAdSdk.h"

namespace KorbaltFoundation {
class KorbaltAppSettings;
}

namespace KorbaltFoundation::Ads {

// The second adapter of the facade: one collapsible banner through the
// second ad SDK. Each banner request asks to collapse towards the bottom for
// the Bottom position and towards the top otherwise, under a fresh request
// id; each paid banner impression goes to attribution, "ad_impression" and
// the banner revenue total.
class CollapsibleBannerAdsMediation : public BaseAdsMediation {
public:
    CollapsibleBannerAdsMediation(std::shared_ptr<ISecondaryAdSdk> sdk, const KorbaltAppSettings& settings);
    ~CollapsibleBannerAdsMediation() override;

    void Init() override;
    void ShowBanner(BannerPosition position) override;
    void HideBanner() override;
    void DestroyBanner() override;

    // Any thread: one paid banner impression (public for tests).
    void OnBannerPaid(double revenue, const std::string& networkName);

private:
    std::shared_ptr<ISecondaryAdSdk> sdk_;
    std::string unit_;
    std::string platformName_;
    bool created_ = false;
    BannerPosition position_ = BannerPosition::Bottom;
};

}  // namespace KorbaltFoundation::Ads
