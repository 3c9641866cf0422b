/*
 * Synthesises the game's effects and music from numbers and note names. Each effect function fills
 * a SynthBuffer of a fixed length in seconds with tones and noise, placed by start time, and
 * returns 16-bit samples through ToPcm; the two music functions return a score instead. Recipes
 * pairs clip names with these functions without calling them, so building the list synthesises
 * nothing.
 */
#include "services/sound/GameSounds.h"

#include "engine/audio/MusicSynth.h"
#include "engine/audio/SynthBuffer.h"

namespace {

using engine::MusicSynth;
using engine::SynthBuffer;
using Wave = SynthBuffer::Wave;
using Pcm = std::vector<std::int16_t>;

// Passed to ToPcm by every effect here, so a change alters them all together.
constexpr float kEffectPeak = 0.8f;

double Hz(std::string_view note) {
    return MusicSynth::NoteFrequency(note);
}

// [SECTION] chimes and coins

Pcm Ding() {
    // E6 and its octave E7, with a faint 4020 Hz partial that is a multiple of neither and gives
    // the metallic edge of a bell. The higher the tone, the shorter and quieter it is.
    SynthBuffer b(0.9);
    b.AddTone(
        {.length = 0.9, .frequency = Hz("E6"), .gain = 0.5f, .attack = 0.002, .decay = 5.0, .release = 0.05});
    b.AddTone({.length = 0.6, .frequency = Hz("E7"), .gain = 0.16f, .attack = 0.002, .decay = 8.0});
    b.AddTone({.length = 0.3, .frequency = 4020.0, .gain = 0.06f, .attack = 0.002, .decay = 14.0});
    return b.ToPcm(kEffectPeak);
}

// Two square notes back to back: B5 lasts 0.08 seconds, E6 starts at 0.08 and runs 0.42 to fill
// the 0.5-second buffer. Change one of these times and the others must follow.
Pcm CollectCoin() {
    SynthBuffer b(0.5);
    b.AddTone({.length = 0.08, .frequency = Hz("B5"), .wave = Wave::Square, .gain = 0.3f, .release = 0.01});
    b.AddTone({.start = 0.08,
               .length = 0.42,
               .frequency = Hz("E6"),
               .wave = Wave::Square,
               .gain = 0.3f,
               .decay = 6.0,
               .release = 0.05});
    return b.ToPcm(kEffectPeak);
}

Pcm CollectCoin1() {
    SynthBuffer b(0.6);
    const char* notes[] = {"C6", "E6", "G6", "C7"};
    for (int i = 0; i < 4; ++i) {
        // Notes enter at 0, 0.06, 0.12 and 0.18; each length is cut by its start, so the last one
        // runs 0.42 and all end together at 0.6, the buffer's end.
        const double at = 0.06 * i;
        b.AddTone({.start = at,
                   .length = 0.6 - at,
                   .frequency = Hz(notes[i]),
                   .wave = Wave::Triangle,
                   .gain = 0.3f,
                   .decay = 7.0,
                   .release = 0.05});
        b.AddTone({.start = at, .length = 0.3, .frequency = 2 * Hz(notes[i]), .gain = 0.06f, .decay = 12.0});
    }
    return b.ToPcm(kEffectPeak);
}

// G6 rises by 2 percent under a steady C7, and E7 joins at 0.07 to complete a C major chord,
// ending with the buffer at 0.45.
Pcm SubwayCoin() {
    SynthBuffer b(0.45);
    b.AddTone(
        {.length = 0.3, .frequency = Hz("G6"), .endFrequency = 1.02 * Hz("G6"), .gain = 0.35f, .decay = 9.0});
    b.AddTone({.length = 0.3, .frequency = Hz("C7"), .gain = 0.25f, .decay = 9.0});
    b.AddTone(
        {.start = 0.07, .length = 0.38, .frequency = Hz("E7"), .gain = 0.25f, .decay = 8.0, .release = 0.05});
    return b.ToPcm(kEffectPeak);
}

// [SECTION] voices and hits

Pcm Oof() {
    SynthBuffer b(0.38);
    b.AddTone({.length = 0.34,
               .frequency = 190.0,
               .endFrequency = 105.0,
               .wave = Wave::Saw,
               .gain = 0.5f,
               .attack = 0.02,
               .decay = 3.0,
               .release = 0.08});
    b.AddNoise({.length = 0.25, .gain = 0.12f, .attack = 0.01, .decay = 8.0, .lowPass = 1200.0});
    // Filters the mix made so far, so it must come after both the tone and the noise.
    b.LowPass(1100.0);
    return b.ToPcm(kEffectPeak);
}

// The body is the tone dropping from 160 to 42 Hz; the square tone and the noise last under a
// tenth of a second and colour only the impact.
Pcm Punch() {
    SynthBuffer b(0.3);
    b.AddTone({.length = 0.28,
               .frequency = 160.0,
               .endFrequency = 42.0,
               .gain = 0.9f,
               .attack = 0.001,
               .decay = 12.0,
               .release = 0.05});
    b.AddTone({.length = 0.08,
               .frequency = 90.0,
               .endFrequency = 50.0,
               .wave = Wave::Square,
               .gain = 0.15f,
               .attack = 0.001,
               .decay = 20.0});
    b.AddNoise({.length = 0.06, .gain = 0.6f, .decay = 40.0, .lowPass = 2500.0});
    return b.ToPcm(kEffectPeak);
}

Pcm Wow() {
    SynthBuffer b(0.8);
    b.AddTone({.length = 0.78,
               .frequency = 330.0,
               .endFrequency = 560.0,
               .wave = Wave::Triangle,
               .gain = 0.5f,
               .attack = 0.06,
               .decay = 1.2,
               .release = 0.15,
               .vibratoRate = 5.5,
               .vibratoDepth = 0.025});
    // Runs an octave above the first tone at both ends of the glide, 660 to 1120 against 330 to
    // 560. Length and vibrato must match the first tone, or the two drift apart.
    b.AddTone({.length = 0.78,
               .frequency = 660.0,
               .endFrequency = 1120.0,
               .gain = 0.15f,
               .attack = 0.06,
               .decay = 1.5,
               .release = 0.15,
               .vibratoRate = 5.5,
               .vibratoDepth = 0.025});
    b.LowPass(3000.0);
    return b.ToPcm(kEffectPeak);
}

// The vibrato, much faster and deeper than in Wow (23 against 5.5, 0.18 against 0.025), makes the
// falling sawtooth flutter rather than sing.
Pcm Fart() {
    SynthBuffer b(0.6);
    b.AddTone({.length = 0.56,
               .frequency = 95.0,
               .endFrequency = 62.0,
               .wave = Wave::Saw,
               .gain = 0.6f,
               .attack = 0.02,
               .decay = 2.0,
               .release = 0.1,
               .vibratoRate = 23.0,
               .vibratoDepth = 0.18});
    b.AddNoise(
        {.length = 0.5, .gain = 0.25f, .attack = 0.02, .decay = 3.0, .release = 0.1, .lowPass = 400.0});
    b.LowPass(700.0);
    return b.ToPcm(kEffectPeak);
}

// [SECTION] feet, wheels and clocks

void AddStep(SynthBuffer& b, double at, double pitch) {
    // Noise is the scuff and the tone the thud, sliding to 0.6 of its pitch: 95 Hz ends at 57. The
    // longer part lasts 0.09 seconds, so a caller must leave that much room after `at`.
    b.AddNoise(
        {.start = at, .length = 0.07, .gain = 0.6f, .decay = 45.0, .lowPass = 900.0, .highPass = 80.0});
    b.AddTone({.start = at,
               .length = 0.09,
               .frequency = pitch,
               .endFrequency = pitch * 0.6,
               .gain = 0.5f,
               .attack = 0.001,
               .decay = 30.0});
}

Pcm Footstep() {
    SynthBuffer b(0.16, 0x5EED01u);
    AddStep(b, 0.0, 95.0);
    return b.ToPcm(kEffectPeak);
}

// Four steps a second; every step ends inside its quarter, so the loop has no seam.
Pcm Running() {
    SynthBuffer b(1.0, 0x5EED02u);
    // Pitches alternate like two feet. The number of steps is even, so the last one at 84 is
    // followed by the first at 95 when the clip repeats.
    for (int i = 0; i < 4; ++i) AddStep(b, 0.25 * i, i % 2 == 0 ? 95.0 : 84.0);
    return b.ToPcm(kEffectPeak);
}

// A pitched blip with a noise click at half its gain: 0.4 for the tone gives 0.2 for the noise.
void AddTick(SynthBuffer& b, double at, double pitch, float gain) {
    b.AddTone(
        {.start = at, .length = 0.03, .frequency = pitch, .gain = gain, .attack = 0.0005, .decay = 120.0});
    b.AddNoise({.start = at, .length = 0.012, .gain = gain / 2, .decay = 200.0, .highPass = 3500.0});
}

// The wheel ratchets quickly at first and slows down to a stop.
Pcm Spin() {
    SynthBuffer b(1.5, 0x5EED03u);
    b.AddNoise(
        {.length = 1.4, .gain = 0.08f, .attack = 0.2, .release = 0.7, .lowPass = 1200.0, .highPass = 200.0});
    // `at` advances by the old gap before the gap grows by 6 percent, giving ticks at 0, 0.035,
    // 0.0721 and so on. Gaps widen to about 0.11 seconds; the last tick starts just short of 1.4,
    // and its 0.03 seconds still fit in the 1.5-second buffer.
    for (double at = 0.0, gap = 0.035; at < 1.4; at += gap, gap *= 1.06) AddTick(b, at, 2200.0, 0.4f);
    return b.ToPcm(kEffectPeak);
}

Pcm ClockTick() {
    SynthBuffer b(1.0, 0x5EED04u);
    AddTick(b, 0.0, 2600.0, 0.5f);
    // Half a second after the first tick and half a second before the clip's end, so the beat
    // stays even when it loops.
    AddTick(b, 0.5, 1900.0, 0.45f);
    return b.ToPcm(kEffectPeak);
}

// [SECTION] interface

Pcm RewardClick() {
    SynthBuffer b(0.1);
    b.AddTone({.length = 0.06,
               .frequency = 1700.0,
               .endFrequency = 1250.0,
               .gain = 0.6f,
               .attack = 0.001,
               .decay = 40.0});
    b.AddTone({.length = 0.04,
               .frequency = 2500.0,
               .wave = Wave::Triangle,
               .gain = 0.15f,
               .attack = 0.001,
               .decay = 60.0});
    return b.ToPcm(kEffectPeak);
}

Pcm Click() {
    SynthBuffer b(0.06, 0x5EED05u);
    b.AddTone({.length = 0.035,
               .frequency = 1100.0,
               .endFrequency = 800.0,
               .gain = 0.6f,
               .attack = 0.0005,
               .decay = 70.0,
               .release = 0.01});
    b.AddNoise({.length = 0.008, .gain = 0.3f, .decay = 300.0, .release = 0.004, .highPass = 2000.0});
    return b.ToPcm(kEffectPeak);
}

// "Ka-ching": a drawer's rattle, then the bell.
Pcm Purchase() {
    SynthBuffer b(0.8, 0x5EED06u);
    // The rattle ends at 0.04 and the bell enters at 0.05, so they are heard one after the other.
    b.AddNoise({.length = 0.04, .gain = 0.4f, .decay = 50.0, .highPass = 1500.0});
    b.AddTone({.start = 0.05,
               .length = 0.75,
               .frequency = Hz("G6"),
               .gain = 0.35f,
               .attack = 0.002,
               .decay = 4.0,
               .release = 0.08});
    b.AddTone({.start = 0.05,
               .length = 0.75,
               .frequency = Hz("C7"),
               .gain = 0.3f,
               .attack = 0.002,
               .decay = 4.5,
               .release = 0.08});
    b.AddTone(
        {.start = 0.05, .length = 0.5, .frequency = Hz("E7"), .gain = 0.15f, .attack = 0.002, .decay = 6.0});
    b.AddTone({.start = 0.12,
               .length = 0.6,
               .frequency = Hz("C7"),
               .gain = 0.2f,
               .attack = 0.002,
               .decay = 5.0,
               .release = 0.08});
    return b.ToPcm(kEffectPeak);
}

// [SECTION] results

Pcm Win() {
    SynthBuffer b(1.3);
    const char* run[] = {"C5", "E5", "G5"};
    // Each note lasts 0.12 seconds but the next comes after 0.11, so they overlap slightly; the
    // third ends at 0.34, just past the chord's entry at 0.33.
    for (int i = 0; i < 3; ++i) {
        b.AddTone({.start = 0.11 * i,
                   .length = 0.12,
                   .frequency = Hz(run[i]),
                   .wave = Wave::Square,
                   .gain = 0.2f,
                   .release = 0.02});
    }
    // Chord, bass and sparkle share the start 0.33. The longest notes end at 0.33 + 0.95 = 1.28,
    // inside the 1.3-second buffer; moving the start means checking that sum.
    for (const char* note : {"C6", "G5", "E5"}) {
        b.AddTone({.start = 0.33,
                   .length = 0.95,
                   .frequency = Hz(note),
                   .wave = Wave::Triangle,
                   .gain = 0.3f,
                   .decay = 2.5,
                   .release = 0.15,
                   .vibratoRate = 6.0,
                   .vibratoDepth = 0.004});
    }
    b.AddTone({.start = 0.33,
               .length = 0.95,
               .frequency = Hz("C3"),
               .wave = Wave::Triangle,
               .gain = 0.4f,
               .decay = 2.0,
               .release = 0.15});
    b.AddTone({.start = 0.33, .length = 0.4, .frequency = Hz("C7"), .gain = 0.1f, .decay = 10.0});
    return b.ToPcm(kEffectPeak);
}

// A sad trombone: three steps down and a long wobbling last note.
Pcm Lose() {
    SynthBuffer b(1.9);
    const char* steps[] = {"G4", "F#4", "F4"};
    // Each note fills 0.3 of a 0.32-second step, which leaves a small gap; the third ends at 0.94,
    // before the long note at 0.96.
    for (int i = 0; i < 3; ++i) {
        b.AddTone({.start = 0.32 * i,
                   .length = 0.3,
                   .frequency = Hz(steps[i]),
                   .wave = Wave::Saw,
                   .gain = 0.4f,
                   .attack = 0.03,
                   .decay = 0.8,
                   .release = 0.05});
    }
    b.AddTone({.start = 0.96,
               .length = 0.9,
               .frequency = Hz("E4"),
               .endFrequency = Hz("D#4"),
               .wave = Wave::Saw,
               .gain = 0.4f,
               .attack = 0.03,
               .decay = 0.8,
               .release = 0.2,
               .vibratoRate = 5.0,
               .vibratoDepth = 0.03});
    b.LowPass(1800.0);
    return b.ToPcm(kEffectPeak);
}

// [SECTION] music

// Cheerful and bouncy for levels: C, Am, F, G at 120 beats a minute (8 s).
MusicSynth::Song Bgm() {
    MusicSynth::Song song;
    song.bpm = 120.0;
    song.beats = 16.0;
    // Tune, bass and off-beat chords run side by side. The number after the notes is the beats per
    // token, and each part must add up to `beats`: 32 tokens at 0.5 and 16 at 1.0 both give 16,
    // counting "-" and "." but not "|". A missing token would shift its part against the others.
    song.parts = {
        {"E5 G5 C6 - B5 G5 E5 G5 | A5 - E5 A5 C6 - B5 A5 | F5 A5 C6 - A5 F5 G5 A5 | G5 - B5 D6 C6 B5 A5 B5",
         0.5, Wave::Square, 0.16f, 2.5},
        {"C3 G3 E3 G3 | A2 E3 C3 E3 | F2 C3 A2 C3 | G2 D3 B2 D3", 1.0, Wave::Triangle, 0.4f, 1.5},
        {". C4+E4+G4 . C4+E4+G4 | . C4+E4+A4 . C4+E4+A4 | . C4+F4+A4 . C4+F4+A4 | . B3+D4+G4 . B3+D4+G4", 1.0,
         Wave::Triangle, 0.06f, 6.0},
    };
    return song;
}

// Calmer for the home screen: F, Bb, Dm, C at 100 beats a minute (9.6 s).
MusicSynth::Song Lobby() {
    MusicSynth::Song song;
    song.bpm = 100.0;
    song.beats = 16.0;
    // Same 16-beat layout as Bgm, but the chords are struck once a bar, with dashes over the other
    // three beats, which keeps the accompaniment calm.
    song.parts = {
        {"C5 - F5 - A5 G5 F5 - | D5 - F5 - Bb5 A5 G5 - | A5 - F5 D5 E5 F5 A5 - | G5 - E5 - C5 D5 E5 -", 0.5,
         Wave::Triangle, 0.22f, 1.8},
        {"F2 C3 A2 C3 | Bb2 F3 D3 F3 | D3 A3 F3 A3 | C3 G3 E3 G3", 1.0, Wave::Triangle, 0.4f, 1.5},
        {"F4+A4+C5 - - - | Bb3+D4+F4 - - - | D4+F4+A4 - - - | C4+E4+G4 - - -", 1.0, Wave::Sine, 0.05f, 0.5},
    };
    return song;
}

}  // namespace

std::vector<engine::ClipRecipe> GameSounds::Recipes() {
    // Names are the lookup keys, and SoundData's defaults use the same spellings, so a rename must
    // be made in both. The songs give a score in place of a sample function.
    return {
        {"Ding", Ding},
        {"CollectCoin", CollectCoin},
        {"CollectCoin1", CollectCoin1},
        {"SubwayCoin", SubwayCoin},
        {"Oof", Oof},
        {"Punch", Punch},
        {"Wow", Wow},
        {"Fart", Fart},
        {"Footstep", Footstep},
        {"Running", Running, true},
        {"Spin", Spin},
        {"ClockTick", ClockTick, true},
        {"RewardClick", RewardClick},
        {"Click", Click},
        {"Purchase", Purchase},
        {"Win", Win},
        {"Lose", Lose},
        {.name = "BGM", .loopable = true, .song = Bgm},
        {.name = "Lobby", .loopable = true, .song = Lobby},
    };
}
