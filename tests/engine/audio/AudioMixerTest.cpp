/*
 * Tests AudioMixer, whose named groups each have a level in decibels behind an exposed parameter.
 * SetParameter clamps the level to the mixer's range, and GroupGain turns it into the linear
 * factor for volumes. Refused calls log an error, return false and leave levels and the change
 * callback alone.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/Log.h"

namespace engine {
namespace {

TEST(AudioMixerTest, DecibelsBecomeGains) {
    struct Case {
        float db;
        float gain;
    };
    // The gain is 10^(dB / 20), so -20 dB gives 0.1 and 20 dB gives 10.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{-6.0206f, 0.5f}, Case{-20.0f, 0.1f}, Case{-80.0f, 0.0f},
                          Case{-200.0f, 0.0f}, Case{20.0f, 10.0f}}) {
        EXPECT_NEAR(AudioMixer::DbToGain(c.db), c.gain, 1e-4f) << c.db << " dB";
    }
}

TEST(AudioMixerTest, ParametersAreSetAndReadInDecibelsWithinRange) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.AddGroup("BGM", "BGMVol"));
    ASSERT_TRUE(mixer.AddGroup("FX", "FXVol", -10.0f));
    EXPECT_EQ(mixer.GetParameter("BGMVol"), 0.0f);
    EXPECT_EQ(mixer.GetParameter("FXVol"), -10.0f);

    EXPECT_TRUE(mixer.SetParameter("BGMVol", -80.0f));
    // Compared exactly: the formula would give 0.0001 at -80 dB, but the bottom of the range
    // counts as full silence.
    EXPECT_EQ(mixer.GroupGain("BGM"), 0.0f);
    EXPECT_NEAR(mixer.GroupGain("FX"), 0.316f, 1e-3f);

    EXPECT_TRUE(mixer.SetParameter("FXVol", -500.0f));
    EXPECT_EQ(mixer.GetParameter("FXVol"), AudioMixer::kSilentDb);
    EXPECT_TRUE(mixer.SetParameter("FXVol", 90.0f));
    EXPECT_EQ(mixer.GetParameter("FXVol"), AudioMixer::kLoudestDb);
    // The empty name stands for no group, which leaves volumes unchanged. That is why AddGroup
    // refuses it as a name.
    EXPECT_EQ(mixer.GroupGain(""), 1.0f);
}

TEST(AudioMixerTest, BadParameterCallsAreRefusedAndChangeNothing) {
    AudioMixer mixer;
    mixer.AddGroup("BGM", "BGMVol", -3.0f);
    int changes = 0;
    mixer.SetOnChanged([&] { ++changes; });
    LogCapture log;

    EXPECT_FALSE(mixer.SetParameter("MasterVol", 0.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no exposed parameter 'MasterVol'"));
    // No value, as opposed to 0 dB, which is a valid level.
    EXPECT_FALSE(mixer.GetParameter("MasterVol").has_value());

    // NaN compares false with both limits, so clamping alone would not keep it out.
    EXPECT_FALSE(mixer.SetParameter("BGMVol", std::nanf("")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'BGMVol' is not a number"));
    EXPECT_EQ(mixer.GetParameter("BGMVol"), -3.0f);
    EXPECT_EQ(changes, 0);

    // Group names and parameter names must each be unique, so a clash in either one refuses the
    // whole group.
    EXPECT_FALSE(mixer.AddGroup("BGM", "Other"));
    EXPECT_FALSE(mixer.AddGroup("Other", "BGMVol"));
    EXPECT_FALSE(mixer.AddGroup("", "Empty"));
    EXPECT_EQ(log.Count("cannot add group"), 3);
}

}  // namespace
}  // namespace engine
