/*
 * Keeps analytics, remote config, crash reporting and messaging behind one replaceable
 * process-wide instance and brings them up in a fixed sequence. Initialize starts crash collection
 * and the dependency check, whose answer returns through the dispatcher to OnDependenciesChecked;
 * a good answer subscribes messaging, starts remote config if it was asked for, then sends what
 * was queued. Until then events and user properties wait in two queues. Remote config has its own
 * chain of defaults, fetch and activation, each step begun from the callback of the one before,
 * and the getters read the local defaults until the service has taken them over.
 */
#include "KorbaltFoundation/appservices/AppServicesManager.h"

#include <mutex>

#include "KorbaltFoundation/appservices/internal/LocalAppServices.h"
#include "KorbaltFoundation/settings/KorbaltAppSettings.h"
#include "KorbaltFoundation/threads/KBTMainThreadDispatcher.h"
#include "engine/log/Log.h"

namespace KorbaltFoundation {
namespace {

std::mutex& InstanceLock() {
    static std::mutex lock;
    return lock;
}

// A function-local static is built on first use, so the slot does not depend on the initialisation
// order of other globals. Callers must hold InstanceLock() while they touch it.
std::unique_ptr<AppServicesManager>& InstanceSlot() {
    static std::unique_ptr<AppServicesManager> instance;
    return instance;
}

}  // namespace

AppServicesManager::AppServicesManager(AppServicesBackend backend) : backend_(std::move(backend)) {}

AppServicesManager::~AppServicesManager() = default;

// The lock covers only finding or creating the instance. The returned pointer is not owning and
// dangles after the next Install or Shutdown, so fetch it anew rather than keeping it.
AppServicesManager* AppServicesManager::Instance() {
    std::lock_guard guard(InstanceLock());
    auto& slot = InstanceSlot();
    if (!slot) {
        const KorbaltAppSettings& settings = KorbaltAppSettings::Get();
        slot = std::make_unique<AppServicesManager>(
            LocalAppServices::Create(KorbaltAppSettings::DataDir(), settings.RemoteConfigFile()));
    }
    return slot.get();
}

void AppServicesManager::Install(AppServicesBackend backend) {
    std::lock_guard guard(InstanceLock());
    // The new manager is built first and the old one destroyed by the assignment, along with any
    // events still in its queues.
    InstanceSlot() = std::make_unique<AppServicesManager>(std::move(backend));
}

void AppServicesManager::Shutdown() {
    std::lock_guard guard(InstanceLock());
    InstanceSlot().reset();
}

void AppServicesManager::Initialize(bool initializeMessaging) {
    // Recorded before the early return, so a second call made while the check is still pending can
    // add messaging to the same start-up. A later false never withdraws an earlier true.
    messagingRequested_ = messagingRequested_ || initializeMessaging;
    if (_isInitialized || initializeRequested_) {
        return;
    }
    initializeRequested_ = true;
    // The dependency check answers through the dispatcher: make sure one exists.
    KBTMainThreadDispatcher::Instance();
    // Switched on before the check answers, so crashes during start-up are covered even when the
    // dependencies turn out to be unavailable.
    if (backend_.crashReporter) {
        backend_.crashReporter->SetCollectionEnabled(true);
    }
    // A weak pointer, because a strong one held by the pending callback would keep the token alive
    // and hide the manager's destruction.
    std::weak_ptr<int> alive = alive_;
    auto onChecked = [this, alive](DependencyStatus status) {
        // The answer may come on any thread, so the state change is passed to the dispatcher. The
        // token is tested when the task runs, not when it is queued, and before `this` is used: a
        // manager destroyed in between is left alone.
        KBTMainThreadDispatcher::Enqueue([this, alive, status] {
            if (!alive.expired()) {
                OnDependenciesChecked(status);
            }
        });
    };
    if (backend_.checkDependencies) {
        backend_.checkDependencies(onChecked);
    } else {
        onChecked(DependencyStatus::Available);
    }
}

void AppServicesManager::OnDependenciesChecked(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        // Clearing the request lets a later Initialize run the check again; the queued events and
        // properties stay for that attempt.
        initializeRequested_ = false;
        engine::Log::Error("Could not resolve all app service dependencies: " +
                           std::string(DependencyStatusName(status)));
        return;
    }
    // Must be set before FlushQueues: otherwise LogServiceEvent would push each event back onto
    // the queue being drained and the loop would not end.
    _isInitialized = true;
    if (messagingRequested_) {
        InitializeMessaging();
    }
    if (remoteConfigRequested_) {
        StartRemoteConfig();
    }
    FlushQueues();
}

