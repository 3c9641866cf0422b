#pragma once

#include <memory>

#include "engine/platform/Haptics.h"
#include "engine/platform/RumbleDevice.h"
#include "engine/platform/ScreenShake.h"

namespace engine {

// Haptics on a desktop: a gamepad rumble when one is connected, otherwise a
// short screen shake.
class DeviceHaptics : public Haptics {
public:
    struct Pattern {
        float rumbleLow;
        float rumbleHigh;
        int rumbleMilliseconds;
        float shakeAmplitude;  // reference pixels
        double shakeSeconds;
    };

    // `rumble` may be null (no gamepad support); `shake` must outlive this.
    DeviceHaptics(std::unique_ptr<RumbleDevice> rumble, ScreenShake& shake);

    void Play(HapticPreset preset) override;
    static Pattern PatternOf(HapticPreset preset);

private:
    std::unique_ptr<RumbleDevice> rumble_;
    ScreenShake& shake_;
};

}  // namespace engine
