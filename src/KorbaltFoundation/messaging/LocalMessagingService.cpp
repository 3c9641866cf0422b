#include "KorbaltFoundation/messaging/LocalMessagingService.h"

#include "KorbaltFoundation/base/RequestId.h"
#include "engine/log/Log.h"

namespace KorbaltFoundation {

void LocalMessagingService::Subscribe(std::function<void(const std::string&)> onTokenReceived,
                                      std::function<void(const std::string&)> onMessageReceived) {
    onMessage_ = std::move(onMessageReceived);
    engine::Log::Info("Messaging: local stand-in subscribed; no push channel on this device");
    if (onTokenReceived) {
        // The token identifies the device to a push server: it is handed over, never logged.
        onTokenReceived(RequestId::NewUuid());
    }
}

void LocalMessagingService::Deliver(const std::string& sender) {
    if (onMessage_) {
        onMessage_(sender);
    }
}

}  // namespace KorbaltFoundation
