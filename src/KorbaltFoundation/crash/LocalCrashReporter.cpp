/*
 * Switches the process-wide crash signal handler on and off, and removes it on destruction if this
 * object had switched it on.
 */
#include "KorbaltFoundation/crash/LocalCrashReporter.h"

#include "KorbaltFoundation/crash/internal/CrashSignalHandler.h"

namespace KorbaltFoundation {

LocalCrashReporter::~LocalCrashReporter() {
    SetCollectionEnabled(false);
}

void LocalCrashReporter::SetCollectionEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    if (enabled) {
        // A failed install leaves this false, so a later call can try again.
        enabled_ = CrashSignalHandler::Install(dataDir_ / "crashes");
    } else {
        CrashSignalHandler::Uninstall();
        enabled_ = false;
    }
}

}  // namespace KorbaltFoundation
