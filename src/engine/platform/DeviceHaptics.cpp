/*
 * Plays a haptic preset by looking up its fixed pattern and trying the gamepad first; the screen
 * shake is requested only when there is no rumble device or Rumble returns false.
 */
#include "engine/platform/DeviceHaptics.h"

#include <string>

#include "engine/log/Log.h"

namespace engine {

DeviceHaptics::DeviceHaptics(std::unique_ptr<RumbleDevice> rumble, ScreenShake& shake)
    : rumble_(std::move(rumble)), shake_(shake) {}

DeviceHaptics::Pattern DeviceHaptics::PatternOf(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Medium:
            return {0.6f, 0.5f, 60, 14.0f, 0.18};
        case HapticPreset::Soft:
            return {0.25f, 0.2f, 30, 6.0f, 0.1};
    }
    return {0.0f, 0.0f, 0, 0.0f, 0.0};
}

void DeviceHaptics::Play(HapticPreset preset) {
    // Checked up front because PatternOf answers an unlisted value with all zeros, which would
    // otherwise go on to the device.
    if (preset != HapticPreset::Medium && preset != HapticPreset::Soft) {
        Log::Error("Haptics: unknown preset " + std::to_string(static_cast<int>(preset)));
        return;
    }
    const Pattern pattern = PatternOf(preset);
    if (rumble_ && rumble_->Rumble(pattern.rumbleLow, pattern.rumbleHigh, pattern.rumbleMilliseconds))
        return;
    shake_.Request(pattern.shakeAmplitude, pattern.shakeSeconds);
}

}  // namespace engine
