#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include "engine/audio/MusicSynth.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::vector<std::int16_t> Tone(double seconds) {
    SynthBuffer b(seconds);
    b.AddTone({.length = seconds});
    return b.ToPcm(0.8f);
}

class ClipSynthTest : public ::testing::Test {
protected:
    int beepsMade_ = 0;
    ClipSynth synth_{{
        {"Beep",
         [this] {
             ++beepsMade_;
             return Tone(0.1);
         }},
        {"Hum", [] { return Tone(0.5); }, true},
    }};
};

TEST_F(ClipSynthTest, KnowsItsRecipesInTheirOrderAndNothingElse) {
    EXPECT_EQ(synth_.Names(), (std::vector<std::string>{"Beep", "Hum"}));
    EXPECT_TRUE(synth_.Knows("Hum"));
    EXPECT_FALSE(synth_.Knows("hum"));
    EXPECT_TRUE(synth_.IsLoopable("Hum"));
    EXPECT_FALSE(synth_.IsLoopable("Beep"));
    EXPECT_FALSE(synth_.IsLoopable("Drone"));
    auto clip = synth_.Get("Hum");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "Hum");
    EXPECT_EQ(clip->Samples(), Tone(0.5));

    ClipSynth silent;
    EXPECT_TRUE(silent.Names().empty());
    EXPECT_FALSE(silent.Knows("Beep"));
}

TEST_F(ClipSynthTest, ClipsAreSynthesizedOnceAndShared) {
    auto first = synth_.Get("Beep");
    EXPECT_EQ(synth_.Get("Beep").get(), first.get());
    EXPECT_EQ(beepsMade_, 1);
    EXPECT_NE(synth_.Synthesize("Beep").get(), first.get());
    EXPECT_EQ(beepsMade_, 2);
}

TEST_F(ClipSynthTest, UnknownNameIsReportedAndGivesNoClip) {
    LogCapture log;
    EXPECT_EQ(synth_.Get("Trumpet"), nullptr);
    EXPECT_EQ(synth_.Get("beep"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ClipSynth: no sound named 'Trumpet'"));
    EXPECT_EQ(log.Count("no sound named"), 2);
}

TEST(ClipSynthRecipesTest, ABadRecipeIsLeftOutWithAnErrorNamingIt) {
    auto tone = [] { return Tone(0.1); };
    LogCapture log;
    ClipSynth synth({{"", tone}, {"Mute", nullptr}, {"Beep", tone}, {"Beep", [] { return Tone(0.2); }}});
    EXPECT_EQ(synth.Names(), (std::vector<std::string>{"Beep"}));
    EXPECT_EQ(synth.Get("Beep")->Samples(), Tone(0.1));
    EXPECT_FALSE(synth.Knows("Mute"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ClipSynth: recipe 0 has no name; left out"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "ClipSynth: recipe 1 ('Mute') has no way to make it; left out"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "ClipSynth: recipe 3 repeats the name 'Beep'; the first one stays"));
}

TEST(MusicSynthTest, NoteNamesGiveEqualTemperedPitches) {
    struct Case {
        const char* note;
        double hz;
    };
    for (const Case& c : {Case{"A4", 440.0}, Case{"A3", 220.0}, Case{"C4", 261.626}, Case{"F#5", 739.989},
                          Case{"Bb3", 233.082}, Case{"E6", 1318.51}, Case{"H4", 0.0}, Case{"C", 0.0},
                          Case{"C#", 0.0}, Case{"C44", 0.0}, Case{"", 0.0}, Case{"a4", 0.0}}) {
        EXPECT_NEAR(MusicSynth::NoteFrequency(c.note), c.hz, 0.01) << "'" << c.note << "'";
    }
}

TEST(MusicSynthTest, ASongLastsExactlyItsBeats) {
    MusicSynth::Song song;
    song.bpm = 120.0;
    song.beats = 4.0;
    song.parts = {{"C4 - E4 . | G4 C5+E5 - -", 0.5}};
    EXPECT_EQ(MusicSynth::Render(song).size(), 2u * 44100u);
}

}  // namespace
}  // namespace engine
