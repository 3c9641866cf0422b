#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "KorbaltFoundation/remoteconfig/IRemoteConfigService.h"

namespace KorbaltFoundation {

// The desktop remote-config service: a fetch reads a JSON object of
// key → bool, number or text from `file` on a worker thread and hands the
// result back to the main thread through KBTMainThreadDispatcher. A missing
// or malformed file fails the fetch with an error naming the file; the
// defaults (and any earlier values) stay.
class LocalRemoteConfigService : public IRemoteConfigService {
public:
    explicit LocalRemoteConfigService(std::filesystem::path file);
    ~LocalRemoteConfigService() override;

    void SetDefaults(const RemoteConfigDefaults& defaults, std::function<void()> onComplete) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(bool succeeded)> onComplete) override;
    void Activate(std::function<void()> onComplete) override;
    std::optional<RemoteConfigValue> GetValue(const std::string& key) const override;
    std::string LastFetchTime() const override { return lastFetchTime_; }

    // Reads and validates a remote-config file; nothing on any error (logged).
    static std::optional<RemoteConfigDefaults> ReadFile(const std::filesystem::path& file);

private:
    void Deliver(std::optional<RemoteConfigDefaults> values, std::function<void(bool)> onComplete);

    std::filesystem::path file_;
    RemoteConfigDefaults defaults_;
    RemoteConfigDefaults active_;
    std::optional<RemoteConfigDefaults> fetched_;
    std::string lastFetchTime_;
    double lastFetchRealSeconds_ = -1.0;
    std::thread worker_;
    // Hand-backs queued on the dispatcher check it: the service may be gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace KorbaltFoundation
