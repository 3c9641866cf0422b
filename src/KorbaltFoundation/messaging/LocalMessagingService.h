#pragma once

#include <functional>
#include <string>

#include "KorbaltFoundation/messaging/IMessagingService.h"

namespace KorbaltFoundation {

// A desktop has no push channel: subscribing logs that messaging is local and
// hands out a token made on this machine. Deliver simulates an arriving
// message (a debug console, tests).
class LocalMessagingService : public IMessagingService {
public:
    void Subscribe(std::function<void(const std::string& token)> onTokenReceived,
                   std::function<void(const std::string& sender)> onMessageReceived) override;
    void Deliver(const std::string& sender);

private:
    std::function<void(const std::string&)> onMessage_;
};

}  // namespace KorbaltFoundation
