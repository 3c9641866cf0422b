/*
 * Tests the choice between gamepad rumble and screen shake, and then the pieces one by one.
 * DeviceHaptics owns a RumbleDevice and works on a ScreenShake that the test keeps; a preset goes
 * to the pad if it is connected and to the shake otherwise. The tests move a shake forward by
 * calling Update with a step of their choice.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/Log.h"
#include "engine/platform/DeviceHaptics.h"
#include "engine/platform/GamepadRumble.h"
#include "engine/platform/HapticsRecorder.h"
#include "engine/platform/ScreenShake.h"

namespace engine {
namespace {

struct FakePad : RumbleDevice {
    bool connected = true;
    std::vector<int> rumbles;  // durations asked for
    bool IsConnected() override { return connected; }
    bool Rumble(float, float, int milliseconds) override {
        if (!connected)
            return false;
        rumbles.push_back(milliseconds);
        return true;
    }
};

TEST(DeviceHapticsTest, RumblesAConnectedPadAndShakesOtherwise) {
    ScreenShake shake;
    auto pad = std::make_unique<FakePad>();
    // DeviceHaptics takes ownership in the next statement and pad becomes null, so this raw
    // pointer is the way to reach the fake; it must not be used after haptics is gone.
    FakePad* fake = pad.get();
    DeviceHaptics haptics(std::move(pad), shake);

    haptics.Play(HapticPreset::Medium);
    EXPECT_EQ(fake->rumbles,
              std::vector<int>{DeviceHaptics::PatternOf(HapticPreset::Medium).rumbleMilliseconds});
    EXPECT_FALSE(shake.IsShaking());

    // Turns off IsConnected and Rumble together, so the fallback is reached whichever of the two
    // is asked.
    fake->connected = false;
    haptics.Play(HapticPreset::Soft);
    EXPECT_TRUE(shake.IsShaking());
    EXPECT_EQ(shake.Amplitude(), DeviceHaptics::PatternOf(HapticPreset::Soft).shakeAmplitude);
}

TEST(DeviceHapticsTest, MediumIsStrongerThanSoft) {
    const auto medium = DeviceHaptics::PatternOf(HapticPreset::Medium);
    const auto soft = DeviceHaptics::PatternOf(HapticPreset::Soft);
    EXPECT_GT(medium.rumbleLow, soft.rumbleLow);
    EXPECT_GT(medium.rumbleMilliseconds, soft.rumbleMilliseconds);
    EXPECT_GT(medium.shakeAmplitude, soft.shakeAmplitude);
    EXPECT_GT(medium.shakeSeconds, soft.shakeSeconds);
}

TEST(DeviceHapticsTest, WithoutGamepadSupportItShakesAndAnUnknownPresetIsRefused) {
    ScreenShake shake;
    DeviceHaptics haptics(nullptr, shake);
    LogCapture log;
    haptics.Play(static_cast<HapticPreset>(7));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Haptics: unknown preset 7"));
    EXPECT_FALSE(shake.IsShaking());
    haptics.Play(HapticPreset::Medium);
    EXPECT_TRUE(shake.IsShaking());
}

TEST(GamepadRumbleTest, NoControllerMeansNoRumble) {
    GamepadRumble pad;  // the test machine has no gamepad
    EXPECT_FALSE(pad.IsConnected());
    EXPECT_FALSE(pad.Rumble(1.0f, 1.0f, 50));
}

TEST(ScreenShakeTest, FadesOutWithinItsAmplitude) {
    ScreenShake shake;
    shake.Request(10.0f, 0.2);
    float largest = 0.0f;
    // Eleven steps of 1/60 s make 0.183 s, still inside the 0.2 s asked for; the two more after
    // the loop make 0.217 s and end the shake.
    for (int frame = 0; frame < 11; ++frame) {
        const Vec2 offset = shake.Offset();
        EXPECT_LE(std::abs(offset.x), 10.0f);
        EXPECT_LE(std::abs(offset.y), 10.0f);
        largest = std::max(largest, offset.Length());
        shake.Update(1.0 / 60.0);
    }
    EXPECT_GT(largest, 1.0f);
    for (int frame = 0; frame < 2; ++frame) shake.Update(1.0 / 60.0);
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(shake.Offset(), Vec2{});
}

TEST(ScreenShakeTest, AWeakerRequestDoesNotCutAStrongShakeShort) {
    ScreenShake shake;
    shake.Request(14.0f, 0.2);
    shake.Request(6.0f, 0.1);
    EXPECT_EQ(shake.Amplitude(), 14.0f);
    shake.Update(0.18);  // the strong one has faded to 1.4
    // Had no effect while the first shake stood at 14, but now wins: 14 * (1 - 0.18 / 0.2) = 1.4
    // is below 6, and the duration starts anew at 0.1 s.
    shake.Request(6.0f, 0.1);
    EXPECT_EQ(shake.Amplitude(), 6.0f);
    EXPECT_DOUBLE_EQ(shake.Remaining(), 0.1);
    // A NaN strength and a negative duration must leave the running shake as it is.
    shake.Request(std::nanf(""), 1.0);
    shake.Request(5.0f, -1.0);
    EXPECT_EQ(shake.Amplitude(), 6.0f);
}

TEST(HapticsRecorderTest, RecordsEveryPresetInOrder) {
    HapticsRecorder recorder;
    Haptics& haptics = recorder;
    haptics.Play(HapticPreset::Soft);
    haptics.Play(HapticPreset::Medium);
    haptics.Play(HapticPreset::Soft);
    EXPECT_EQ(recorder.Played(),
              (std::vector<HapticPreset>{HapticPreset::Soft, HapticPreset::Medium, HapticPreset::Soft}));
    EXPECT_EQ(recorder.Count(HapticPreset::Soft), 2);
}

}  // namespace
}  // namespace engine