void AppServicesManager::InitializeMessaging() {
    if (messagingInitialized_ || !backend_.messaging) {
        return;
    }
    messagingInitialized_ = true;
    backend_.messaging->Subscribe(
        [](const std::string&) {},
        [](const std::string& sender) { engine::Log::Info("Received a new message from: " + sender); });
}

void AppServicesManager::InitializeRemoteConfig(const RemoteConfigDefaults& defaults) {
    // Replaces any defaults from an earlier call, rather than merging with them.
    _defaultRemoteConfigValues = defaults;
    for (const char* key :
         {"collapsible_banner_enabled", "collapsible_banner_fallback_enabled", "mrec_enabled"}) {
        // Inserts only absent keys: if the caller passes just mrec_enabled = false, it stays false
        // and the two banner keys become true.
        _defaultRemoteConfigValues.try_emplace(key, RemoteConfigValue(true));
    }
    if (_isInitialized) {
        StartRemoteConfig();
    } else {
        // The services are not up yet; OnDependenciesChecked sees this flag and starts remote
        // config with the defaults stored above.
        remoteConfigRequested_ = true;
    }
}

void AppServicesManager::StartRemoteConfig() {
    remoteConfigRequested_ = false;
    if (!backend_.remoteConfig) {
        return;
    }
    backend_.remoteConfig->SetDefaults(_defaultRemoteConfigValues, [this] {
        // From here FindRCValue asks the service instead of the local map. Ready means the
        // defaults are in place; fetched is set only after a successful fetch has been activated.
        _isRemoteConfigReady = true;
        backend_.remoteConfig->Fetch(kFetchCacheExpirationSeconds,
                                     [this](bool succeeded) { OnFetchCompleted(succeeded); });
    });
}

void AppServicesManager::OnFetchCompleted(bool succeeded) {
    if (!succeeded) {
        engine::Log::Error("Remote config: retrieval hasn't finished; the defaults stay in use.");
        return;
    }
    backend_.remoteConfig->Activate([this] {
        _isRemoteConfigFetched = true;
        engine::Log::Info("Remote data loaded and ready for use. Last fetch time " +
                          backend_.remoteConfig->LastFetchTime() + ".");
    });
}

// Sends all events, then all properties. Order is kept within each queue but not between them:
// property A, event B, property C go out as B, A, C.
void AppServicesManager::FlushQueues() {
    while (!queuedEvents.empty()) {
        QueuedEvent event = std::move(queuedEvents.front());
        queuedEvents.pop();
        LogServiceEvent(event.EventName, std::move(event.Parameters));
    }
    while (!queuedProperties.empty()) {
        QueuedProperty property = std::move(queuedProperties.front());
        queuedProperties.pop();
        SetServiceProperty(property.Name, property.Value);
    }
}

void AppServicesManager::LogServiceEvent(const std::string& eventName,
                                         std::vector<AnalyticsParameter> parameters) {
    if (!_isInitialized) {
        queuedEvents.push({eventName, std::move(parameters)});
        return;
    }
    if (backend_.analytics) {
        backend_.analytics->LogEvent(eventName, parameters);
    }
}

void AppServicesManager::SetServiceProperty(const std::string& name, const std::string& value) {
    if (!_isInitialized) {
        queuedProperties.push({name, value});
        return;
    }
    if (backend_.analytics) {
        backend_.analytics->SetUserProperty(name, value);
    }
}

std::optional<RemoteConfigValue> AppServicesManager::FindRCValue(const std::string& key) const {
    // Once ready, the service's answer is final: a key it does not know is not looked up in the
    // local defaults again.
    if (_isRemoteConfigReady && backend_.remoteConfig) {
        return backend_.remoteConfig->GetValue(key);
    }
    if (auto it = _defaultRemoteConfigValues.find(key); it != _defaultRemoteConfigValues.end()) {
        return it->second;
    }
    return std::nullopt;
}

// A key with neither a remote value nor a default reads as false here, and as an empty string, 0
// or 0.0 in the getters below; HasRCValue tells such a key from one really holding that value.
bool AppServicesManager::GetRCBoolValue(const std::string& key) const {
    return FindRCValue(key).value_or(RemoteConfigValue(false)).AsBool();
}

std::string AppServicesManager::GetRCStringValue(const std::string& key) const {
    std::optional<RemoteConfigValue> value = FindRCValue(key);
    return value ? value->AsString() : std::string();
}

std::int64_t AppServicesManager::GetRCLongValue(const std::string& key) const {
    return FindRCValue(key).value_or(RemoteConfigValue(std::int64_t{0})).AsLong();
}

double AppServicesManager::GetRCDoubleValue(const std::string& key) const {
    return FindRCValue(key).value_or(RemoteConfigValue(0.0)).AsDouble();
}

}  // namespace KorbaltFoundation
