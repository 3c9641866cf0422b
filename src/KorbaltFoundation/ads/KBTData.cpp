/*
 * Reads and writes the advert settings: two yes/no values stored as 1 or 0 in the player store,
 * and switches read afresh from remote config at each call.
 */
#include "KorbaltFoundation/ads/KBTData.h"

#include "KorbaltFoundation/appservices/AppServicesManager.h"
#include "engine/storage/PlayerPrefs.h"

namespace KorbaltFoundation::Ads {
namespace {

bool RemoteFlag(const char* key) {
    // Without app services a switch counts as off, so callers need no check of their own.
    AppServicesManager* services = AppServicesManager::Instance();
    return services && services->GetRCBoolValue(key);
}

}  // namespace

bool KBTData::EligibleToShowAds() {
    // Eligible until told otherwise: a missing key reads as 1, and a stored value other than 1
    // means no.
    return engine::PlayerPrefs::GetInt(kEligibleToShowAdsKey, 1) == 1;
}

void KBTData::SetEligibleToShowAds(bool eligible) {
    engine::PlayerPrefs::SetInt(kEligibleToShowAdsKey, eligible ? 1 : 0);
}

bool KBTData::PopupConsentShowed() {
    // The default is the opposite here: a missing key means the popup has not been shown.
    return engine::PlayerPrefs::GetInt(kPopupConsentShowedKey, 0) == 1;
}

void KBTData::SetPopupConsentShowed(bool showed) {
    engine::PlayerPrefs::SetInt(kPopupConsentShowedKey, showed ? 1 : 0);
}

bool KBTData::MrecEnabled() {
    return RemoteFlag("mrec_enabled");
}
bool KBTData::CollapsibleBannerEnabled() {
    return RemoteFlag("collapsible_banner_enabled");
}
bool KBTData::CollapsibelBannerFallbackEnabled() {
    return RemoteFlag("collapsible_banner_fallback_enabled");
}

}  // namespace KorbaltFoundation::Ads
