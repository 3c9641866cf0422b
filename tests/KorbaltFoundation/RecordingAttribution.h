/*
 * Stands in for the attribution SDK and turns each call into a short string, so that a test can
 * compare a whole sequence at once. Full revenue records are kept beside the strings. One mutex
 * guards both lists, because calls can come from several threads.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "KorbaltFoundation/attribution/IAttributionSdk.h"

// Keeps what went to attribution; ad revenue arrives on the ad network's thread.
class RecordingAttribution : public KorbaltFoundation::IAttributionSdk {
public:
    // The text puts the app ID before the key, the reverse of the parameter order.
    void Init(const std::string& key, const std::string& appId) override { Add("init:" + appId + ":" + key); }
    void ConfigurePurchaseConnector(const KorbaltFoundation::PurchaseConnectorOptions& o) override {
        Add(std::string("connector:") +
            (o.autoLogSubscriptions && o.autoLogInAppPurchases && o.validationCallbacks ? "all" : "partial"));
    }
    void BuildPurchaseConnector() override { Add("build"); }
    void StartObservingTransactions() override { Add("observe"); }
    void Start() override { Add("start"); }
    void StartAdRevenue() override { Add("ad_revenue_module"); }
    // Only the name is kept; the event's parameters are dropped.
    void LogEvent(const std::string& name, const std::map<std::string, std::string>&) override {
        Add("event:" + name);
    }
    void LogAdRevenue(const KorbaltFoundation::AdRevenueRecord& record) override {
        // One lock covers both lists, so they stay in step. Calling Add here would lock the same
        // non-recursive mutex twice.
        std::lock_guard guard(lock_);
        revenues_.push_back(record);
        calls_.push_back("revenue:" + record.networkName);
    }

    // Returns a copy, so the caller can read it while other threads go on recording.
    std::vector<std::string> Calls() const {
        std::lock_guard guard(lock_);
        return calls_;
    }
    std::vector<KorbaltFoundation::AdRevenueRecord> Revenues() const {
        std::lock_guard guard(lock_);
        return revenues_;
    }

private:
    void Add(std::string call) {
        std::lock_guard guard(lock_);
        calls_.push_back(std::move(call));
    }
    mutable std::mutex lock_;
    std::vector<std::string> calls_;
    std::vector<KorbaltFoundation::AdRevenueRecord> revenues_;
};
