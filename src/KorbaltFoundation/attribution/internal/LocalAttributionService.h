#pragma once

#include <atomic>
#include <filesystem>

#include "KorbaltFoundation/attribution/IAttributionSdk.h"
#include "KorbaltFoundation/base/JsonLinesFile.h"

namespace KorbaltFoundation {

// The desktop attribution service: events and ad revenue become lines of
// <data-dir>/attribution.jsonl:
//   {"type":"event","time":…,"name":"banner_impressions","values":{…}}
//   {"type":"ad_revenue","time":…,"network":…,"mediation":…,"revenue":…,"currency":"USD","parameters":{…}}
// The developer key is checked for presence only and never written out.
class LocalAttributionService : public IAttributionSdk {
public:
    static constexpr const char* kFileName = "attribution.jsonl";

    explicit LocalAttributionService(const std::filesystem::path& dataDir);

    void Init(const std::string& developerKey, const std::string& appId) override;
    void ConfigurePurchaseConnector(const PurchaseConnectorOptions& options) override;
    void BuildPurchaseConnector() override {}
    void StartObservingTransactions() override {}
    void Start() override;
    void StartAdRevenue() override { adRevenueStarted_ = true; }
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    void LogAdRevenue(const AdRevenueRecord& record) override;

private:
    JsonLinesFile file_;
    std::string appId_;
    std::atomic<bool> adRevenueStarted_ = false;
};

}  // namespace KorbaltFoundation
