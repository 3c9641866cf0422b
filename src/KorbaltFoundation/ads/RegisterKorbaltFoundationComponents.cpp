/*
 * Makes the foundation's components known to the engine's registry under fixed names, together
 * with the enum their position fields use. Each controller's own RegisterAs template binds its
 * fields, so a game subclass registered through the same template gets the same base fields.
 */
#include "KorbaltFoundation/ads/RegisterKorbaltFoundationComponents.h"

#include "KorbaltFoundation/ads/BaseShowHideBannerController.h"
#include "KorbaltFoundation/ads/BaseShowHideMrecController.h"
#include "KorbaltFoundation/ads/BaseShowInterstitialController.h"
#include "KorbaltFoundation/ads/BaseShowRewardedController.h"
#include "KorbaltFoundation/ads/internal/KorbaltSDK.h"
#include "KorbaltFoundation/mediation/BannerPosition.h"
#include "engine/runtime/ComponentRegistry.h"

namespace KorbaltFoundation {

void RegisterKorbaltFoundationComponents(engine::ComponentRegistry& registry) {
    // The MREC and banner controllers below have a _position field of this type, so the enum has
    // to come first. A position added to BannerPosition needs an entry here to have a name.
    registry.RegisterEnum<BannerPosition>("BannerPosition", {{"Top", BannerPosition::Top},
                                                             {"Bottom", BannerPosition::Bottom},
                                                             {"Center", BannerPosition::Center},
                                                             {"TopLeft", BannerPosition::TopLeft},
                                                             {"TopRight", BannerPosition::TopRight},
                                                             {"BottomLeft", BannerPosition::BottomLeft},
                                                             {"BottomRight", BannerPosition::BottomRight},
                                                             {"CenterLeft", BannerPosition::CenterLeft},
                                                             {"CenterRight", BannerPosition::CenterRight}});
    // Registered without fields: its only work is in Awake.
    registry.Register<KorbaltSDK>("KorbaltSDK");
    using namespace Ads::Impl;
    // Registered as it stands, the base class has an interval of 0 seconds, and since the pacing
    // test is strict it still refuses a second interstitial within the same second.
    BaseShowInterstitialController::RegisterAs<BaseShowInterstitialController>(
        registry, "BaseShowInterstitialController");
    BaseShowRewardedController::RegisterAs<BaseShowRewardedController>(registry,
                                                                       "BaseShowRewardedController");
    BaseShowHideMrecController::RegisterAs<BaseShowHideMrecController>(registry,
                                                                       "BaseShowHideMrecController");
    // Also binds _needReload, which the MREC controller does not have.
    BaseShowHideBannerController::RegisterAs<BaseShowHideBannerController>(registry,
                                                                           "BaseShowHideBannerController");
}

}  // namespace KorbaltFoundation
