#pragma once

#include <functional>
#include <optional>
#include <string>

#include "KorbaltFoundation/remoteconfig/RemoteConfigValue.h"

namespace KorbaltFoundation {

// The remote-configuration service behind AppServicesManager. Called on the
// main thread; every completion is called on the main thread too, in a later
// frame or at once.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    virtual void SetDefaults(const RemoteConfigDefaults& defaults, std::function<void()> onComplete) = 0;
    // Fetched values stay unused until activated. A fetch younger than
    // `cacheExpirationSeconds` is reused.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(bool succeeded)> onComplete) = 0;
    virtual void Activate(std::function<void()> onComplete) = 0;
    // The activated value, else the default, else nothing.
    virtual std::optional<RemoteConfigValue> GetValue(const std::string& key) const = 0;
    // Local time of the last successful fetch, "YYYY-MM-DDTHH:MM:SS".
    virtual std::string LastFetchTime() const = 0;
};

}  // namespace KorbaltFoundation
