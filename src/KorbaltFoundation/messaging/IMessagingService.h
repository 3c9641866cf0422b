#pragma once

#include <functional>
#include <string>

namespace KorbaltFoundation {

// Push messaging behind AppServicesManager. The callbacks come on the main thread.
class IMessagingService {
public:
    virtual ~IMessagingService() = default;
    virtual void Subscribe(std::function<void(const std::string& token)> onTokenReceived,
                           std::function<void(const std::string& sender)> onMessageReceived) = 0;
};

}  // namespace KorbaltFoundation
