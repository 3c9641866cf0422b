#pragma once

#include "KorbaltFoundation/mediation/BannerPosition.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"

namespace KorbaltFoundation::Ads {

// One screen's wish for the banner (or MREC): the top of the stack decides.
struct BannerAppearance {
    engine::Ref<engine::GameObject> ownerObject;
    BannerPosition position = BannerPosition::Bottom;
    bool isShown = false;
};

}  // namespace KorbaltFoundation::Ads
