/*
 * Sends vibration calls to a recorder in place of a device and checks which presets arrive. The
 * recorder is registered with the game services for each test and taken out again after it, while
 * the player's own setting lives in a data component that the tests create in the world.
 */
#include <gtest/gtest.h>

#include "ServicesTest.h"
#include "data/PlayerDataManager.h"
#include "engine/platform/HapticsRecorder.h"
#include "engine/runtime/GameObject.h"
#include "services/devices/GameServices.h"
#include "services/devices/VibrateUtil.h"

class VibrateUtilTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        GameServices::SetHaptics(&haptics);
    }
    void TearDown() override {
        // The services hold only a pointer to this fixture's recorder, so it is cleared before the
        // recorder is destroyed.
        GameServices::SetHaptics(nullptr);
        ServicesTest::TearDown();
    }
    engine::HapticsRecorder haptics;
};

TEST_F(VibrateUtilTest, PlaysEachPresetWhenVibrationIsOn) {
    // Nothing turns vibration on here, so the test also pins that it is on for a fresh save.
    world.CreateObject("Data").AddComponent<PlayerDataManager>();
    VibrateUtil::VibrateMedium();
    VibrateUtil::VibrateSoft();
    EXPECT_EQ(haptics.Played(),
              (std::vector<engine::HapticPreset>{engine::HapticPreset::Medium, engine::HapticPreset::Soft}));
}

TEST_F(VibrateUtilTest, VibrationOffPlaysNothing) {
    auto& data = world.CreateObject("Data").AddComponent<PlayerDataManager>();
    data.SetVibrateSetting(false);
    VibrateUtil::VibrateMedium();
    VibrateUtil::VibrateSoft();
    EXPECT_TRUE(haptics.Played().empty());
}

TEST_F(VibrateUtilTest, NoHapticsIsNoCrash) {
    GameServices::SetHaptics(nullptr);
    VibrateUtil::VibrateMedium();
    EXPECT_TRUE(haptics.Played().empty());
}
