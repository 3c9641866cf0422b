/*
 * Owns the process-wide link to the attribution service and forwards events and ad revenue to it.
 * The instance is created or replaced under a lock, but the forwarding calls take none, so the
 * service itself must cope with calls from several threads.
 */
#include "KorbaltFoundation/attribution/MMPManager.h"

#include <mutex>

#include "KorbaltFoundation/attribution/internal/LocalAttributionService.h"
#include "KorbaltFoundation/settings/KorbaltAppSettings.h"

namespace KorbaltFoundation {
namespace {

std::mutex& InstanceLock() {
    static std::mutex lock;
    return lock;
}

std::unique_ptr<MMPManager>& InstanceSlot() {
    static std::unique_ptr<MMPManager> instance;
    return instance;
}

}  // namespace

// The key and app id are copied from the settings here, so later changes to the settings do not
// reach this instance.
MMPManager::MMPManager(std::unique_ptr<IAttributionSdk> sdk)
    : sdk_(std::move(sdk)),
      devKey_(KorbaltAppSettings::Get().AttributionDeveloperKey()),
      appId_(KorbaltAppSettings::Get().PackageIdentifier()) {}

MMPManager* MMPManager::Instance() {
    std::lock_guard guard(InstanceLock());
    auto& slot = InstanceSlot();
    if (!slot) {
        slot = std::make_unique<MMPManager>(
            std::make_unique<LocalAttributionService>(KorbaltAppSettings::DataDir()));
    }
    return slot.get();
}

void MMPManager::Install(std::unique_ptr<IAttributionSdk> sdk) {
    std::lock_guard guard(InstanceLock());
    // Destroys the previous manager, so pointers obtained earlier from Instance() become invalid.
    InstanceSlot() = std::make_unique<MMPManager>(std::move(sdk));
}

void MMPManager::Shutdown() {
    std::lock_guard guard(InstanceLock());
    InstanceSlot().reset();
}

void MMPManager::Initialize() {
    // The order matters: Init supplies the app id that LocalAttributionService writes out in
    // Start, and the purchase connector is configured before it is built and built before it
    // observes transactions.
    sdk_->Init(devKey_, appId_);
    sdk_->ConfigurePurchaseConnector(
        {.autoLogSubscriptions = true, .autoLogInAppPurchases = true, .validationCallbacks = true});
    sdk_->BuildPurchaseConnector();
    sdk_->StartObservingTransactions();
    sdk_->Start();
    sdk_->StartAdRevenue();
}

void MMPManager::LogEvent(const std::string& eventName) {
    sdk_->LogEvent(eventName, {});
}

void MMPManager::LogEvent(const std::string& eventName, const std::map<std::string, std::string>& values) {
    sdk_->LogEvent(eventName, values);
}

void MMPManager::LogAdRevenue(const AdRevenueRecord& record) {
    sdk_->LogAdRevenue(record);
}

}  // namespace KorbaltFoundation
