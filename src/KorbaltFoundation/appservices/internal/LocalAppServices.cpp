/*
 * Assembles the desktop set of services into one backend whose ownership passes to the caller.
 * Analytics and crash reports share the data folder, while remote config reads its own file.
 */
#include "KorbaltFoundation/appservices/internal/LocalAppServices.h"

#include "KorbaltFoundation/analytics/LocalAnalyticsService.h"
#include "KorbaltFoundation/crash/LocalCrashReporter.h"
#include "KorbaltFoundation/messaging/LocalMessagingService.h"
#include "KorbaltFoundation/remoteconfig/LocalRemoteConfigService.h"

namespace KorbaltFoundation {

AppServicesBackend LocalAppServices::Create(const std::filesystem::path& dataDir,
                                            const std::filesystem::path& remoteConfigFile) {
    AppServicesBackend backend;
    // Answers at once, inside the call. AppServicesManager still routes the answer through the
    // dispatcher, so its initialisation follows the same path as with a slower check.
    backend.checkDependencies = [](std::function<void(DependencyStatus)> done) {
        done(DependencyStatus::Available);
    };
    backend.analytics = std::make_unique<LocalAnalyticsService>(dataDir);
    backend.remoteConfig = std::make_unique<LocalRemoteConfigService>(remoteConfigFile);
    backend.crashReporter = std::make_unique<LocalCrashReporter>(dataDir);
    backend.messaging = std::make_unique<LocalMessagingService>();
    return backend;
}

}  // namespace KorbaltFoundation
