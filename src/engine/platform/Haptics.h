#pragma once

#include "engine/platform/HapticPreset.h"

namespace engine {

// Plays a haptic preset on whatever this machine can do. Fire and forget:
// nothing waits for it and nothing reports back.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Play(HapticPreset preset) = 0;
};

}  // namespace engine
