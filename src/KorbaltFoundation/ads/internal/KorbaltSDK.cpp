/*
 * Asks for both singletons in Awake, the dispatcher before the ads facade, and discards the
 * returned pointers.
 */
#include "KorbaltFoundation/ads/internal/KorbaltSDK.h"

#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "KorbaltFoundation/threads/KBTMainThreadDispatcher.h"

namespace KorbaltFoundation {

void KorbaltSDK::Awake() {
    KBTMainThreadDispatcher::Instance();
    Ads::AdsMediationController::Instance();
}

}  // namespace KorbaltFoundation
