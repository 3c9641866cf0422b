/*
 * Checks how named sound recipes become clips and how written notes become a timed score.
 * ClipSynth runs a recipe's function when a clip is asked for and Get hands out the stored result
 * afterwards, so the fixture counts runs to tell a cached clip from a new one. Faulty recipes and
 * songs are expected to yield an error text and a null result or a missing name, and LogCapture or
 * the problems list collects those texts. The last test joins the two halves by passing songs to
 * ClipSynth as recipes.
 */
#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/MusicSynth.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Repeated calls with the same length must give identical samples, because the tests compare clips
// against a freshly made Tone.
std::vector<std::int16_t> Tone(double seconds) {
    SynthBuffer b(seconds);
    b.AddTone({.length = seconds});
    return b.ToPcm(0.8f);
}

class ClipSynthTest : public ::testing::Test {
protected:
    // Declared ahead of synth_, so it is initialized before the recipe that increments it through
    // the captured this.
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
    // Names match by exact case, and asking about a name that does not exist is a plain false.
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
    // Synthesize goes past the stored clip and runs the recipe again, which brings the count to 2.
    // The first clip is still held here, so the new one cannot reuse its address.
    EXPECT_NE(synth_.Synthesize("Beep").get(), first.get());
    EXPECT_EQ(beepsMade_, 2);
}

