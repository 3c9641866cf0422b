// The local remote-config file, and the interval the game reads from it.

#include "FuzzInput.h"
#include "KorbaltFoundation/remoteconfig/LocalRemoteConfigService.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetQuiet(true);
    const auto file = fuzz::Write("remote_config.json", fuzz::Text(data, size));
    if (auto values = KorbaltFoundation::LocalRemoteConfigService::ReadFile(file)) {
        for (const auto& [key, value] : *values) {
            (void)value.AsLong();
            (void)value.AsDouble();
            (void)value.AsBool();
        }
    }
    return 0;
}
