#pragma once

namespace engine {

// A device that can rumble (a gamepad).
class RumbleDevice {
public:
    virtual ~RumbleDevice() = default;
    virtual bool IsConnected() = 0;
    // Motor strengths 0..1 for `milliseconds`; false when it did not rumble.
    virtual bool Rumble(float low, float high, int milliseconds) = 0;
};

}  // namespace engine
