#pragma once

// The two haptic feedbacks, each only when the vibration setting is on.
// They play on GameServices::Haptics(); without one they do nothing.
class VibrateUtil {
public:
    VibrateUtil() = delete;

    static void VibrateMedium();  // a result, a hit
    static void VibrateSoft();    // a line taking hold, an arrival
};
