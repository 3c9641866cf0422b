#pragma once

namespace KorbaltFoundation::Ads {

// What the facade keeps between runs (player store) and reads from remote
// config. Main thread.
class KBTData {
public:
    static constexpr const char* kEligibleToShowAdsKey = "kbt_eligible_to_show_ads";
    static constexpr const char* kPopupConsentShowedKey = "kbt_consent_popup_showed";

    static bool EligibleToShowAds();
    static void SetEligibleToShowAds(bool eligible);
    static bool PopupConsentShowed();
    static void SetPopupConsentShowed(bool showed);

    static bool MrecEnabled();
    static bool CollapsibleBannerEnabled();
    static bool CollapsibelBannerFallbackEnabled();
};

}  // namespace KorbaltFoundation::Ads
