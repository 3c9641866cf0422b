/*
 * Turns each paid impression into a stored running total and optional hook calls. The Add methods
 * capture the amount by value and queue a task; the task runs ReportTotal, which updates the store
 * through AddToTotal and hands the new total to the user property hook. Banner, interstitial and
 * rewarded tasks then pass the single amount to their format's own hook. LogAdsRevenueEvent
 * changes no total, so a caller that wants both the event and the total makes both calls.
 */
#include "KorbaltFoundation/measurement/AdsRevenueLogger.h"

#include "KorbaltFoundation/appservices/AppServicesManager.h"
#include "KorbaltFoundation/threads/KBTMainThreadDispatcher.h"
#include "engine/storage/PlayerPrefs.h"

namespace KorbaltFoundation {

std::function<void(const std::string&, double)> AdsRevenueLogger::OnInterstitialRevenueLogCallback;
std::function<void(const std::string&, double)> AdsRevenueLogger::OnRewardedRevenueLogCallback;
std::function<void(const std::string&, double)> AdsRevenueLogger::OnUserPropertyLogCallback;
std::function<void(double)> AdsRevenueLogger::OnBannerRevenueLogCallback;

// A missing key counts as 0, so the first impression starts the total. With 1.5 stored, a revenue
// of 0.25 stores and returns 1.75.
float AdsRevenueLogger::AddToTotal(const char* key, double revenue) {
    const float total = engine::PlayerPrefs::GetFloat(key, 0.0f) + static_cast<float>(revenue);
    engine::PlayerPrefs::SetFloat(key, total);
    return total;
}

void AdsRevenueLogger::ReportTotal(const char* key, double revenue) {
    const float total = AddToTotal(key, revenue);
    // Calling an empty std::function throws, so each hook is tested before use.
    if (OnUserPropertyLogCallback) {
        OnUserPropertyLogCallback(key, total);
    }
}

void AdsRevenueLogger::AddBannerRevenue(double revenue) {
    KBTMainThreadDispatcher::Enqueue([revenue] {
        // The total is stored first, so a hook that reads this key already finds the impression
        // included.
        ReportTotal(kBannerKey, revenue);
        if (OnBannerRevenueLogCallback) {
            OnBannerRevenueLogCallback(revenue);
        }
    });
}

void AdsRevenueLogger::AddInterRevenue(double revenue) {
    KBTMainThreadDispatcher::Enqueue([revenue] {
        ReportTotal(kInterKey, revenue);
        if (OnInterstitialRevenueLogCallback) {
            OnInterstitialRevenueLogCallback("interstitial_ads_paid", revenue);
        }
    });
}

void AdsRevenueLogger::AddRewardedRevenue(double revenue) {
    KBTMainThreadDispatcher::Enqueue([revenue] {
        ReportTotal(kRewardedKey, revenue);
        if (OnRewardedRevenueLogCallback) {
            OnRewardedRevenueLogCallback("rewarded_ads_paid", revenue);
        }
    });
}

void AdsRevenueLogger::AddAppOpenRevenue(double revenue) {
    KBTMainThreadDispatcher::Enqueue([revenue] { ReportTotal(kAppOpenKey, revenue); });
}

void AdsRevenueLogger::AddRewardedInterRevenue(double revenue) {
    KBTMainThreadDispatcher::Enqueue([revenue] { ReportTotal(kRewardedInterKey, revenue); });
}

void AdsRevenueLogger::LogAdsRevenueEvent(std::vector<AnalyticsParameter> parameters) {
    // The list moves into the task because it must outlive this call; mutable lets the body move
    // it on instead of copying it.
    KBTMainThreadDispatcher::Enqueue([parameters = std::move(parameters)]() mutable {
        // Without a services instance the event is dropped, not kept for later.
        if (AppServicesManager* services = AppServicesManager::Instance()) {
            services->LogServiceEvent("ad_impression", std::move(parameters));
        }
    });
}

}  // namespace KorbaltFoundation
