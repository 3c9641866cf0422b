#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "KorbaltFoundation/analytics/AnalyticsParameter.h"
#include "KorbaltFoundation/appservices/AppServicesBackend.h"
#include "KorbaltFoundation/remoteconfig/RemoteConfigValue.h"

namespace KorbaltFoundation {

// The game's door to analytics, remote config, crash reports and messaging.
// Events and user properties sent before the services are ready are queued
// and delivered, in order, right after initialisation. Main thread only,
// except Instance(), which may be called from anywhere.
class AppServicesManager {
public:
    static constexpr double kFetchCacheExpirationSeconds = 600.0;

    struct QueuedEvent {
        std::string EventName;
        std::vector<AnalyticsParameter> Parameters;
    };
    struct QueuedProperty {
        std::string Name;
        std::string Value;
    };

    explicit AppServicesManager(AppServicesBackend backend);
    ~AppServicesManager();
    AppServicesManager(const AppServicesManager&) = delete;
    AppServicesManager& operator=(const AppServicesManager&) = delete;

    // Created on first use (under a lock) over the local services of the
    // data dir in KorbaltAppSettings, unless Install gave other services.
    static AppServicesManager* Instance();
    // Replaces the instance (the app at start-up, tests).
    static void Install(AppServicesBackend backend);
    // Drops the instance; the next Instance() makes a fresh one.
    static void Shutdown();

    void Initialize(bool initializeMessaging);
    // Keeps the defaults plus "collapsible_banner_enabled",
    // "collapsible_banner_fallback_enabled" and "mrec_enabled" = true
    // (a value the caller gave for one of them stays).
    void InitializeRemoteConfig(const RemoteConfigDefaults& defaults);

    void LogServiceEvent(const std::string& eventName, std::vector<AnalyticsParameter> parameters);
    void SetServiceProperty(const std::string& name, const std::string& value);

    bool GetRCBoolValue(const std::string& key) const;
    std::string GetRCStringValue(const std::string& key) const;
    std::int64_t GetRCLongValue(const std::string& key) const;
    double GetRCDoubleValue(const std::string& key) const;
    // Whether a remote value or a default exists for `key`.
    bool HasRCValue(const std::string& key) const { return FindRCValue(key).has_value(); }
    // The value as held, for readers that check its type: the fetched one
    // once remote config is ready, else the default.
    std::optional<RemoteConfigValue> GetRCValue(const std::string& key) const { return FindRCValue(key); }

    bool IsInitialized() const { return _isInitialized; }
    bool IsRemoteConfigReady() const { return _isRemoteConfigReady; }
    bool IsRemoteConfigFetched() const { return _isRemoteConfigFetched; }

private:
    void OnDependenciesChecked(DependencyStatus status);
    void InitializeMessaging();
    void StartRemoteConfig();
    void OnFetchCompleted(bool succeeded);
    void FlushQueues();
    std::optional<RemoteConfigValue> FindRCValue(const std::string& key) const;

    AppServicesBackend backend_;
    bool _isInitialized = false;
    bool initializeRequested_ = false;
    bool messagingRequested_ = false;
    bool messagingInitialized_ = false;
    RemoteConfigDefaults _defaultRemoteConfigValues;
    bool remoteConfigRequested_ = false;
    bool _isRemoteConfigReady = false;
    bool _isRemoteConfigFetched = false;
    std::queue<QueuedEvent> queuedEvents;
    std::queue<QueuedProperty> queuedProperties;
    // Checked by work handed back through the dispatcher: the manager may be gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace KorbaltFoundation
