/*
 * Builds the events that record whether an advert is about to be shown, and sends each to two
 * receivers. The public methods assemble the fixed parameters, read reachability at the moment of
 * the call, and pass everything to Send. Send appends the caller's extras, then gives analytics
 * the full list and attribution the event name alone.
 */
#include "KorbaltFoundation/measurement/BuiltinAnalytics.h"

#include "KorbaltFoundation/appservices/AppServicesManager.h"
#include "KorbaltFoundation/attribution/MMPManager.h"
#include "KorbaltFoundation/base/KBTReachability.h"

namespace KorbaltFoundation {
namespace {

// Flags travel as the capitalised words "True" and "False", so anything that matches on these
// values depends on the exact spelling.
std::string YesNo(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void BuiltinAnalytics::LogWillShowInterstitialAds(bool shouldShow, bool hasAds, const std::string& network,
                                                  const std::string& placement,
                                                  const std::vector<AnalyticsParameter>& extras) {
    Send("will_show_interstitial",
         {{"should_show", YesNo(shouldShow)},
          {"has_ads", YesNo(hasAds)},
          {"network", network},
          {"placement", placement},
          {"has_internet", YesNo(KBTReachability::IsReachable())}},
         extras);
}

void BuiltinAnalytics::LogWillShowRewardedAds(bool hasAds, const std::string& network,
                                              const std::string& placement,
                                              const std::vector<AnalyticsParameter>& extras) {
    Send("will_show_rewarded",
         {{"has_ads", YesNo(hasAds)},
          {"network", network},
          {"placement", placement},
          {"has_internet", YesNo(KBTReachability::IsReachable())}},
         extras);
}

void BuiltinAnalytics::Send(const std::string& eventName, std::vector<AnalyticsParameter> parameters,
                            const std::vector<AnalyticsParameter>& extras) {
    // Extras follow the fixed parameters and are not merged with them: an extra called "network"
    // leaves two entries of that name.
    parameters.insert(parameters.end(), extras.begin(), extras.end());
    if (AppServicesManager* services = AppServicesManager::Instance()) {
        services->LogServiceEvent(eventName, std::move(parameters));
    }
    // Tested apart from analytics, so either receiver can be absent without silencing the other.
    if (MMPManager* attribution = MMPManager::Instance()) {
        attribution->LogEvent(eventName);
    }
}

}  // namespace KorbaltFoundation
