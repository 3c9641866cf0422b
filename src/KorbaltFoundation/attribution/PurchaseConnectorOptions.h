#pragma once

namespace KorbaltFoundation {

// How the attribution service's purchase connector reports store purchases.
struct PurchaseConnectorOptions {
    bool autoLogSubscriptions = false;
    bool autoLogInAppPurchases = false;
    bool validationCallbacks = false;
};

}  // namespace KorbaltFoundation
