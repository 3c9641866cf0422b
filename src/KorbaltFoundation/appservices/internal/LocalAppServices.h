#pragma once

#include <filesystem>

#include "KorbaltFoundation/appservices/AppServicesBackend.h"

namespace KorbaltFoundation {

// The desktop stand-ins for the phone's app services: analytics and user
// properties in <data-dir>/analytics.jsonl, crash reports in
// <data-dir>/crashes/, messaging that only logs, and remote config read from
// `remoteConfigFile`. Their dependencies are always available.
class LocalAppServices {
public:
    static AppServicesBackend Create(const std::filesystem::path& dataDir,
                                     const std::filesystem::path& remoteConfigFile);
};

}  // namespace KorbaltFoundation
