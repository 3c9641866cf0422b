#pragma once

#include <string>
#include <vector>

#include "KorbaltFoundation/analytics/AnalyticsParameter.h"

namespace KorbaltFoundation {

// Reports every decision to show or not show an advert, to analytics and to
// attribution. Main thread.
class BuiltinAnalytics {
public:
    static void LogWillShowInterstitialAds(bool shouldShow, bool hasAds, const std::string& network,
                                           const std::string& placement,
                                           const std::vector<AnalyticsParameter>& extras = {});
    static void LogWillShowRewardedAds(bool hasAds, const std::string& network, const std::string& placement,
                                       const std::vector<AnalyticsParameter>& extras = {});

private:
    static void Send(const std::string& eventName, std::vector<AnalyticsParameter> parameters,
                     const std::vector<AnalyticsParameter>& extras);
};

}  // namespace KorbaltFoundation
