/*
 * Allows the medium rectangle unless the stored "NoAds" flag is 1; missing means 0.
 */
#include "services/ads/ShowMrecController.h"

#include "engine/storage/PlayerPrefs.h"

bool ShowMrecController::ShouldShowMrec() {
    return !HasNoAds();
}

bool ShowMrecController::HasNoAds() const {
    return engine::PlayerPrefs::GetInt("NoAds", 0) == 1;
}
