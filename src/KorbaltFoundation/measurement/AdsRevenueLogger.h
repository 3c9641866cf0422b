#pragma once

#include <functional>
#include <string>
#include <vector>

#include "KorbaltFoundation/analytics/AnalyticsParameter.h"

namespace KorbaltFoundation {

// Advertising revenue per format, kept as running totals (32-bit floats) in
// the player store, and the "ad_impression" event of each paid impression.
// Every call may come from any thread: the work is queued to the main thread,
// so the totals are only read and written there.
class AdsRevenueLogger {
public:
    static constexpr const char* kBannerKey = "ad_banner_revenue";
    static constexpr const char* kInterKey = "ad_inter_revenue";
    static constexpr const char* kRewardedKey = "ad_rewarded_revenue";
    static constexpr const char* kAppOpenKey = "ad_app_open_revenue";
    static constexpr const char* kRewardedInterKey = "ad_rewarded_inter_revenue";

    static void AddBannerRevenue(double revenue);
    static void AddInterRevenue(double revenue);
    static void AddRewardedRevenue(double revenue);
    static void AddAppOpenRevenue(double revenue);
    static void AddRewardedInterRevenue(double revenue);
    static void LogAdsRevenueEvent(std::vector<AnalyticsParameter> parameters);

    // Optional hooks, called on the main thread; nothing in the game subscribes.
    static std::function<void(const std::string& name, double revenue)> OnInterstitialRevenueLogCallback;
    static std::function<void(const std::string& name, double revenue)> OnRewardedRevenueLogCallback;
    static std::function<void(const std::string& name, double value)> OnUserPropertyLogCallback;
    static std::function<void(double revenue)> OnBannerRevenueLogCallback;

private:
    // Main thread: total += revenue under `key`; returns the new total.
    static float AddToTotal(const char* key, double revenue);
    static void ReportTotal(const char* key, double revenue);
};

}  // namespace KorbaltFoundation
