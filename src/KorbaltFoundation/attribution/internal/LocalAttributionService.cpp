/*
 * Records attribution calls as JSON lines in a local file. Each call builds one object stamped
 * with the current time, Dump turns it into a single line, and JsonLinesFile appends it under its
 * own lock. Init must come before Start, which writes the app id kept there.
 */
#include "KorbaltFoundation/attribution/internal/LocalAttributionService.h"

#include <nlohmann/json.hpp>

#include "KorbaltFoundation/base/KBTClock.h"
#include "engine/log/Log.h"

namespace KorbaltFoundation {
namespace {

// Indent -1 keeps the object on one line, as the file format needs. The replace handler puts
// U+FFFD in place of invalid UTF-8, where the default handler would throw. Keys come out in
// alphabetical order, so a start record reads app_id, time, type.
std::string Dump(const nlohmann::json& line) {
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

LocalAttributionService::LocalAttributionService(const std::filesystem::path& dataDir)
    : file_(dataDir / kFileName) {}

void LocalAttributionService::Init(const std::string& developerKey, const std::string& appId) {
    appId_ = appId;
    // An empty key only causes a warning; recording goes on without it.
    if (developerKey.empty()) {
        engine::Log::Warning(
            "Attribution: no developer key in the app settings; events are recorded locally only");
    }
}

void LocalAttributionService::ConfigurePurchaseConnector(const PurchaseConnectorOptions& options) {
    file_.Append(Dump({{"type", "purchase_connector"},
                       {"time", KBTClock::NowMilliseconds()},
                       {"auto_log_subscriptions", options.autoLogSubscriptions},
                       {"auto_log_in_app_purchases", options.autoLogInAppPurchases},
                       {"validation_callbacks", options.validationCallbacks}}));
}

void LocalAttributionService::Start() {
    file_.Append(Dump({{"type", "start"}, {"time", KBTClock::NowMilliseconds()}, {"app_id", appId_}}));
}

void LocalAttributionService::LogEvent(const std::string& name,
                                       const std::map<std::string, std::string>& values) {
    file_.Append(
        Dump({{"type", "event"}, {"time", KBTClock::NowMilliseconds()}, {"name", name}, {"values", values}}));
}

void LocalAttributionService::LogAdRevenue(const AdRevenueRecord& record) {
    file_.Append(Dump({{"type", "ad_revenue"},
                       {"time", KBTClock::NowMilliseconds()},
                       {"network", record.networkName},
                       {"mediation", record.mediationNetwork},
                       {"revenue", record.revenue},
                       {"currency", record.currency},
                       {"parameters", record.parameters}}));
}

}  // namespace KorbaltFoundation
