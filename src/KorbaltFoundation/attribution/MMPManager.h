#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "KorbaltFoundation/attribution/IAttributionSdk.h"

namespace KorbaltFoundation {

// Starts the attribution service and sends attribution events. Created on
// first use under a lock; the attribution calls may come from any thread
// (ad revenue arrives on the ad network's thread).
class MMPManager {
public:
    explicit MMPManager(std::unique_ptr<IAttributionSdk> sdk);

    // Over the local attribution log of KorbaltAppSettings' data dir unless
    // Install gave another service.
    static MMPManager* Instance();
    static void Install(std::unique_ptr<IAttributionSdk> sdk);
    static void Shutdown();

    void Initialize();
    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::map<std::string, std::string>& values);
    void LogAdRevenue(const AdRevenueRecord& record);

    // Deferred deep links would arrive here; nothing in the game sets it.
    std::function<void(const std::string& link)> onDeferredDeepLink;

private:
    std::unique_ptr<IAttributionSdk> sdk_;
    std::string devKey_;
    std::string appId_;
};

}  // namespace KorbaltFoundation
