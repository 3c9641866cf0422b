#pragma once

#include <string>
#include <vector>

#include "KorbaltFoundation/analytics/AnalyticsParameter.h"

namespace KorbaltFoundation {

// The analytics service behind AppServicesManager. Main thread only.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace KorbaltFoundation
