#pragma once

#include "engine/runtime/Vec2.h"

namespace engine {

// A short shake of the whole picture, the haptic feedback of a machine with
// nothing to rumble. The renderer adds Offset() (reference pixels) to its
// camera every frame; the shake fades out linearly over its duration.
class ScreenShake {
public:
    // A new shake replaces a running one only when it is stronger.
    void Request(float amplitude, double seconds);
    // Real seconds.
    void Update(double realSeconds);
    void Clear();

    bool IsShaking() const { return remaining_ > 0.0; }
    float Amplitude() const { return amplitude_; }
    double Remaining() const { return remaining_; }
    Vec2 Offset() const;

private:
    float amplitude_ = 0.0f;
    double duration_ = 0.0;
    double remaining_ = 0.0;
};

}  // namespace engine