TEST_F(ClipSynthTest, UnknownNameIsReportedAndGivesNoClip) {
    LogCapture log;
    EXPECT_EQ(synth_.Get("Trumpet"), nullptr);
    EXPECT_EQ(synth_.Get("beep"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ClipSynth: no sound named 'Trumpet'"));
    // Each failed Get reports once: one line for 'Trumpet' and one for 'beep'.
    EXPECT_EQ(log.Count("no sound named"), 2);
}

TEST(ClipSynthRecipesTest, ABadRecipeIsLeftOutWithAnErrorNamingIt) {
    auto tone = [] { return Tone(0.1); };
    LogCapture log;
    // Recipes are numbered from 0 in the order given, and the ones left out keep their number: the
    // nameless one is 0, 'Mute' is 1, the good 'Beep' is 2 and its repeat is 3.
    ClipSynth synth({{"", tone}, {"Mute", nullptr}, {"Beep", tone}, {"Beep", [] { return Tone(0.2); }}});
    EXPECT_EQ(synth.Names(), (std::vector<std::string>{"Beep"}));
    // The length tells which 'Beep' won: 0.1 s is the first, 0.2 s would be the repeat.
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
    // Pitches count semitones from A4: C4 lies 9 below, 440 * 2^(-9/12) = 261.626, and F#5 lies 9
    // above, 739.989. A frequency of 0 marks text that is no note, such as an unknown letter, a
    // missing or two-digit octave, or a lower-case letter.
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
    // Eight steps of half a beat fill the 4 beats; the bar line takes no step, or the part would
    // overrun the loop and be reported. At 120 beats a minute that is 2 s, or 88200 frames.
    song.parts = {{"C4 - E4 . | G4 C5+E5 - -", 0.5}};
    std::vector<std::string> problems;
    auto score = MusicSynth::Score(song, problems);
    ASSERT_TRUE(score);
    EXPECT_EQ(score->FrameCount(), 2u * 44100u);
    EXPECT_TRUE(problems.empty());
}

// A playable song with the default tempo, which the cases below spoil in one respect each.
MusicSynth::Song Tune() {
    MusicSynth::Song song;
    song.beats = 4.0;
    song.parts = {{"C4 - E4 . | G4 C5+E5 - -", 0.5}};
    return song;
}

TEST(MusicSynthTest, WhatASongCannotPlayIsNamedAndAPlayableRestStillPlays) {
    struct Case {
        const char* what;
        std::function<void(MusicSynth::Song&)> change;
        const char* problem;
        bool plays;
    };
    // Steps and parts are counted from 1 in the messages. The overlong part has 10 steps of 0.5
    // beats, hence 5 beats, and 4 beats at 0.1 a minute last 4 * 60 / 0.1 = 2400 s.
    const Case cases[] = {
        {"a wrong note", [](auto& s) { s.parts[0].notes = "C4 H4 E4"; },
         "part 1, step 2: 'H4' is not a note; left out", true},
        {"a wrong note in a chord", [](auto& s) { s.parts[0].notes = ". | C4+X9"; },
         "part 1, step 2: 'X9' is not a note; left out", true},
        {"a part longer than the loop", [](auto& s) { s.parts[0].notes = "C4 - - - - - - - - E4"; },
         "part 1 runs 5 beats, past the loop's 4; what follows is never heard", true},
        {"no tempo", [](auto& s) { s.bpm = 0.0; },
         "the tempo 0 is not a number of beats a minute in (0, 1000]", false},
        {"a tempo that is not a number", [](auto& s) { s.bpm = std::nan(""); }, "the tempo nan", false},
        {"a loop of no beats", [](auto& s) { s.beats = -1.0; },
         "the loop of -1 beats is not a length in (0, 4096]", false},
        {"a loop of hours", [](auto& s) { s.bpm = 0.1; }, "the loop lasts 2400 s; 600 s at most", false},
        {"a loop of far too many beats", [](auto& s) { s.beats = 1e12; }, "the loop of 1e+12 beats", false},
        {"a step of nothing", [](auto& s) { s.parts[0].stepBeats = 0.0; },
         "part 1: a step of 0 beats is not a positive length", false},
        {"a decay that grows", [](auto& s) { s.parts[0].decay = -1.0; },
         "part 1: a gain of 0.2 and a decay of -1 per second", false},
        {"only rests",
         [](auto& s) {
             // Drums are switched off too, so that nothing but the rests is left to play.
             s.parts[0].notes = ". . | .";
             s.drums = false;
         },
         "the song plays no note", false},
        {"nothing at all",
         [](auto& s) {
             s.parts.clear();
             s.drums = false;
         },
         "the song plays no note", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MusicSynth::Song song = Tune();
        c.change(song);
        std::vector<std::string> problems;
        auto score = MusicSynth::Score(song, problems);
        EXPECT_EQ(score != nullptr, c.plays);
        // Exactly one problem is allowed, so a bad value must not set off follow-up complaints:
        // 1e12 beats is reported for its count and not again for its duration. It is an ASSERT
        // because the next line reads problems[0].
        ASSERT_EQ(problems.size(), 1u);
        // rfind from position 0 tests for a prefix, which lets a case give only the start of its
        // message.
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
    }
}

TEST(ClipSynthRecipesTest, ASongIsStreamedAndOneThatCannotPlayGivesNoClip) {
    auto broken = [] {
        MusicSynth::Song song = Tune();
        song.bpm = -5.0;
        return song;
    };
    LogCapture log;
    ClipSynth synth({{.name = "Tune", .song = Tune},
                     {.name = "Broken", .song = broken},
                     {.name = "Both", .make = [] { return Tone(0.1); }, .song = Tune}});
    // 'Broken' keeps its place in the list although its song cannot play; only Get fails for it.
    // 'Both' is refused for its form.
    EXPECT_EQ(synth.Names(), (std::vector<std::string>{"Tune", "Broken"}));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "ClipSynth: recipe 2 ('Both') has both samples and a song; left out"));

    auto tune = synth.Get("Tune");
    ASSERT_TRUE(tune);
    // A song's clip holds a score in place of samples, yet still knows its length: 4 beats at the
    // default tempo make 2 s.
    EXPECT_TRUE(tune->Samples().empty());
    EXPECT_NE(tune->Score(), nullptr);
    EXPECT_EQ(tune->FrameCount(), 2u * 44100u);

    EXPECT_EQ(synth.Get("Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ClipSynth: song 'Broken': the tempo -5 is not a number"));
}

}  // namespace
}  // namespace engine
