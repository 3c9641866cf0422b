// The app settings file (ad units, keys, the local ad network).

#include "FuzzInput.h"
#include "KorbaltFoundation/settings/KorbaltAppSettings.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetQuiet(true);
    const auto file = fuzz::Write("settings/app_settings.json", fuzz::Text(data, size));
    KorbaltFoundation::KorbaltAppSettings::LoadFile(file, fuzz::Scratch());
    KorbaltFoundation::KorbaltAppSettings::Reset();
    return 0;
}
