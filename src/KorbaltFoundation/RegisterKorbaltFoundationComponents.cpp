/*
 * Registers the BannerPosition enum and the foundation's components in a ComponentRegistry under
 * string names. KorbaltSDK is registered on the registry directly, while the four advert
 * controllers go through their own static RegisterAs, which receives the registry and the name.
 */
#include "KorbaltFoundation/RegisterKorbaltFoundationComponents.h"

#include "KorbaltFoundation/BannerPosition.h"
#include "KorbaltFoundation/BaseShowHideBannerController.h"
#include "KorbaltFoundation/BaseShowHideMrecController.h"
#include "KorbaltFoundation/BaseShowInterstitialController.h"
#include "KorbaltFoundation/BaseShowRewardedController.h"
#include "KorbaltFoundation/KorbaltSDK.h"
#include "engine/runtime/ComponentRegistry.h"

namespace KorbaltFoundation {

void RegisterKorbaltFoundationComponents(engine::ComponentRegistry& registry) {
    // The registry knows the positions by these strings, so data that names a position depends on
    // their spelling. A new enumerator needs a pair here, and also a case in the BannerCenter
    // function of WindowedAdPresenter.cpp, which otherwise places it at the bottom centre.
    registry.RegisterEnum<BannerPosition>("BannerPosition", {{"Top", BannerPosition::Top},
                                                             {"Bottom", BannerPosition::Bottom},
                                                             {"Center", BannerPosition::Center},
                                                             {"TopLeft", BannerPosition::TopLeft},
                                                             {"TopRight", BannerPosition::TopRight},
                                                             {"BottomLeft", BannerPosition::BottomLeft},
                                                             {"BottomRight", BannerPosition::BottomRight},
                                                             {"CenterLeft", BannerPosition::CenterLeft},
                                                             {"CenterRight", BannerPosition::CenterRight}});
    registry.Register<KorbaltSDK>("KorbaltSDK");
    using namespace Ads::Impl;
    // RegisterAs takes the type to register as its template argument; here each base controller
    // names itself, so the base classes are registered in their own right.
    BaseShowInterstitialController::RegisterAs<BaseShowInterstitialController>(
        registry, "BaseShowInterstitialController");
    BaseShowRewardedController::RegisterAs<BaseShowRewardedController>(registry,
                                                                       "BaseShowRewardedController");
    BaseShowHideMrecController::RegisterAs<BaseShowHideMrecController>(registry,
                                                                       "BaseShowHideMrecController");
    BaseShowHideBannerController::RegisterAs<BaseShowHideBannerController>(registry,
                                                                           "BaseShowHideBannerController");
}

}  // namespace KorbaltFoundation
