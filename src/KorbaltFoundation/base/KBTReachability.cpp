/*
 * Answers whether the network is reachable by asking the installed object, or a private one when
 * none is installed.
 */
#include "KorbaltFoundation/base/KBTReachability.h"

#include "engine/platform/Reachability.h"

namespace KorbaltFoundation {
namespace {

engine::Reachability*& Installed() {
    static engine::Reachability* installed = nullptr;
    return installed;
}

// Built on the first query made without an installed object.
engine::Reachability& Fallback() {
    static engine::Reachability fallback;
    return fallback;
}

}  // namespace

void KBTReachability::Use(engine::Reachability* reachability) {
    // Only the pointer is kept: the object must outlive its use here, or be replaced with null
    // before it is destroyed.
    Installed() = reachability;
}

bool KBTReachability::IsReachable() {
    engine::Reachability* reachability = Installed();
    return reachability ? reachability->IsReachable() : Fallback().IsReachable();
}

}  // namespace KorbaltFoundation
