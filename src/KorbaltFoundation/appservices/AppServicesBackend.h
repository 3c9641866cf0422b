#pragma once

#include <functional>
#include <memory>

#include "KorbaltFoundation/analytics/IAnalyticsService.h"
#include "KorbaltFoundation/appservices/DependencyStatus.h"
#include "KorbaltFoundation/crash/ICrashReporter.h"
#include "KorbaltFoundation/messaging/IMessagingService.h"
#include "KorbaltFoundation/remoteconfig/IRemoteConfigService.h"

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
