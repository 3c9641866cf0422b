#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/MusicSynth.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Every clip the game's sound manager and screens ask for.
const char* const kGameClips[] = {"Ding",  "CollectCoin", "CollectCoin1", "SubwayCoin", "Oof",
                                  "Punch", "Wow",         "Fart",         "Footstep",   "Running",
                                  "Spin",  "ClockTick",   "RewardClick",  "Click",      "Purchase",
                                  "Win",   "Lose",        "BGM",          "Lobby"};

int Peak(const AudioClip& clip) {
    int peak = 0;
    for (std::int16_t s : clip.Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

double Rms(const AudioClip& clip) {
    double sum = 0.0;
    for (std::int16_t s : clip.Samples()) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(clip.Samples().size()));
}

class ClipSynthTest : public ::testing::Test {
protected:
    ClipSynth synth_;
};

TEST_F(ClipSynthTest, EveryGameClipIsAudibleAndNeverClips) {
    for (const char* name : kGameClips) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ClipSynth::Knows(name));
        auto clip = synth_.Get(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GT(Peak(*clip), 20000);
        EXPECT_LT(Peak(*clip), 32000);
        EXPECT_GT(Rms(*clip), 600.0);
    }
}

TEST_F(ClipSynthTest, EffectsAreShortAndMusicRunsSeveralSeconds) {
    for (const std::string& name : ClipSynth::Names()) {
        auto clip = synth_.Get(name);
        if (name == "BGM" || name == "Lobby") {
            EXPECT_GE(clip->LengthSeconds(), 8.0) << name;
        } else {
            EXPECT_LE(clip->LengthSeconds(), 2.0) << name;
            EXPECT_GE(clip->LengthSeconds(), 0.05) << name;
        }
    }
}

TEST_F(ClipSynthTest, TheSameNameAlwaysGivesTheSameSamples) {
    for (const std::string& name : ClipSynth::Names()) {
        EXPECT_EQ(ClipSynth::Synthesize(name)->Samples(), synth_.Get(name)->Samples()) << name;
    }
}

TEST_F(ClipSynthTest, LoopsJoinWithoutAClick) {
    for (const char* name : {"Running", "ClockTick", "BGM", "Lobby"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ClipSynth::IsLoopable(name));
        const auto& s = synth_.Get(name)->Samples();
        EXPECT_LT(std::abs(static_cast<int>(s.front())), 300);
        EXPECT_LT(std::abs(static_cast<int>(s.back())), 300);
    }
    EXPECT_FALSE(ClipSynth::IsLoopable("Win"));
}

TEST_F(ClipSynthTest, ClipsAreSynthesizedOnceAndShared) {
    auto first = synth_.Get("Ding");
    EXPECT_EQ(synth_.Get("Ding").get(), first.get());
    EXPECT_NE(ClipSynth::Synthesize("Ding").get(), first.get());
}

TEST_F(ClipSynthTest, UnknownNameIsReportedAndGivesNoClip) {
    LogCapture log;
    EXPECT_EQ(synth_.Get("Trumpet"), nullptr);
    EXPECT_EQ(synth_.Get("ding"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ClipSynth: no sound named 'Trumpet'"));
    EXPECT_EQ(log.Count("no sound named"), 2);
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
