/*
 * Requests the main-thread dispatcher and then the ads mediation controller when the component
 * awakes.
 */
#include "KorbaltFoundation/KorbaltSDK.h"

#include "KorbaltFoundation/AdsMediationController.h"
#include "KorbaltFoundation/KBTMainThreadDispatcher.h"

namespace KorbaltFoundation {

void KorbaltSDK::Awake() {
    KBTMainThreadDispatcher::Instance();
    Ads::AdsMediationController::Instance();
}

}  // namespace KorbaltFoundation
