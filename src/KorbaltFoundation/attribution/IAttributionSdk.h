#pragma once

#include <map>
#include <string>

#include "KorbaltFoundation/attribution/AdRevenueRecord.h"
#include "KorbaltFoundation/attribution/PurchaseConnectorOptions.h"

namespace KorbaltFoundation {

// The mobile attribution service behind MMPManager. LogEvent and
// LogAdRevenue are called from the main thread and from ad network threads.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;

    virtual void Init(const std::string& developerKey, const std::string& appId) = 0;
    virtual void ConfigurePurchaseConnector(const PurchaseConnectorOptions& options) = 0;
    virtual void BuildPurchaseConnector() = 0;
    virtual void StartObservingTransactions() = 0;
    virtual void Start() = 0;
    virtual void StartAdRevenue() = 0;
    virtual void LogEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
    virtual void LogAdRevenue(const AdRevenueRecord& record) = 0;
};

}  // namespace KorbaltFoundation
