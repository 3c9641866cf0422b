/*
 * Allows the banner unless the stored "NoAds" flag is 1; a missing flag reads as 0.
 */
#include "services/ads/ShowHideBannerController.h"

#include "engine/storage/PlayerPrefs.h"

bool ShowHideBannerController::ShouldShowBanner() {
    return !HasNoAds();
}

bool ShowHideBannerController::HasNoAds() const {
    return engine::PlayerPrefs::GetInt("NoAds", 0) == 1;
}
