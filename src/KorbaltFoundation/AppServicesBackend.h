#pragma once

#include <functional>
#include <memory>

#include "KorbaltFoundation/DependencyStatus.h"
#include "KorbaltFoundation/IAnalyticsService.h"
#include "KorbaltFoundation/ICrashReporter.h"
#include "KorbaltFoundation/IMessagingService.h"
#include "KorbaltFoundation/IRemoteConfigService.h"

namespace KorbaltFoundation {

// The services AppServicesManager wraps. `checkDependencies` may answer on
// any thread; a missing one reports Available.
struct AppServicesBackend {
    using DependencyCheck = std::function<void(std::function<void(DependencyStatus)>)>;

    DependencyCheck checkDependencies;
    std::unique_ptr<IAnalyticsService> analytics;
    std::unique_ptr<IRemoteConfigService> remoteConfig;
    std::unique_ptr<ICrashReporter> crashReporter;
    std::unique_ptr<IMessagingService> messaging;
};

}  // namespace KorbaltFoundation
