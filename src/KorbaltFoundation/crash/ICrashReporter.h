#pragma once

namespace KorbaltFoundation {

// Crash-report collection behind AppServicesManager.
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;
    virtual void SetCollectionEnabled(bool enabled) = 0;
};

}  // namespace KorbaltFoundation
